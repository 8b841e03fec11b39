#pragma once
// What every form is handed: the shared state, the platform, and the other
// forms (created once at start-up, in a fixed order, and kept until exit).

#include <memory>

#include "core/shared_state.h"
#include "platform/ui_platform.h"

class QWidget;

namespace tessivo {

// What a dialog needs of the main window: a redraw after it changed the shared
// state, and the widget to place itself by.
class MainForm {
 public:
  virtual void Refresh() = 0;
  virtual QWidget* MainWidget() = 0;

 protected:
  ~MainForm() = default;
};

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
  SharedState& State;
  UiPlatform& Ui;
  tessivo::Forms Forms;
  tessivo::MainForm* MainForm = nullptr;  // the main window, once CreateForms made it
};

// Creates the six forms in their order: main window, Add dialog, Find dialog,
// Options dialog, About box, e-mail info editor. None is shown.
void CreateForms(AppContext& app);

// In another language than English the captions may need more room than the
// forms were laid out with: the dialogs make it (English keeps every control
// where it was laid out).
void MakeRoomForCaptions(AppContext& app);

}  // namespace tessivo
