// Following changes that other writers (tessivo-cli, a second window, a sync
// tool) make to the SDB file while the window is open.

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include "app/main_window.h"
#include "core/sig_sync.h"
#include "platform/file_io.h"
#include "platform/handler_guard.h"
#include "platform/io_error.h"

namespace tessivo {
namespace {

// A writer makes several changes for one save (a temporary file, a rename):
// they are looked at together once the folder has been quiet this long.
constexpr int kSettleMs = 150;

QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void TTessivoMain::BuildWatcher() {
  sigsWatcher_ = new QFileSystemWatcher(this);
  followTimer_ = new QTimer(this);
  followTimer_->setSingleShot(true);
  followTimer_->setInterval(kSettleMs);
  connect(sigsWatcher_, &QFileSystemWatcher::fileChanged, followTimer_, qOverload<>(&QTimer::start));
  connect(sigsWatcher_, &QFileSystemWatcher::directoryChanged, followTimer_, qOverload<>(&QTimer::start));
  connect(followTimer_, &QTimer::timeout, this, &TTessivoMain::SigsDBFileChange);
}

// The file itself is watched for changes in place, and its folder because a
// save renames a new file over it, which ends the watch on the old one.
void TTessivoMain::WatchSigsDB() {
  const std::optional<std::string>& bound = app_.state.sigs.SDBFile;
  QStringList wanted;
  if (bound && !bound->empty()) {
    std::string written = *bound;
    try {
      written = WrittenPath(written);
    } catch (const IOError&) {
      // A broken chain of links: the commands report it; watch what the setting names.
    }
    wanted = {PathText(written), PathText(FolderOf(written))};
  }
  const QStringList watched = sigsWatcher_->files() + sigsWatcher_->directories();
  for (const QString& path : watched) {
    if (!wanted.contains(path)) sigsWatcher_->removePath(path);
  }
  for (const QString& path : wanted) {
    if (!watched.contains(path) && QFile::exists(path)) sigsWatcher_->addPath(path);
  }
}

void TTessivoMain::SigsDBFileChange() {
  // A dialog waiting for an answer may hold on to the current record: the
  // list is loaded again once it has been answered.
  if (QApplication::activeModalWidget() != nullptr) {
    followTimer_->start();
    return;
  }
  Guarded(app_.ui, [this] { FollowDiskChanges(app_.state); });
  Refresh();  // also watches a file that replaced the old one
}

}  // namespace tessivo
