#pragma once
// The notice of conflict copies beside the collection, in the main window
// above the sig, as an editor tells of a file changed on disk. It never takes
// the focus: typing in another form goes on, and nothing is merged until the
// user presses Merge.

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tessivo {

class ConflictBar : public QFrame {
  Q_OBJECT

 public:
  explicit ConflictBar(QWidget* parent);

  // Offers to merge: the text with Merge and Later.
  void Offer(const QString& text);
  // Tells what a merge did: the text with Close only.
  void Tell(const QString& text);
  bool Offering() const { return !isHidden() && !MergeBtn->isHidden(); }
  // The height the bar takes at that width.
  int HeightAt(int width) const;

  QLabel* Text = nullptr;
  QPushButton* MergeBtn = nullptr;
  QPushButton* LaterBtn = nullptr;

 private:
  void ShowWith(const QString& text, bool offering);
};

}  // namespace tessivo
