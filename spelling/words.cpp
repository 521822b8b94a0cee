#include "spelling/words.h"

#include "book/word_characters.h"

namespace spelling {

namespace {

using book::isWordCharacter;

bool isHyphen(QChar c)
{
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

// The words of a run of word characters and joiners from `start` to `end` of `paragraph`.
// A run with a digit is checked in the parts between its hyphens that have none and touch
// none ("2-Zimmer-Wohnung": "Zimmer", "Wohnung"); "MP3" and "3D" are no words to check. A
// hyphen at either end that stands against a blank belongs to the word: "Schul- und
// Hausaufgaben" has the suspended stem "Schul-".
void addWords(QStringView paragraph, qsizetype start, qsizetype end, QList<Word>& words)
{
    const auto add = [&](qsizetype from, qsizetype to) {
        qsizetype letters = 0;
        for (qsizetype i = from; i < to; ++i)
            letters += paragraph[i].isLetter() ? 1 : 0;
        if (letters > 1)
            words.append({from, to - from});
    };
    bool digits = false;
    for (qsizetype i = start; i < end; ++i)
        digits = digits || paragraph[i].isDigit();
    const bool hyphenBefore = start > 0 && isHyphen(paragraph[start - 1]) &&
                              (start == 1 || !isWordCharacter(paragraph[start - 2]));
    const bool hyphenAfter = end < paragraph.size() && isHyphen(paragraph[end]) &&
                             (end + 1 == paragraph.size() || !isWordCharacter(paragraph[end + 1]));
    if (!digits) {
        add(start - (hyphenBefore ? 1 : 0), end + (hyphenAfter ? 1 : 0));
        return;
    }
    qsizetype from = start;
    for (qsizetype i = start; i <= end; ++i) {
        if (i < end && !isHyphen(paragraph[i]))
            continue;
        bool partDigits = false;
        for (qsizetype j = from; j < i; ++j)
            partDigits = partDigits || paragraph[j].isDigit();
        if (!partDigits)
            add(from, i);
        from = i + 1;
    }
}

} // namespace

QList<Word> checkedWords(QStringView paragraph)
{
    QList<Word> words;
    book::forEachWord(paragraph,
                      [&](book::WordRun run) { addWords(paragraph, run.start, run.end(), words); });
    return words;
}

bool hasAngleBrackets(QStringView paragraph)
{
    return paragraph.contains(u'<') || paragraph.contains(u'>');
}

Word stretchAround(QStringView paragraph, qsizetype from, qsizetype to)
{
    // Whatever may be part of a word, or join two.
    const auto inWord = [paragraph](qsizetype i) {
        const QChar c = paragraph[i];
        return isWordCharacter(c) || book::joinsWords(c) || book::joinsDigits(c) || c.isSurrogate();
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
