#pragma once
// What every form is handed: the shared state, the platform, and the other
// forms (created once at start-up, in a fixed order, and kept until exit).

#include <memory>

#include "core/shared_state.h"
#include "platform/ui_platform.h"

namespace tessivo {

class TTessivoMain;
class TAddSigDialog;
class TFind;
class TFileOptions;
class TAboutBox;
class TEditTextForm;

struct Forms {
  std::unique_ptr<TTessivoMain> TessivoMain;
  std::unique_ptr<TAddSigDialog> AddSigDialog;
  std::unique_ptr<TFind> Find;
  std::unique_ptr<TFileOptions> FileOptions;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TEditTextForm> EditTextForm;

  Forms();
  Forms(Forms&&) noexcept;
  ~Forms();  // dialogs first, the main window last
};

struct AppContext {
  SharedState& state;
  UiPlatform& ui;
  Forms forms;
};

// Creates the six forms in their order: main window, Add dialog, Find dialog,
// Options dialog, About box, e-mail info editor. None is shown.
void CreateForms(AppContext& app);

}  // namespace tessivo
