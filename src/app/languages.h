#pragma once
// The window's language: the program's own catalog and Qt's (the buttons of
// message boxes, the file dialog, context menus) for the first of the user's
// languages that the program has a catalog for. English is the language the
// texts are written in: it needs no catalog.

#include <QLocale>

namespace tessivo {

// Installs both catalogs into the application for the locale's languages (by
// default the user's: LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Returns the
// language chosen ("de", "fr"), or an empty string for English.
QString InstallTranslations(const QLocale& locale = QLocale::system());

}  // namespace tessivo
