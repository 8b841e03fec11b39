#include "app/languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tessivo {
namespace {

// Installed: beside the program's prefix, so a copy under another prefix
// finds its own; in the build tree: where the build puts them.
QStringList CatalogFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TESSIVO_INSTALLED_TRANSLATIONS)),
          QStringLiteral(TESSIVO_BUILD_TRANSLATIONS)};
}

bool LoadOwnCatalog(QTranslator& translator, const QString& language) {
  for (const QString& folder : CatalogFolders()) {
    if (translator.load(QStringLiteral("tessivo_") + language, folder)) return true;
  }
  return false;
}

// Two letters, or more for a language that has no two-letter code.
QString LanguageCode(const QString& uiLanguage) {
  return QLocale::languageToCode(QLocale(uiLanguage).language(), QLocale::ISO639Part1 | QLocale::ISO639Part2);
}

}  // namespace

QString InstallTranslations(const QLocale& locale) {
  // The C locale asks for untranslated texts, whatever LANGUAGE lists.
  if (locale.language() == QLocale::C) return {};
  for (const QString& uiLanguage : locale.uiLanguages()) {
    const QString language = LanguageCode(uiLanguage);
    if (language.isEmpty() || language == QStringLiteral("C")) continue;
    if (language == QStringLiteral("en")) return {};
    auto own = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!LoadOwnCatalog(*own, language)) continue;
    QCoreApplication::installTranslator(own.release());
    // Missing when Qt's translations are not installed: Qt's own texts then stay English.
    auto qt = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(qt.release());
    return language;
  }
  return {};
}

}  // namespace tessivo
