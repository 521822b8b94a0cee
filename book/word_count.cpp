/*
 * Counts words and characters in one pass each, without copying the text.
 */
#include "book/word_count.h"

#include "book/word_characters.h"

namespace book {

qsizetype wordCount(QStringView text)
{
    qsizetype words = 0;
    forEachWord(text, [&words](WordRun) { ++words; });
    return words;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    // A lone high surrogate still counts as one, a lone low one as none.
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

} // namespace book
