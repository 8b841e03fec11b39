#include <initializer_list>

#include "app/main_window.h"
#include "dialogs/about_box.h"
#include "dialogs/add_sig_dialog.h"
#include "dialogs/alt_letter_guard.h"
#include "dialogs/app_context.h"
#include "dialogs/caption_fit.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/find_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/screen_fit.h"

namespace tessivo {

Forms::Forms() = default;
Forms::Forms(Forms&&) noexcept = default;

Forms::~Forms() {
  EditTextForm.reset();
  AboutBox.reset();
  FileOptions.reset();
  Find.reset();
  AddSigDialog.reset();
  TessivoMain.reset();
}

void CreateForms(AppContext& app) {
  app.Forms.TessivoMain = std::make_unique<TTessivoMain>(app);
  app.MainForm = app.Forms.TessivoMain.get();
  app.Forms.AddSigDialog = std::make_unique<TAddSigDialog>(app);
  app.Forms.Find = std::make_unique<TFind>(app);
  app.Forms.FileOptions = std::make_unique<TFileOptions>(app);
  app.Forms.AboutBox = std::make_unique<TAboutBox>(app);
  app.Forms.EditTextForm = std::make_unique<TEditTextForm>(app);

  // Every dialog belongs to the main window: the desktop keeps it above the
  // main window, with no taskbar entry of its own, on X11 and Wayland alike.
  // They stay modeless. The main window deletes the watcher, after the dialogs.
  TTessivoMain* main = app.Forms.TessivoMain.get();
  // Alt+letters are mnemonics or nothing in every window; the guard goes with
  // the main window.
  new AltLetterGuard(main);
  auto* fit = new ScreenFit(main);
  fit->Watch(*main);
  const Forms& f = app.Forms;
  for (QWidget* dialog : std::initializer_list<QWidget*>{f.AddSigDialog.get(), f.Find.get(), f.FileOptions.get(),
                                                         f.AboutBox.get(), f.EditTextForm.get()}) {
    dialog->setParent(main, dialog->windowFlags());
    fit->Watch(*dialog);
  }
}

void MakeRoomForCaptions(AppContext& app) {
  const Forms& f = app.Forms;
  for (QWidget* dialog : std::initializer_list<QWidget*>{f.AddSigDialog.get(), f.Find.get(), f.FileOptions.get(),
                                                         f.AboutBox.get(), f.EditTextForm.get()})
    FitCaptions(*dialog);
}

}  // namespace tessivo
