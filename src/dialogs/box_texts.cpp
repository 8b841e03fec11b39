/*
 * Translates an English box text by recognising which known text it was composed from. BoxText
 * hands the display form to Translated, which first looks the whole text up in the message catalog
 * and then tries the shapes of the table, in table order. The first shape that matches yields the
 * variable parts; these go into the translated pattern, after the one marked as nested has itself
 * been through Translated. The shapes are built once from the English table, while the catalog is
 * asked on each call. A text that nothing recognises comes back unchanged.
 */
#include "dialogs/box_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "dialogs/qt_text.h"

namespace tessivo {
namespace {

// A text the core composes, with %1, %2, ... for its variable parts; nested
// is the placeholder (1-based, 0 for none) that holds another known text,
// such as the reason a file could not be read.
struct ComposedText {
  // Doubles as catalog key and as pattern, so it must equal the composed text character for
  // character outside the placeholders. Where the two differ, the box silently shows English.
  // Placeholders must first appear in the order %1, %2, %3, because captures are counted by
  // position; a repeat such as the second %2 of the journal texts comes after these and only adds
  // captures at the end.
  const char* English;
  // At most one part per text is translated in turn; paths and numbers are left at 0 so that they
  // are shown as they are.
  int Nested;
};

// clang-format off
const ComposedText kComposedTexts[] = {
    {QT_TRANSLATE_NOOP("BoxText", "No SigsDB file defined to use"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Delete this sig\rAre you sure?"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "This sig has already been deleted by another program."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "File not found"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Invalid filename"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Too many open files"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "File access denied"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Read beyond end of file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Disk full"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Invalid numeric input"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Not a regular file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "File too large"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Not enough memory"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "I/O error %1"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Unable to write to %1"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Cannot open file %1"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Cannot create file %1"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1: changed while it was read; try again"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The active sig file %1 is the sigs database; writing there would replace every sig, "
                                  "and so is not allowed"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The active sig file %1 is the settings file; writing there would replace every "
                                  "setting, and so is not allowed"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 is the settings file; saving sigs there would replace every "
                                  "setting, and so is not allowed"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 cannot be changed: it cannot be locked (%2)"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 is being changed by another program (it stayed locked for %2); "
                                  "nothing was changed, try again"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "The settings were saved, but the sigs database %1 is not ready: another program kept "
                                  "it locked. Press OK in File, Options again to make it ready."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The e-mail info file %1 is the sigs database; its sigs are no e-mail info, and so it "
                                  "is not used"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The change was made but may not be on disk yet"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "File access denied: a link another user made in a shared folder"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Is a folder, not a file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "the value of %1 is %2 bytes long, over the %3 a setting may hold"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "1 second"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 seconds"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 ms"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 holds data after an end-of-file mark (Ctrl-Z). That data is "
                                  "not shown; saving keeps it unchanged."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 could not be read completely, so it is not written over: load "
                                  "it again first"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The text is longer than a sig may be (%1 bytes): the new sig keeps its first %2 "
                                  "bytes, and the last %3 are left out."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The text holds %1 NUL or Ctrl-Z characters, which a sig cannot hold; the new sig "
                                  "leaves them out."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "Cannot read the settings file %1: %2"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "The sigs database %1 changed on disk and could not be read again: %2"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "Cannot load the sigs database %1: %2.\rChoose another one in File, Options; the "
                                  "setting is kept in %3"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "The rewrite journal %1 found for %2 is not one this program made for it (%3): it "
                                  "was not used and nothing was changed. Remove it, or have its owner remove it, to "
                                  "change %2 again."), 3},
    {QT_TRANSLATE_NOOP("BoxText", "The rewrite journal %1 of an unfinished change of %2 is damaged (%3): %2 may hold "
                                  "part old and part new content, and nothing was changed. Check %2, then remove %1."),
     3},
    {QT_TRANSLATE_NOOP("BoxText", "it is a symbolic link"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "it cannot be read: %1"), 1},
    {QT_TRANSLATE_NOOP("BoxText", "it is not a regular file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "it has other names"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its owner may not write the file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "others may write it"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its group may write it"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "it is in the way and this user may not remove it"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its header is cut short"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its header cannot be read"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "it was written for another file"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its size does not match its header"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "its content is changed"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "the file points at a journal of another name"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 cannot be changed: another program kept reading it; nothing was changed, try "
                                  "again"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 cannot be read: another program kept changing it; try again"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 cannot be read: changes of it keep being cut short; try again"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 was left part way through a change by a program that was stopped; only a user "
                                  "who may write it can complete the change (%2)"), 2},
    {QT_TRANSLATE_NOOP("BoxText", "%1. The change is kept whole in %2 and will be completed when %3 is next read or "
                                  "changed: do not make it again."), 1},
    {QT_TRANSLATE_NOOP("BoxText", "%1 is the SigsDB file itself, not a copy of it; nothing was merged"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 is a symbolic link, not a copy a sync program left; nothing was merged"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 is not a regular file; nothing was merged"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 belongs to another user. Merge it anyway? Merge it only if you trust that user "
                                  "with your sigs."), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 belongs to another user; nothing was merged (tessivo-cli merge --force merges it "
                                  "if you trust it)"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 was merged into %2 but could not be moved to the trash (%3): remove it yourself; "
                                  "merging it again changes nothing"), 3},
    {QT_TRANSLATE_NOOP("BoxText", "The file system of %1 has no trash this user may use, so %2 was left where it is"),
     0},
    {QT_TRANSLATE_NOOP("BoxText", "A setting cannot be used"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "The file was changed by another program while it was being saved, so nothing "
                                  "was written over it"), 0},
    {QT_TRANSLATE_NOOP("BoxText", "%1 was replaced by another program while it was being saved, and the file it put "
                                  "there could not be put back: it is %2"), 0},
};
// clang-format on

struct KnownText {
  // The form that composed texts are compared with.
  QString English;  // as shown: line breaks for CRs
  QRegularExpression Shape;
  // The untouched literal with its CRs: the catalog is keyed by it, so English with its line
  // breaks could not serve for the lookup.
  const char* Source;
  int Nested;
};

// The English text as a pattern: its placeholders capture anything.
QRegularExpression ShapeOf(const QString& english) {
  // One digit only, which limits a text to nine different placeholders; Filled reads them the same
  // way.
  static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
  QString pattern;
  // End of the last placeholder handled; the literal text from here on is still to be added.
  qsizetype done = 0;
  for (auto it = placeholder.globalMatch(english); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The literal pieces are escaped so that brackets and full stops stand for themselves: "locked
    // (%2)" matches real brackets around its capture. The capture is greedy, so with "Cannot read
    // the settings file %1: %2" and the path "a: b", %1 runs up to the last ": " and takes the
    // whole path when the reason holds none.
    pattern += QRegularExpression::escape(english.mid(done, m.capturedStart() - done)) + QStringLiteral("(.*)");
    done = m.capturedEnd();
  }
  // The tail after the last placeholder, or the whole text when it has none.
  pattern += QRegularExpression::escape(english.mid(done));
  // Anchored, since "File access denied" would otherwise also match the longer text about a link
  // that begins with it. The dot takes line breaks too, so a variable part may span lines.
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption);
}

// Works on its own copy, so the caller's text keeps its CRs. Translated does the reverse to get a
// catalog key.
QString Shown(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

const std::vector<KnownText>& KnownTexts() {
  // Built on the first call and kept. It holds English only, so a catalog installed later still
  // takes effect.
  static const std::vector<KnownText> known = [] {
    std::vector<KnownText> texts;
    for (const ComposedText& c : kComposedTexts) {
      const QString english = Shown(QString::fromUtf8(c.English));
      // Table order is kept, and it decides when a text fits several shapes: wide ones such as "%1
      // ms" match whatever ends that way.
      texts.push_back({english, ShapeOf(english), c.English, c.Nested});
    }
    return texts;
  }();
  return known;
}

// Puts each argument in place of its %N in one pass, so that a path holding
// "%2" stays as it is.
QString Filled(const QString& pattern, const QStringList& args) {
  QString out;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()) {
      // -1 for a character that is no digit. Just one digit is read, so "%12" means argument 1
      // followed by a "2".
      const int n = pattern[i + 1].digitValue();
      // A % without a usable number, or with one beyond the arguments, is copied as it stands. The
      // number picks the argument, so a translation may reorder them: "%2 (%1)" with a and b gives
      // "b (a)".
      if (n >= 1 && n <= args.size()) {
        out += args[n - 1];
        // Steps onto the digit; the loop's own step then passes it.
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

// Expects line breaks, not CRs, as the shapes hold them. The recursion ends because each entry
// with a nested part has literal text around it, so the part is shorter than the whole.
QString Translated(const QString& shown) {
  // A text of the forms, marked where it is written, is found as it is.
  const QString source = QString(shown).replace(QLatin1Char('\n'), QLatin1Char('\r'));
  const QByteArray key = source.toUtf8();
  const QString own = QCoreApplication::translate("BoxText", key.constData());
  // translate() returns its key when the catalog has no entry, so an equal result means not found,
  // and the shapes are tried next.
  if (own != source) return Shown(own);
  for (const KnownText& known : KnownTexts()) {
    const QRegularExpressionMatch m = known.Shape.match(shown);
    if (!m.hasMatch()) continue;
    const QString translation = Shown(QCoreApplication::translate("BoxText", known.Source));
    // Not translated, or no catalog: the text stays English as a whole, its nested reason
    // included, rather than mixing two languages.
    if (translation == known.English) return shown;
    // Entry 0 is the whole match; without it %1 is args[0].
    QStringList args = m.capturedTexts().mid(1);
    // The reason may nest again: in a journal text, %3 can be "it cannot be read: File access
    // denied". The outer call passes that on, its own entry has Nested 1, and a further call
    // translates "File access denied". The bound keeps a wrong Nested from indexing past the
    // captures.
    if (known.Nested > 0 && known.Nested <= args.size()) args[known.Nested - 1] = Translated(args[known.Nested - 1]);
    return Filled(translation, args);
  }
  // Also the way out for a nested part that is no known text, which then stands untranslated
  // inside the translated sentence.
  return shown;
}

}  // namespace

QString BoxText(std::string_view text) { return Translated(ToDisplay(text)); }

}  // namespace tessivo
