#include "spelling/words.h"

namespace spelling {

namespace {

bool isWordCharacter(QChar c)
{
    // No combining mark lies below U+0300, so most characters need no look-up of their
    // category.
    return c.isLetterOrNumber() || (c.unicode() >= 0x300 && c.isMark());
}

// Joins the two halves of a compound or an elision: "Drachen-Ei", "geht's".
bool isJoiner(QChar c)
{
    return c == u'-' || c == u'\'' || c == u'\u2019';
}

} // namespace

QList<Word> checkedWords(QStringView paragraph)
{
    QList<Word> words;
    const qsizetype size = paragraph.size();
    // Where no '>' follows any more: from there on a '<' closes nothing, and is not searched
    // from again, so a paragraph full of them costs no more than one of letters.
    qsizetype unclosedFrom = size;
    qsizetype i = 0;
    while (i < size) {
        if (paragraph[i] == u'<') {
            // A tag is markup, not prose; a '<' that is never closed is only a character.
            const qsizetype close = i < unclosedFrom ? paragraph.indexOf(u'>', i + 1) : -1;
            if (close < 0)
                unclosedFrom = i;
            i = close < 0 ? i + 1 : close + 1;
            continue;
        }
        if (!isWordCharacter(paragraph[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool digits = false;
        while (i < size) {
            if (isWordCharacter(paragraph[i])) {
                digits = digits || paragraph[i].isDigit();
                ++i;
            } else if (isJoiner(paragraph[i]) && i + 1 < size &&
                       isWordCharacter(paragraph[i + 1])) {
                ++i;
            } else {
                break;
            }
        }
        if (!digits && i - start > 1)
            words.append({start, i - start});
    }
    return words;
}

bool hasAngleBrackets(QStringView paragraph)
{
    return paragraph.contains(u'<') || paragraph.contains(u'>');
}

Word stretchAround(QStringView paragraph, qsizetype from, qsizetype to)
{
    const auto inWord = [paragraph](qsizetype i) {
        return isWordCharacter(paragraph[i]) || isJoiner(paragraph[i]);
    };
    while (from > 0 && inWord(from - 1))
        --from;
    while (to < paragraph.size() && inWord(to))
        ++to;
    return {from, to - from};
}

std::optional<Word> checkedWordAt(QStringView paragraph, qsizetype position)
{
    for (const Word& word : checkedWords(paragraph)) {
        if (word.start > position)
            break;
        if (position <= word.end())
            return word;
    }
    return std::nullopt;
}

} // namespace spelling
