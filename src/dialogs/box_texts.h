#pragma once
// The texts of message boxes and error boxes in the user's language. Every
// box text reaches the platform as English bytes: the core has no Qt and
// composes its texts from English pieces, and the forms hand theirs on the
// same way. They are translated just before a box shows them, by matching
// the English text against the known texts, whose variable parts (paths,
// reasons) are placeholders.

#include <QString>
#include <string_view>

// The forms mark the texts they hand to a box where they write them, with
// QT_TRANSLATE_NOOP("BoxText", ...): the context every box text is looked up in.

namespace tessivo {

// The box text for display, its CR-separated lines as line breaks, in the
// language of the installed catalog; unchanged when there is none or when
// the text is none the program knows.
QString BoxText(std::string_view text);

}  // namespace tessivo
