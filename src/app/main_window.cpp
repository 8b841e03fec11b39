/*
 * Builds the main window's memo, conflict notice, toolbar and menu, and ties them to the commands
 * on the shared state. A navigation click goes through Run, which carries out the command under
 * Guarded and then calls Refresh; Refresh copies the state's View into the memo and the enabled
 * flags of buttons and menu items, so the commands touch no widget themselves. Cut and Copy skip
 * that path, as they act on the memo's selection alone. Positions are set by hand: a resize of the
 * client area reaches eventFilter, which has FormResize place the children again.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QMenuBar>

#include "core/main_commands.h"
#include "dialogs/form_font.h"
#include "dialogs/qt_text.h"
#include "dialogs/speed_button_icons.h"
#include "platform/handler_guard.h"

namespace tessivo {
namespace {

// The memo starts 15 pixels below the toolbar's lower edge. FormResize uses both values again, so
// a change here holds after a resize as well.
constexpr int kToolbarHeight = 25;
constexpr int kMemoTop = 40;
// The client area under the menu bar, in pixels at scale 1.
constexpr int kClientWidth = 635;
constexpr int kClientHeight = 321;
constexpr int kLeft = 154;
constexpr int kTop = 115;

}  // namespace

// The order of building counts. BuildMenu ends with Refresh, which writes to the memo and to both
// command arrays, so the memo and the toolbar must exist by then.
TTessivoMain::TTessivoMain(AppContext& app) : app_(app) {
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setFont(FormFont(13, false));
  client_ = new QWidget(this);
  setCentralWidget(client_);
  // No layout manages the children of client_, so without this filter they would keep their first
  // size when the window is resized.
  client_->installEventFilter(this);

  MainMemo = new QPlainTextEdit(client_);
  MainMemo->setObjectName(QStringLiteral("MainMemo"));
  MainMemo->setAccessibleName(tr("Sig text"));
  MainMemo->setReadOnly(true);
  MainMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  MainMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MainMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MainMemo->setFont(FormFont(13, true));
  // Comes after setReadOnly, which sets interaction flags of its own. Selection by keyboard lets
  // Cut and Copy be used without a mouse.
  MainMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  MainMemo->setGeometry(0, kMemoTop, kClientWidth - 2, kClientHeight - kMemoTop);

  Conflicts = new ConflictBar(client_);
  connect(Conflicts->MergeBtn, &QPushButton::clicked, this, &TTessivoMain::ConflictMergeClick);
  // FormResize looks at whether the notice is hidden, so the memo gets the room back if the notice
  // has been hidden by the time this slot runs.
  connect(Conflicts->LaterBtn, &QPushButton::clicked, this, &TTessivoMain::FormResize);

  BuildWatcher();
  BuildToolbar();
  BuildMenu();
  setTabOrder(MainMemo, MainToolbar);

  move(kLeft, kTop);
  // The menu bar's height is added so that the client area keeps its full 321 pixels. It is asked
  // for after BuildMenu because the hint depends on the menus in the bar.
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TTessivoMain::BuildToolbar() {
  // A tool bar for screen readers and the style; its buttons keep their own
  // places, as the bar lays out no actions of its own.
  MainToolbar = new QToolBar(client_);
  MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
  MainToolbar->setAccessibleName(tr("Toolbar"));
  MainToolbar->setMovable(false);
  MainToolbar->setFloatable(false);
  MainToolbar->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  MainToolbar->setFocusPolicy(Qt::NoFocus);  // its buttons are reached by the menu keys

  // One row of the table below. Button points to the window's member that receives the new button,
  // and Left is its distance from the bar's left edge in pixels.
  struct SpeedButton {
    QToolButton** Button;
    const char* Name;
    int Left;
    const char* Hint;
    const char* SpokenName;  // what a screen reader says; the hint is its description
    void (TTessivoMain::*Handler)();
  };
  // Buttons are 25 wide and stand 24 apart, so neighbours share one pixel column. A larger step
  // separates groups: Delete ends at 24 + 25 = 49 and First starts at 56, a gap of 7.
  const SpeedButton speedButtons[] = {
      {&SBAdd, "SBAdd", 0, QT_TR_NOOP("Add a quote"), QT_TR_NOOP("Add"), &TTessivoMain::AddClick},
      {&SBDelete, "SBDelete", 24, QT_TR_NOOP("Delete current quote"), QT_TR_NOOP("Delete"), &TTessivoMain::DeleteClick},
      {&SBFirst, "SBFirst", 56, QT_TR_NOOP("Go to first quote in file"), QT_TR_NOOP("First"),
       &TTessivoMain::FirstClick},
      {&SBPrev, "SBPrev", 80, QT_TR_NOOP("Go to previous quote"), QT_TR_NOOP("Previous"), &TTessivoMain::PreviousClick},
      {&SBNext, "SBNext", 104, QT_TR_NOOP("Go to next quote"), QT_TR_NOOP("Next"), &TTessivoMain::NextClick},
      {&SBLast, "SBLast", 128, QT_TR_NOOP("Go to last quote in file"), QT_TR_NOOP("Last"), &TTessivoMain::LastClick},
      {&SBOptions, "SBOptions", 160, QT_TR_NOOP("Change options"), QT_TR_NOOP("Options"), &TTessivoMain::OptionsClick},
      {&SBFind, "SBFind", 184, QT_TR_NOOP("Search for quotes with a text string in"), QT_TR_NOOP("Find"),
       &TTessivoMain::SBFindClick},
      {&SBRandom, "SBRandom", 208, QT_TR_NOOP("Choose a random quote"), QT_TR_NOOP("Random"),
       &TTessivoMain::RandomBtnClick},
      {&SBChoose, "SBChoose", 232, QT_TR_NOOP("Choose current sig"), QT_TR_NOOP("Choose"), &TTessivoMain::ChooseClick},
      {&SBCopyToClip, "SBCopyToClip", 256, QT_TR_NOOP("Copy to clipboard"), QT_TR_NOOP("Copy to clipboard"),
       &TTessivoMain::CopyToClipClick},
      {&SBCut, "SBCut", 288, QT_TR_NOOP("Cut"), QT_TR_NOOP("Cut"), &TTessivoMain::SBCutClick},
      {&SBCopy, "SBCopy", 312, QT_TR_NOOP("Copy"), QT_TR_NOOP("Copy"), &TTessivoMain::SBCopyClick},
  };
  for (const SpeedButton& s : speedButtons) {
    auto* button = new QToolButton(MainToolbar);
    button->setObjectName(QString::fromLatin1(s.Name));
    button->setGeometry(s.Left, 0, kToolbarHeight, kToolbarHeight);
    // The table holds the untranslated texts, merely marked for translation. They are looked up
    // here, once, so a translator has to be installed before the window is made.
    button->setToolTip(tr(s.Hint));
    button->setAccessibleName(tr(s.SpokenName));
    button->setAccessibleDescription(button->toolTip());
    button->setAutoRaise(true);
    // The object name is also the key to the icon: renaming a row changes which picture is asked
    // for.
    button->setIcon(SpeedButtonIcon(QString::fromLatin1(s.Name)));
    button->setIconSize(QSize(16, 16));
    // A click leaves the keyboard focus where it was, for instance in the memo.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, s.Handler);
    *s.Button = button;
  }
  // The order is that of the View's flags, not that of the bar, where Random stands before Choose.
  // It must match pairItems_ place for place, since Refresh uses one index for both. Options,
  // Find, Cut and Copy are left out, so Refresh never changes their enabled state.
  pairButtons_ = {SBAdd, SBDelete, SBFirst, SBPrev, SBNext, SBLast, SBChoose, SBCopyToClip, SBRandom};
}

void TTessivoMain::BuildMenu() {
  QMenuBar* bar = menuBar();
  // Adds an item with its translated caption. A null handler gives an item that is connected to
  // nothing, as for Contents1, which is then disabled.
  const auto item = [this](QMenu* menu, const char* name, const char* caption, void (TTessivoMain::*handler)()) {
    QAction* action = menu->addAction(tr(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    return action;
  };

  QMenu* fileMenu = bar->addMenu(tr("&File"));
  fileMenu->setObjectName(QStringLiteral("FileMenu"));
  Options = item(fileMenu, "Options", QT_TR_NOOP("&Options"), &TTessivoMain::OptionsClick);
  fileMenu->addSeparator();
  Exit = item(fileMenu, "Exit", QT_TR_NOOP("E&xit"), &TTessivoMain::ExitClick);
  // Ctrl+X cuts, as everywhere on this desktop; Exit takes the desktop's quit key.
  Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* editMenu = bar->addMenu(tr("&Edit"));
  editMenu->setObjectName(QStringLiteral("EditMenu"));
  EditCut = item(editMenu, "EditCut", QT_TR_NOOP("Cu&t"), &TTessivoMain::EditCutClick);
  EditCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  EditCopy = item(editMenu, "EditCopy", QT_TR_NOOP("&Copy"), &TTessivoMain::EditCopyClick);
  EditCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  editMenu->addSeparator();
  EditFind = item(editMenu, "EditFind", QT_TR_NOOP("&Find..."), &TTessivoMain::EditFindClick);
  // Back to the Find dialog, its text kept, after a sig found took the focus.
  EditFind->setShortcut(QKeySequence::Find);

  QMenu* sigsMenu = bar->addMenu(tr("&Sigs"));
  sigsMenu->setObjectName(QStringLiteral("SigsMenu"));
  SigsAdd = item(sigsMenu, "SigsAdd", QT_TR_NOOP("&Add"), &TTessivoMain::AddClick);
  SigsDelete = item(sigsMenu, "SigsDelete", QT_TR_NOOP("&Delete"), &TTessivoMain::DeleteClick);
  sigsMenu->addSeparator();
  SigsFirst = item(sigsMenu, "SigsFirst", QT_TR_NOOP("&First"), &TTessivoMain::FirstClick);
  SigsPrevious = item(sigsMenu, "SigsPrevious", QT_TR_NOOP("&Previous"), &TTessivoMain::PreviousClick);
  SigsNext = item(sigsMenu, "SigsNext", QT_TR_NOOP("&Next"), &TTessivoMain::NextClick);
  SigsLast = item(sigsMenu, "SigsLast", QT_TR_NOOP("&Last"), &TTessivoMain::LastClick);
  sigsMenu->addSeparator();
  SigsChoose = item(sigsMenu, "SigsChoose", QT_TR_NOOP("&Choose current"), &TTessivoMain::ChooseClick);
  SigsCopytoclipboard =
      item(sigsMenu, "SigsCopytoclipboard", QT_TR_NOOP("Copy to clip&board"), &TTessivoMain::CopyToClipClick);
  SigsChooserandom = item(sigsMenu, "SigsChooserandom", QT_TR_NOOP("Choose &random"), &TTessivoMain::RandomBtnClick);

  QMenu* helpMenu = bar->addMenu(tr("&Help"));
  helpMenu->setObjectName(QStringLiteral("HelpMenu"));
  About = item(helpMenu, "About", QT_TR_NOOP("&About"), &TTessivoMain::AboutClick);
  Contents1 = item(helpMenu, "Contents1", QT_TR_NOOP("&Contents"), nullptr);
  Contents1->setEnabled(false);

  // Index i here and in pairButtons_ is the same command: index 6, for example, is Choose in both.
  // A command added to one must be added to the other at the same place.
  pairItems_ = {SigsAdd,  SigsDelete, SigsFirst,           SigsPrevious,    SigsNext,
                SigsLast, SigsChoose, SigsCopytoclipboard, SigsChooserandom};
  Refresh();
}

// Brings the widgets in line with the View and may be called at any time after construction, also
// when nothing has changed.
void TTessivoMain::Refresh() {
  const MainView& view = app_.State.View;
  const bool standIn = ShowsStandIn();
  if (view.MemoText != shownMemoText_ || standIn != shownStandIn_ ||
      MainMemo->document()->isEmpty() != view.MemoText.empty()) {
    MainMemo->setPlainText(standIn ? tr("No sigs") : ToDisplay(view.MemoText));
    // The View's own text is remembered, not the translated or converted one in the memo, because
    // the next call compares it with the View again.
    shownMemoText_ = view.MemoText;
    shownStandIn_ = standIn;
  }
  for (std::size_t i = 0; i < kSigCommandCount; ++i) {
    // Button and menu item have separate flags, so one can be enabled while the other is not.
    pairButtons_[i]->setEnabled(view.ButtonsEnabled[i]);
    pairItems_[i]->setEnabled(view.MenusEnabled[i]);
  }
  WatchSigsDB();
}

// Find is in neither command array, so a Refresh during the wait does not enable it again; both
// controls stay off until the call with false.
void TTessivoMain::SetFirstListPending(bool pending) {
  firstListPending_ = pending;
  SBFind->setEnabled(!pending);
  EditFind->setEnabled(!pending);
}

// The stand-in of an empty list speaks the user's language; a sig of that text is shown as it is.
bool TTessivoMain::ShowsStandIn() const {
  const TSigRecord* current = app_.State.Sigs.CurrentSig;
  // The text alone does not settle it, as a real sig may read the same. No current record, or the
  // placeholder as the current one, shows that there is no sig behind the text.
  return app_.State.View.MemoText == kNoSigsText &&
         (current == nullptr || current == app_.State.Sigs.Placeholder.get());
}

// Runs a command on the shared state, then shows the outcome. Handlers that change the state
// should come through here, or the memo and the enabled commands keep showing the state from
// before.
template <typename Action>
void TTessivoMain::Run(Action&& action) {
  Guarded(app_.Ui, std::forward<Action>(action));
  Refresh();
}

void TTessivoMain::SigDisplay() {
  // The namespace is needed: inside this method the plain name finds the method itself, which
  // takes no argument.
  Run([this] { tessivo::SigDisplay(app_.State); });
}

void TTessivoMain::FirstClick() {
  Run([this] { GoFirst(app_.State); });
}
void TTessivoMain::PreviousClick() {
  Run([this] { GoPrevious(app_.State); });
}
void TTessivoMain::NextClick() {
  Run([this] { GoNext(app_.State); });
}
void TTessivoMain::LastClick() {
  Run([this] { GoLast(app_.State); });
}

void TTessivoMain::ExitClick() { close(); }

// The memo is read-only: cutting copies the selection and leaves the text as it is.
void TTessivoMain::EditCutClick() { MainMemo->copy(); }
void TTessivoMain::SBCutClick() { EditCutClick(); }
void TTessivoMain::EditCopyClick() { MainMemo->copy(); }
void TTessivoMain::SBCopyClick() { EditCopyClick(); }

// Watches client_ rather than the window, because the children are placed within it and its height
// is what the menu bar leaves over. The event is passed on, not consumed.
bool TTessivoMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) FormResize();
  return QMainWindow::eventFilter(watched, event);
}

// Exit, its shortcut and the window's own close button all end up here, so this is where the
// application is told to quit.
void TTessivoMain::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  QApplication::quit();
}

// The conflict notice, while shown, sits between the toolbar and the memo.
void TTessivoMain::FormResize() {
  int memoTop = kMemoTop;
  // isHidden tells whether the notice itself was hidden. isVisible would also be false while the
  // main window is not yet on screen, and the notice would then get no room.
  if (!Conflicts->isHidden()) {
    // The height depends on the width, so it is asked for again at each resize. A notice 30 high
    // puts the memo's top at 40 + 30 = 70 and leaves it 321 - 70 = 251 at the first size.
    const int barHeight = Conflicts->HeightAt(client_->width());
    Conflicts->setGeometry(0, kMemoTop, client_->width(), barHeight);
    memoTop += barHeight;
  }
  // A very small client area would give negative sizes: at a height of 30 with the memo's top at
  // 40, the memo gets 0 instead of -10.
  MainMemo->setGeometry(0, memoTop, std::max(0, client_->width() - 2), std::max(0, client_->height() - memoTop));
  MainToolbar->setGeometry(0, 0, client_->width(), kToolbarHeight);
}

}  // namespace tessivo
