#pragma once
// Room for captions longer than the ones the forms were laid out for: a
// translated caption that would be cut off widens its control, the controls
// beside it move right to keep their gap, and the form grows with them.

class QWidget;

namespace tessivo {

// Fits the captions of the form's controls, and of those inside its frames.
// A caption that fits leaves every control where it is.
void FitCaptions(QWidget& form);

}  // namespace tessivo
