#pragma once
// The pictures of the speed buttons and the program's icon, drawn from our own
// SVG files at the sizes of 1x to 4x desktops, so none is a scaled bitmap.

#include <QIcon>
#include <QString>

namespace tessivo {

// The icon of the speed button with that name ("SBAdd", ...): a normal and a
// disabled image, made for the application palette's light or dark ground.
QIcon SpeedButtonIcon(const QString& buttonName);

// The program's own icon: its name in blue letters, and at 24 pixels and
// below, where the name cannot be read, its "T".
QIcon ProgramIcon();

}  // namespace tessivo
