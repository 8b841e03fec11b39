#pragma once
// The pictures of the speed buttons, drawn from our own SVG files: a normal
// and a disabled image each, crisp at any scale.

#include <QIcon>
#include <QString>

namespace tessivo {

// The icon of the speed button with that name ("SBAdd", ...).
QIcon SpeedButtonIcon(const QString& buttonName);

// The program's own icon.
QIcon ProgramIcon();

}  // namespace tessivo
