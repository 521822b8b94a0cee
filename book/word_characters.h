#pragma once

#include <QChar>

namespace book {

// What a word of the book is made of, for every part that looks for words: finding whole
// words and checking their spelling agree on where a word begins and ends.

// Whether `c` joins a word without being seen: a soft hyphen, a zero-width joiner or
// non-joiner, a word joiner, a zero-width no-break space. Text pasted from other programs
// has them inside words.
[[nodiscard]] inline bool isInvisibleJoiner(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x00AD || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF;
}

// Whether `c` belongs inside a word: a letter, a digit, a combining mark, or an invisible
// joiner. Hyphens and apostrophes join words but are not of them.
[[nodiscard]] inline bool isWordCharacter(QChar c)
{
    if (c.isLetterOrNumber())
        return true;
    // No combining mark lies below U+0300, so most characters need no look-up of their
    // category; the soft hyphen is the one joiner that does.
    return c.unicode() == 0x00AD || (c.unicode() >= 0x300 && (c.isMark() || isInvisibleJoiner(c)));
}

} // namespace book
