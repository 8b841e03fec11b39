#pragma once
// One window per user and settings file: the first start of the program for
// a settings file listens on a local socket in the user's runtime folder; a
// later start for the same file hands it a request (bring the window to the
// front, or run a command of it) and ends. Another settings file, or another user, gets a window of its own.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <string>

namespace tessivo {

class SingleWindow : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    First,   // this process serves the settings file: it opens the window
    Raised,  // another process serves it and was handed the request
    Alone,   // no folder for the socket (or no socket in it): open a window unguarded
  };

  // The names come from the canonical path of the settings file and from the
  // user's runtime folder, which no one else may write (UserRuntimeFolder).
  explicit SingleWindow(const std::string& iniPath);
  ~SingleWindow() override;
  SingleWindow(const SingleWindow&) = delete;
  SingleWindow& operator=(const SingleWindow&) = delete;

  // Serves the settings file, or hands request (one word) to the process
  // that does. A socket left by a program that crashed is replaced.
  Claim ClaimWindow(const QByteArray& request);

 Q_SIGNALS:
  // A later start of the program hands its request.
  void requested(const QByteArray& request);

 private:
  bool TakeLock();
  bool AskRunning(const QByteArray& request);
  void Answer(QLocalSocket* caller);

  QString socketPath_;
  QString lockPath_;
  int lockFd_ = -1;
  QLocalServer server_;
};

// Brings a window to the front and gives it the keyboard, restoring it when
// it was minimised.
void RaiseWindow(QWidget& window);

}  // namespace tessivo
