// OK/Add and Delete while another program holds the SigsDB file's lock: the
// wait runs off the window's thread, so the window keeps handling events, a
// busy window with Cancel comes up, and Cancel ends the wait with nothing
// changed; when the other program lets go, the change is made.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/add_sig_dialog.h"
#include "dialogs/options_dialog.h"
#include "gui_fixture.h"

namespace tessivo {
namespace {

using namespace std::string_literals;

// What the other program does once the busy window is up.
enum class Other { UserCancels, LetsGo };

// The lock another program holds on the file, as flock(1) would.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

QProgressDialog* BusyWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "BusyWindow" && w->isVisible()) return qobject_cast<QProgressDialog*>(w);
  }
  return nullptr;
}

class BusyWork : public test::GuiFixture {
 protected:
  // Runs command while the lock is held; once the busy window shows, the
  // other program acts. Returns how many timer ticks the window's event loop
  // handled meanwhile.
  int WhileLocked(Other other, const std::function<void()>& command) {
    HeldLock lock(dir_.file("sigs.sdb"));
    int ticks = 0;
    QElapsedTimer waited;
    waited.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      ++ticks;
      QProgressDialog* busy = BusyWindow();
      if (busy == nullptr && waited.elapsed() < 10000) return;
      tick.stop();
      busySeen_ = busy != nullptr;
      if (busy == nullptr) {
        lock.Release();  // never hang the suite
      } else if (other == Other::UserCancels) {
        QTest::keyClick(busy, Qt::Key_Escape);
      } else {
        lock.Release();
      }
    });
    tick.start(20);
    command();
    return ticks;
  }
  bool busySeen_ = false;
};

TEST_F(BusyWork, OkAddWaitsForTheLockWithTheWindowAnsweringAndCancelChangesNothing) {
  const std::string before = "one\0two\0"s;
  LoadDatabase(before);
  TAddSigDialog& add = *app_.Forms.AddSigDialog;
  main().AddClick();
  QTest::keyClicks(add.Addsigmemo, "waited for");

  EXPECT_GT(WhileLocked(Other::UserCancels, [&] { add.OKBtnClick(); }), 5) << "the event loop stood still";
  EXPECT_TRUE(busySeen_) << "no busy window with Cancel";
  EXPECT_TRUE(ui_.Boxes.empty() && ui_.Errors.empty())
      << "a cancelled wait is no error: " << ::testing::PrintToString(ui_.Errors);
  EXPECT_TRUE(add.isVisible());
  EXPECT_EQ(add.Addsigmemo->toPlainText(), "waited for");
  EXPECT_EQ(test::ReadBytes(dir_.file("sigs.sdb")), before);
  EXPECT_EQ(state_.LockStop, nullptr);

  WhileLocked(Other::LetsGo, [&] { add.OKBtnClick(); });
  EXPECT_TRUE(busySeen_);
  EXPECT_FALSE(add.isVisible());
  EXPECT_EQ(test::ReadBytes(dir_.file("sigs.sdb")), "one\0waited for\0two\0"s);
}

TEST_F(BusyWork, DeleteWaitsForTheLockAndCancelKeepsTheSig) {
  const std::string before = "one\0two\0"s;
  LoadDatabase(before);
  for (const Other other : {Other::UserCancels, Other::LetsGo}) {
    ui_.BoxAnswers = {BoxAnswer::Yes};
    WhileLocked(other, [&] { main().DeleteClick(); });
    EXPECT_TRUE(busySeen_);
  }
  EXPECT_TRUE(ui_.Errors.empty());
  EXPECT_EQ(test::ReadBytes(dir_.file("sigs.sdb")), "two\0"s) << "deleted once, after the other program let go";
  EXPECT_EQ(MemoShown(), "two");
}

// OK in Options on an empty SigsDB file makes it ready under its lock: the
// wait runs off the window's thread with Cancel, which leaves the settings
// saved and says so; once the other program lets go, the file is loaded.
TEST_F(BusyWork, OptionsOkWaitsForTheLockOfAnEmptyFileAndCancelSaysTheSettingsAreSaved) {
  LoadDatabase("");
  TFileOptions& options = *app_.Forms.FileOptions;
  for (const Other other : {Other::UserCancels, Other::LetsGo}) {
    SCOPED_TRACE(other == Other::UserCancels ? "cancelled" : "let go");
    ui_.Errors.clear();
    main().OptionsClick();
    EXPECT_GT(WhileLocked(other, [&] { options.OKBtn->click(); }), 5) << "the event loop stood still";
    EXPECT_TRUE(busySeen_);
    if (other == Other::UserCancels) {
      ASSERT_EQ(ui_.Errors.size(), 1u);
      EXPECT_NE(ui_.Errors[0].find("The settings were saved, but the sigs database"), std::string::npos)
          << ui_.Errors[0];
    } else {
      EXPECT_TRUE(ui_.Errors.empty()) << ::testing::PrintToString(ui_.Errors);
    }
    EXPECT_EQ(state_.LockStop, nullptr);
  }
  EXPECT_EQ(MemoShown(), "No sigs");
}

}  // namespace
}  // namespace tessivo
