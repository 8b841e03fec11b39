#include "app/single_window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include "platform/file_paths.h"
#include "platform/user_folders.h"

namespace tessivo {
namespace {

// A start that finds the lock held waits this long for the holder to listen
// (it may still be starting) before it opens a window of its own.
constexpr int kWaitForHolderMs = 10000;

// The settings file's path with every link resolved, also before the file
// exists (the first start): then the path of its folder is resolved.
std::string CanonicalIniPath(const std::string& iniPath) {
  if (std::optional<std::string> canonical = CanonicalPath(iniPath)) return std::move(*canonical);
  const std::string inCanonicalFolder = PathInCanonicalFolder(iniPath);
  return inCanonicalFolder.empty() ? QFileInfo(QString::fromStdString(iniPath)).absoluteFilePath().toStdString()
                                   : inCanonicalFolder;
}

// A folder no one but its user may write (platform/user_folders.h).
QString RuntimeFolder() { return QFile::decodeName(QByteArray::fromStdString(UserRuntimeFolder())); }

}  // namespace

SingleWindow::SingleWindow(const std::string& iniPath) {
  const QString folder = RuntimeFolder();
  if (folder.isEmpty()) return;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(CanonicalIniPath(iniPath)), QCryptographicHash::Sha256)
          .toHex()
          .left(24);
  socketPath_ = folder + QStringLiteral("/tessivo-") + QString::fromLatin1(hash);
  lockPath_ = socketPath_ + QStringLiteral(".lock");
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* caller = server_.nextPendingConnection()) Answer(caller);
  });
}

SingleWindow::~SingleWindow() {
  server_.close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The lock is held while the process lives and is let go by the system when
// it ends, crashed or not; a socket without a holder is stale.
bool SingleWindow::TakeLock() {
  if (lockFd_ < 0) {
    lockFd_ = ::open(lockPath_.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return false;
  }
  return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

SingleWindow::Claim SingleWindow::ClaimWindow(const QByteArray& request) {
  if (socketPath_.isEmpty()) return Claim::Alone;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kWaitForHolderMs) {
    if (TakeLock()) {
      QLocalServer::removeServer(socketPath_);
      return server_.listen(socketPath_) ? Claim::First : Claim::Alone;
    }
    if (lockFd_ < 0) return Claim::Alone;
    if (AskRunning(request)) return Claim::Raised;
    QThread::msleep(100);
  }
  return Claim::Alone;
}

// The request waits in the socket until the running program reads it, which
// it does once its start-up is through.
bool SingleWindow::AskRunning(const QByteArray& request) {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(1000)) return false;
  QByteArray message = request;
  if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty()) message += ' ' + token;
  socket.write(message + '\n');
  if (!socket.waitForBytesWritten(1000)) return false;
  socket.waitForReadyRead(2000);  // the answer, when it is not busy
  return true;
}

void SingleWindow::Answer(QLocalSocket* caller) {
  connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
  const auto read = [this, caller] {
    if (!caller->canReadLine()) return;
    const QList<QByteArray> words = caller->readLine().trimmed().split(' ');
    if (words.value(0).isEmpty()) return caller->disconnectFromServer();
    // On Wayland the compositor lets a window take the focus only with the
    // token the launcher gave the start that asked.
    if (words.size() > 1) qputenv("XDG_ACTIVATION_TOKEN", words[1]);
    Q_EMIT requested(words[0]);
    caller->write("ok\n");
    caller->disconnectFromServer();
  };
  connect(caller, &QLocalSocket::readyRead, this, read);
  read();
}

void RaiseWindow(QWidget& window) {
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace tessivo
