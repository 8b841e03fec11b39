#pragma once
// The main window: the memo showing the current sig, the toolbar of 13 speed
// buttons and the main menu. Its handlers are thin: each runs a command of
// the core through the error guard, then draws the state the command left.

#include <QAction>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/conflict_bar.h"
#include "core/conflict_offer.h"
#include "core/main_view.h"
#include "dialogs/app_context.h"

namespace tessivo {

class TTessivoMain : public QMainWindow, public MainForm {
  Q_OBJECT

 public:
  explicit TTessivoMain(AppContext& app);

  // Makes the first sig current, shows it and sets the command states.
  void SigDisplay();
  // Draws the memo and the command states from the shared state.
  void Refresh() override;
  QWidget* MainWidget() override { return this; }

  // Toolbar and menu handlers. The Sigs menu items only call the button's handler.
  void AddClick();
  void DeleteClick();
  void FirstClick();
  void PreviousClick();
  void NextClick();
  void LastClick();
  void OptionsClick();
  void SBFindClick();
  void RandomBtnClick();
  void ChooseClick();
  void CopyToClipClick();
  void SBCutClick();
  void SBCopyClick();
  void ExitClick();
  void EditCutClick();
  void EditCopyClick();
  void EditFindClick();
  void AboutClick();
  // The SigsDB file or its folder changed: load the file again when another writer changed it.
  void SigsDBFileChange();
  // Shows box now when no other form of the program has the focus, otherwise
  // once the main window has it again: news the user did not ask for never
  // comes over the form the user types in.
  void TellWhenActive(const std::function<void()>& box);
  // While the first list of a large collection is read behind the window,
  // Find waits with the commands of the Sigs menu, and so does following the
  // file's changes.
  void SetFirstListPending(bool pending);
  bool FirstListPending() const { return firstListPending_; }
  // Conflict copies of the SigsDB file stand beside it: offers, once for each
  // copy, to merge them, in the notice above the sig.
  void ConflictCopiesCheck();
  // Merge in that notice: merges the copies offered and tells what was done.
  void ConflictMergeClick();

  QPlainTextEdit* MainMemo = nullptr;
  ConflictBar* Conflicts = nullptr;
  QToolBar* MainToolbar = nullptr;
  QToolButton *SBAdd = nullptr, *SBDelete = nullptr, *SBFirst = nullptr, *SBPrev = nullptr, *SBNext = nullptr,
              *SBLast = nullptr, *SBOptions = nullptr, *SBFind = nullptr, *SBRandom = nullptr, *SBChoose = nullptr,
              *SBCopyToClip = nullptr, *SBCut = nullptr, *SBCopy = nullptr;
  QAction *Options = nullptr, *Exit = nullptr, *EditCut = nullptr, *EditCopy = nullptr, *EditFind = nullptr,
          *SigsAdd = nullptr, *SigsDelete = nullptr, *SigsFirst = nullptr, *SigsPrevious = nullptr, *SigsNext = nullptr,
          *SigsLast = nullptr, *SigsChoose = nullptr, *SigsCopytoclipboard = nullptr, *SigsChooserandom = nullptr,
          *About = nullptr, *Contents1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the main window ends the program, whatever dialogs are open.
  void closeEvent(QCloseEvent* event) override;
  // Gaining the focus shows what waited for it.
  void changeEvent(QEvent* event) override;

 private:
  void BuildToolbar();
  void BuildMenu();
  void FormResize();
  bool ShowsStandIn() const;
  void BuildWatcher();
  // Watches the file SDBFile names now (Options may bind another).
  void WatchSigsDB();
  // Runs a command through the guard, then redraws.
  template <typename Action>
  void Run(Action&& action);
  void TellUntold();

  AppContext& app_;
  QWidget* client_ = nullptr;
  std::string shownMemoText_;
  bool shownStandIn_ = false;
  QFileSystemWatcher* sigsWatcher_ = nullptr;
  QTimer* followTimer_ = nullptr;
  QTimer* pollTimer_ = nullptr;  // looks at a file the watcher cannot name
  bool firstListPending_ = false;
  // The last reload of the changed file that failed, not told yet; a reload
  // that succeeds makes it void.
  std::optional<std::string> untoldReloadFailure_;
  std::vector<std::function<void()>> untoldBoxes_;
  std::vector<std::string> conflictsTold_;  // the conflict copies the user was told of
  ConflictOffer conflictOffer_;             // what the notice offers to merge
  std::array<QToolButton*, kSigCommandCount> pairButtons_{};
  std::array<QAction*, kSigCommandCount> pairItems_{};
};

}  // namespace tessivo
