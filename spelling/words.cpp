#include "words.h"

namespace spelling {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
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
