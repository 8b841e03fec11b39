/*
 * Mouse clicks, keys and assistive tools all end in the same activated() signal. The constructor
 * registers an accessibility factory that wraps a LinkLabel in an interface with the Link role,
 * and that interface's press action emits the signal directly. The focus handlers only switch the
 * frame on and off.
 */
#include "dialogs/link_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tessivo {
namespace {

class AccessibleLink : public QAccessibleWidget {
 public:
  explicit AccessibleLink(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    // A name from the base class, such as one set with setAccessibleName, wins over the label's
    // text.
    if (t == QAccessible::Name && own.isEmpty()) return static_cast<const LinkLabel*>(widget())->text();
    return own;
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      Q_EMIT static_cast<LinkLabel*>(widget())->activated();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* LinkFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(LinkLabel::staticMetaObject.className()) && object->isWidgetType())
    return new AccessibleLink(static_cast<LinkLabel*>(object));
  // Null tells Qt to go on to its other factories.
  return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // A local static is initialised once, so many links still install one factory.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LinkFactory);
    return true;
  }();
  (void)factoryInstalled;
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even if the pointer has left it, so
  // dragging off the link cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Q_EMIT activated();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Enter on the number pad carries KeypadModifier, so that one is let through.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      Q_EMIT activated();
      return;
    }
  }
  QLabel::keyPressEvent(event);
}

// A frame in the text's colour shows where the focus is.
void LinkLabel::focusInEvent(QFocusEvent* event) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
  setFrameStyle(QFrame::NoFrame);
  QLabel::focusOutEvent(event);
}

}  // namespace tessivo
