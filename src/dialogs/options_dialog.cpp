/*
 * Fills a form from the live settings, lets its toggles write their flags back at once, and on OK
 * takes the paths, saves, and loads the sigs database. FillFromSettings sets each path box
 * together with the bytes behind it, and PathIn later relies on that pair. Clicks and toggles
 * reach their handlers through Run, which hands them to Guarded; OK, Cancel and Esc pass through
 * PressButton before that. The work after OK keeps a fixed order: check, take, close, save on a
 * worker thread, load on another, redraw.
 */
#include "dialogs/options_dialog.h"

#include <QStyle>
#include <initializer_list>

#include "core/options_apply.h"
#include "dialogs/busy_work.h"
#include "dialogs/edit_text_form.h"
#include "dialogs/form_font.h"
#include "dialogs/screen_fit.h"
#include "output/same_file.h"
#include "platform/handler_guard.h"
#include "platform/io_error.h"
#include "platform/text_encoding.h"

namespace tessivo {
namespace {

constexpr int kClientWidth = 416;
constexpr int kClientHeight = 240;

QString PathText(const std::string& path) {
  const std::string utf8 = DisplayUtf8(path);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Returns the control with its own type, so that one expression can create, name, place and assign
// it. Ownership stays with the Qt parent given at creation.
template <typename Control>
Control* Placed(Control* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

}  // namespace

TFileOptions::TFileOptions(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("FileOptions"));
  setWindowTitle(tr("Options"));
  setFont(FormFont(11, true));
  setFixedSize(kClientWidth, kClientHeight);
  BuildControls();

  using Mode = FileDialogMode;
  OpenSDB = {Mode::Open, {{QT_TRANSLATE_NOOP("FileFilter", "Sigs database file"), "*.SDB"}}, "dorvamix.sdb", {}};
  SaveActive = {Mode::Save,
                {{QT_TRANSLATE_NOOP("FileFilter", "Sig files (*.SIG)"), "*.SIG"},
                 {QT_TRANSLATE_NOOP("FileFilter", "Text files (*.TXT)"), "*.TXT"},
                 {QT_TRANSLATE_NOOP("FileFilter", "All files (*.*)"), "*.*"}},
                {},
                {}};
}

void TFileOptions::BuildControls() {
  SigsDB = Placed(new QLabel(tr("SigsDB file"), this), "SigsDB", {16, 24, 63, 13});
  SigsDBEdit = Placed(new QLineEdit(this), "SigsDBEdit", {104, 16, 217, 21});
  SigsDBEdit->setReadOnly(true);
  SigsDB->setBuddy(SigsDBEdit);
  SigsDBEdit->setAccessibleName(tr("SigsDB file"));
  BrowseSDB = Placed(new QPushButton(tr("Browse..."), this), "BrowseSDB", {328, 16, 73, 25});
  Active = Placed(new QLabel(tr("Send sig to"), this), "Active", {16, 56, 65, 13});
  Clipboard = Placed(new QRadioButton(tr("Clipboard"), this), "Clipboard", {16, 72, 81, 17});
  // Checked before any signal is connected, so ClipboardClick does not run here and building the
  // form leaves UseActive as it was. The active file controls start disabled to match.
  Clipboard->setChecked(true);
  ToFile = Placed(new QRadioButton(tr("Active sig file:"), this), "ToFile", {16, 88, 97, 17});
  ActEdit = Placed(new QLineEdit(this), "ActEdit", {120, 80, 201, 21});
  ActEdit->setEnabled(false);
  ActEdit->setAccessibleName(tr("Active sig file"));
  BrowseActive = Placed(new QPushButton(tr("Browse..."), this), "BrowseActive", {328, 80, 73, 25});
  BrowseActive->setEnabled(false);
  // Two buttons read "Browse...": a screen reader says which file each one picks.
  BrowseSDB->setAccessibleName(tr("Browse for the SigsDB file"));
  BrowseActive->setAccessibleName(tr("Browse for the active sig file"));
  SigID = Placed(new QCheckBox(tr("Insert sig ID (-- )"), this), "SigID", {16, 128, 113, 17});
  UseEmInfFile = Placed(new QCheckBox(tr("Use e-mail info file"), this), "UseEmInfFile", {16, 160, 129, 17});
  EditTextButton = Placed(new QPushButton(tr("&Edit text..."), this), "EditTextButton", {152, 160, 75, 25});
  // Has to match the unchecked box above: filling with an unchecked value changes no state, so no
  // toggled signal comes and UseEmInfFileClick would not set this.
  EditTextButton->setEnabled(false);
  OKBtn = Placed(new QPushButton(tr("OK"), this), "OKBtn", {96, 204, 77, 27});
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  OKBtn->setDefault(true);
  CancelBtn = Placed(new QPushButton(tr("Cancel"), this), "CancelBtn", {180, 204, 77, 27});
  CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  HelpBtn = Placed(new QPushButton(tr("&Help"), this), "HelpBtn", {264, 204, 77, 27});
  HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  HelpBtn->setEnabled(false);

  const std::initializer_list<QWidget*> tabOrder = {OKBtn,     CancelBtn, HelpBtn,      SigsDBEdit,
                                                    BrowseSDB, ActEdit,   UseEmInfFile, BrowseActive,
                                                    Clipboard, ToFile,    SigID,        EditTextButton};
  // Links neighbouring pairs, 11 calls for the 12 controls; the loop stops one short because the
  // last control has no successor.
  for (auto it = tabOrder.begin(); it + 1 != tabOrder.end(); ++it) setTabOrder(*it, *(it + 1));
  OKBtn->setFocus();

  // A check box's handler runs for every change of its state, a radio
  // button's whenever it becomes checked: by a click and by filling alike.
  const auto onToggle = [this](QAbstractButton* control, void (TFileOptions::*handler)(), bool onlyWhenChecked) {
    connect(control, &QAbstractButton::toggled, this, [this, handler, onlyWhenChecked](bool checked) {
      // Moving from Clipboard to ToFile makes both buttons emit toggled. The false from Clipboard
      // is dropped here and the true from ToFile runs ToFileClick; without the test ClipboardClick
      // would run as well and set UseActive to "-".
      if (checked || !onlyWhenChecked) Run([this, handler] { (this->*handler)(); });
    });
  };
  onToggle(UseEmInfFile, &TFileOptions::UseEmInfFileClick, false);
  onToggle(SigID, &TFileOptions::SigIDClick, false);
  onToggle(ToFile, &TFileOptions::ToFileClick, true);
  onToggle(Clipboard, &TFileOptions::ClipboardClick, true);
  connect(SigsDBEdit, &QLineEdit::textChanged, this, [this] { SigsDBEditChange(); });

  const auto onClick = [this](QPushButton* button, void (TFileOptions::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
  };
  onClick(BrowseSDB, &TFileOptions::BrowseSDBClick);
  onClick(BrowseActive, &TFileOptions::BrowseActiveClick);
  onClick(EditTextButton, &TFileOptions::EditTextButtonClick);
  connect(OKBtn, &QPushButton::clicked, this, [this] { PressButton(&TFileOptions::OKBtnClick, Accepted); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { PressButton(&TFileOptions::CancelBtnClick, Rejected); });
}

template <typename Handler>
void TFileOptions::Run(Handler&& handler) {
  Guarded(app_.Ui, std::forward<Handler>(handler));
}

void TFileOptions::PressButton(void (TFileOptions::*handler)(), DialogCode code) {
  // Outside the first start the handler alone decides about closing, so an OK with a refused path
  // leaves the dialog open for another choice.
  if (modal_) done(code);
  Run([this, handler] { (this->*handler)(); });
}

// Centred on the screen, not on the main window it belongs to.
void TFileOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(*this);
}

// CancelBtnClick ends in done, not in reject, so this override does not call itself again.
void TFileOptions::reject() { PressButton(&TFileOptions::CancelBtnClick, Rejected); }

// The box and its remembered bytes must change together: with only one of them updated, PathIn
// would find a difference and return converted display text instead of the path.
void TFileOptions::SetPath(QLineEdit* box, std::string& filled, const std::string& path) {
  filled = path;
  box->setText(PathText(path));
}

std::string TFileOptions::PathIn(const QLineEdit* box, const std::string& filled) const {
  const QString text = box->text();
  // The comparison is between display texts, since the box never held the bytes. A match returns
  // the remembered bytes; typed text, possible only in the active file box, goes out as UTF-8.
  return text == PathText(filled) ? filled : text.toStdString();
}

void TFileOptions::FillFromSettings() {
  const Settings& settings = app_.State.Settings;
  SetPath(SigsDBEdit, sigsDBFilled_, settings.SigsDBFile);
  // Must follow SetPath: a new text in the box emits textChanged at once, and SigsDBEditChange
  // then sets the flag as if the user had picked another file.
  SigsDBChanged = false;
  SetPath(ActEdit, activeFilled_, settings.ActiveFile);
  UseEmInfFile->setChecked(settings.UseEmInf.Is('+'));
  (settings.UseActive.Is('+') ? ToFile : Clipboard)->setChecked(true);
  SigID->setChecked(settings.SigIDChar.Is('Y'));
}

void TFileOptions::RunFirstStart() {
  FillFromSettings();
  // A window already visible does not become modal until it is shown again, so it is hidden before
  // exec.
  hide();
  modal_ = true;
  exec();
  modal_ = false;
}

void TFileOptions::OKBtnClick() {
  const OptionControls controls{PathIn(SigsDBEdit, sigsDBFilled_), PathIn(ActEdit, activeFilled_),
                                UseEmInfFile->isChecked(), ToFile->isChecked(), SigID->isChecked()};
  try {
    // Runs before TakeOptionControls, so that a refused path never gets into the settings.
    RefuseSettingsFileAsSigsDB(controls.SigsDBPath, app_.State.IniPath);
  } catch (const AppError& e) {
    app_.Ui.MessageBox(e.what(), BoxKind::Warning, BoxButtons::Ok);
    return;
  }
  if (!TakeOptionControls(app_.State.Settings, controls)) {
    app_.Ui.MessageBox(QT_TRANSLATE_NOOP("BoxText", "Tessivo - no SigsDBFile selected, this MUST be selected"),
                       BoxKind::Warning, BoxButtons::Ok);
    return;
  }
  // Closes before the long work starts, which is why the busy windows are placed over the main
  // window.
  done(Accepted);
  // Both steps run off the window's thread: the first may wait for another
  // writer's lock (with Cancel), the second loads a file that may be large.
  QWidget* over = app_.MainForm->MainWidget();
  bool created = false;
  // A cancelled wait ends here, before any loading. The worker writes created, and RunBusyWork
  // joins that thread before returning, so the value is complete when read below.
  if (!RunCancellableChange(app_, over, [this, &created] { created = SaveOptionsAndMakeReady(app_.State); })) return;
  // Picking the same file again leaves the box text equal, so no textChanged comes and
  // SigsDBChanged stays false; created can still ask for the whole load.
  const bool loadWhole = created || SigsDBChanged;
  bool loaded = false;
  RunBusyWork(over, tr("Loading the sigs database..."), nullptr,
              [this, loadWhole, &loaded] { loaded = LoadChosenSigsDB(app_.State, loadWhole); });
  if (!loaded) return;
  app_.MainForm->Refresh();
  if (HasDataAfterEndMark(app_.State.Sigs))
    app_.Ui.MessageBox(EndMarkNotice(app_.State.Settings.SigsDBFile), BoxKind::Warning, BoxButtons::Ok);
}

// Writes nothing to the settings; paths left in the boxes are replaced when FillFromSettings next
// runs.
void TFileOptions::CancelBtnClick() { done(Rejected); }

void TFileOptions::UseEmInfFileClick() {
  const bool checked = UseEmInfFile->isChecked();
  EditTextButton->setEnabled(checked);
  app_.State.Settings.UseEmInf = Flag(checked ? "+" : "-");
}

void TFileOptions::ToFileClick() {
  BrowseActive->setEnabled(true);
  ActEdit->setEnabled(true);
  app_.State.Settings.UseActive = Flag("+");
}

void TFileOptions::ClipboardClick() {
  BrowseActive->setEnabled(false);
  ActEdit->setEnabled(false);
  app_.State.Settings.UseActive = Flag("-");
}

void TFileOptions::SigIDClick() { app_.State.Settings.SigIDChar = Flag(SigID->isChecked() ? "Y" : "N"); }

void TFileOptions::Browse(FileDialogRequest& dialog, QLineEdit* box, std::string& filled) {
  if (auto chosen = app_.Ui.FileDialog(dialog)) {
    dialog.InitialPath = *chosen;
    // For the SigsDB box a different text also sets SigsDBChanged, through textChanged. A
    // dismissed file dialog leaves box, bytes and flag alone.
    SetPath(box, filled, *chosen);
  }
}

void TFileOptions::BrowseSDBClick() { Browse(OpenSDB, SigsDBEdit, sigsDBFilled_); }

void TFileOptions::BrowseActiveClick() { Browse(SaveActive, ActEdit, activeFilled_); }

void TFileOptions::SigsDBEditChange() { SigsDBChanged = true; }

void TFileOptions::EditTextButtonClick() {
  TEditTextForm& editor = *app_.Forms.EditTextForm;
  // Loads first, so that a file that cannot be opened throws before the editor is brought up.
  // Raising and activating matter when it is open already, as show does nothing then.
  editor.LoadMemo(app_.State.Settings.EmailInfFile);
  editor.show();
  editor.raise();
  editor.activateWindow();
}

}  // namespace tessivo
