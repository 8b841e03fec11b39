#pragma once
// The platform as Qt provides it: message boxes, file dialogs, the desktop
// clipboard, the beep and the desktop's "open" for web addresses.

#include "platform/ui_platform.h"

namespace tessivo {

class QtUiPlatform final : public UiPlatform {
 public:
  BoxAnswer MessageBox(std::string_view text, BoxKind kind, BoxButtons buttons) override;
  void ErrorBox(std::string_view text) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  void SetClipboard(std::string_view text, std::string_view html) override;
  void Beep() override;
  void OpenUrl(std::string_view url) override;
};

}  // namespace tessivo
