#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

namespace book {

// Whether `c` ends a paragraph when it arrives in text from outside: CR, LF (CR LF counts
// once), the vertical tab and form feed that word processors write for manual breaks,
// NEL, and the Unicode line and paragraph separators.
[[nodiscard]] bool breaksParagraph(char32_t c);

// Whether `c` can stand in a book's text: not a control character other than Tab, not an
// object placeholder, not a noncharacter, not half of a surrogate pair.
[[nodiscard]] bool belongsInText(char32_t c);

// Text from outside (pasted, dropped, committed by an input method) as the paragraphs a book
// can hold: split at every break, everything that does not belong in text dropped. Always at
// least one paragraph, maybe empty.
[[nodiscard]] QStringList bookParagraphs(QStringView text);

} // namespace book
