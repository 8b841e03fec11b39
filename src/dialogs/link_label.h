#pragma once
// A label that is a link: a left click, or Return or Space while it has the
// focus, activates it. Tab reaches it, a frame shows the focus, and screen
// readers hear a link they can press.

#include <QLabel>

namespace tessivo {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, QWidget* parent);

 Q_SIGNALS:
  void activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tessivo
