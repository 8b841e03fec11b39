/*
 * Drops Alt+character key presses on their way to a text widget: the guard hooks itself into the
 * application object, which must exist by then, and looks at the receiver before the key.
 */
#include "dialogs/alt_letter_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tessivo {
namespace {

bool TypesText(const QObject* receiver) {
  return qobject_cast<const QLineEdit*>(receiver) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(receiver) != nullptr ||
         qobject_cast<const QTextEdit*>(receiver) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(receiver) != nullptr;
}

}  // namespace

bool IsAltLetter(const QKeyEvent& key) {
  // Shift is left out of the mask and so does not matter; Ctrl or Meta held together with Alt
  // makes the comparison fail.
  const Qt::KeyboardModifiers held = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
  return held == Qt::AltModifier && !key.text().isEmpty();
}

AltLetterGuard::AltLetterGuard(QObject* parent) : QObject(parent) {
  QApplication::instance()->installEventFilter(this);
}

bool AltLetterGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && TypesText(watched) && IsAltLetter(*static_cast<QKeyEvent*>(event)))
    return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace tessivo
