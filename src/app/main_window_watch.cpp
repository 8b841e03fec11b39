// Following changes that other writers (tessivo-cli, a second window, a sync
// tool) make to the SigsDB file while the window is open.

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "core/sig_sync.h"
#include "dialogs/busy_work.h"
#include "platform/file_io.h"
#include "platform/io_error.h"
#include "store/change_log.h"

namespace tessivo {
namespace {

// A writer makes several changes for one save (a temporary file, a rename):
// they are looked at together once the folder has been quiet this long.
constexpr int kSettleMs = 150;
// How often a file that cannot be watched is looked at: a stat each time.
constexpr int kPollMs = 1000;

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The watcher names files by text: a path whose bytes that text does not give
// back (not valid UTF-8) cannot be watched.
bool Watchable(const std::string& path) { return QFile::encodeName(PathText(path)).toStdString() == path; }

}  // namespace

void TTessivoMain::BuildWatcher() {
  sigsWatcher_ = new QFileSystemWatcher(this);
  followTimer_ = new QTimer(this);
  followTimer_->setSingleShot(true);
  followTimer_->setInterval(kSettleMs);
  connect(sigsWatcher_, &QFileSystemWatcher::fileChanged, followTimer_, qOverload<>(&QTimer::start));
  connect(sigsWatcher_, &QFileSystemWatcher::directoryChanged, followTimer_, qOverload<>(&QTimer::start));
  connect(followTimer_, &QTimer::timeout, this, &TTessivoMain::SigsDBFileChange);
  pollTimer_ = new QTimer(this);
  pollTimer_->setInterval(kPollMs);
  connect(pollTimer_, &QTimer::timeout, this, &TTessivoMain::SigsDBFileChange);
  QTimer::singleShot(0, this, &TTessivoMain::ConflictCopiesCheck);
}

// The file itself is watched for changes in place, its folder because a save
// renames a new file over it, which ends the watch on the old one, the folder
// above because a folder replaced whole (moved away, made anew) takes the
// watches on it along, and the folder of the change logs, where the other
// machines' changes come in. A path the watcher cannot name is looked at by
// the clock instead.
void TTessivoMain::WatchSigsDB() {
  const std::optional<std::string>& bound = app_.State.Sigs.SDBFile;
  QStringList wanted;
  bool polled = false;
  if (bound && !bound->empty()) {
    std::string written = *bound;
    try {
      written = WrittenPath(written);
    } catch (const IOError&) {
      // A broken chain of links: the commands report it; watch what the setting names.
    }
    const std::string folder = FolderOf(written);
    for (const std::string& path : {written, folder, FolderOf(folder), ChangesFolderOf(written)}) {
      if (Watchable(path)) {
        wanted.append(PathText(path));
      } else {
        polled = true;
      }
    }
    wanted.removeDuplicates();
  }
  const QStringList watched = sigsWatcher_->files() + sigsWatcher_->directories();
  for (const QString& path : watched) {
    if (!wanted.contains(path)) sigsWatcher_->removePath(path);
  }
  for (const QString& path : wanted) {
    if (!watched.contains(path) && QFile::exists(path)) sigsWatcher_->addPath(path);
  }
  if (polled && !pollTimer_->isActive()) pollTimer_->start();
  if (!polled) pollTimer_->stop();
}

void TTessivoMain::SigsDBFileChange() {
  // A dialog waiting for an answer may hold on to the current record: the
  // list is loaded again once it has been answered. Work running on the
  // shared state comes first too, and so does the first list, which is
  // looked at once it is in.
  if (QApplication::activeModalWidget() != nullptr || BusyWorkRunning() || firstListPending_) {
    followTimer_->start();
    return;
  }
  // A large file loads on a worker thread; the user did not ask for it, so
  // only the cursor tells, and no window comes over the form in use: a load
  // that fails is told once the main window has the focus.
  const std::string path = app_.State.Sigs.SDBFile.value_or(std::string());
  std::optional<std::string> failure;
  try {
    RunBusyWork(this, QString(), nullptr, [this] { FollowDiskChanges(app_.State); });
    untoldReloadFailure_.reset();  // the list holds the file again
  } catch (const std::bad_alloc&) {
    failure = IOErrorText(iocode::OutOfMemory);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) {
    untoldReloadFailure_ = "The sigs database " + path + " changed on disk and could not be read again: " + *failure;
    TellUntold();
  }
  // A watch stays on the file or folder it was set on, which may have been
  // moved away: every path is watched anew by the redraw.
  const QStringList watched = sigsWatcher_->files() + sigsWatcher_->directories();
  if (!watched.isEmpty()) sigsWatcher_->removePaths(watched);
  Refresh();
  ConflictCopiesCheck();
}

}  // namespace tessivo
