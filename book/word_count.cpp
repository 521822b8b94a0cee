#include "book/word_count.h"

#include "book/word_characters.h"

namespace book {

namespace {

bool joinsWords(QChar c)
{
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u2010' || c == u'\u2011';
}

bool joinsDigits(QChar c)
{
    return c == u'.' || c == u',';
}

} // namespace

qsizetype wordCount(QStringView text)
{
    qsizetype words = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isWordCharacter(c)) {
            if (!inWord)
                ++words;
            inWord = true;
            continue;
        }
        // A joiner inside a word keeps it one, when a word character follows.
        const bool next = i + 1 < text.size() && isWordCharacter(text[i + 1]);
        const bool joined =
            inWord && next &&
            (joinsWords(c) || (joinsDigits(c) && text[i - 1].isDigit() && text[i + 1].isDigit()));
        // A surrogate pair's halves are no word characters themselves; the pair is a letter
        // where it stands for one.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() &&
                          text[i + 1].isLowSurrogate() &&
                          QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text[i + 1]));
        if (pair) {
            if (!inWord)
                ++words;
            inWord = true;
            ++i;
            continue;
        }
        inWord = joined;
    }
    return words;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

} // namespace book
