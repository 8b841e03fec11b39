#pragma once
// Alt with a letter is a mnemonic or nothing, in every form. A mnemonic (a
// button's, a label's for its field, a menu's) is taken as a shortcut before
// the key reaches any widget; whatever Alt+key is left would be typed by a
// text field as its plain letter, and damage a sig, a search or a file name
// without a word.

#include <QObject>

class QKeyEvent;

namespace tessivo {

// Whether the key is Alt (with or without Shift) and a character: what a text
// field would type as if Alt were not held. AltGr gives no Alt, so the
// characters typed with it are no Alt+letter.
bool IsAltLetter(const QKeyEvent& key);

// Filters the events of the whole application while it lives: an Alt+letter
// that reaches a text field is dropped.
class AltLetterGuard : public QObject {
  Q_OBJECT

 public:
  explicit AltLetterGuard(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tessivo
