#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

namespace book {

// What a word of the book is, for every part that looks for words: spelling, the count of
// words, the thesaurus, the name proposed for a new book's file and finding whole words all
// agree on where a word begins and ends. The few deliberate differences are theirs:
// - spelling checks a run only in its parts without digits, keeps a suspended stem's hyphen
//   ("Schul-") and leaves out single letters;
// - finding whole words asks only whether the characters beside a match are word characters,
//   so a match may be part of a hyphenated word;
// - the name proposed for a file keeps the first words' runs as they stand.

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

// Whether `c` between two word characters joins them into one word: a hyphen ("Baum-Haus")
// or an apostrophe ("geht's").
[[nodiscard]] inline bool joinsWords(QChar c)
{
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u2010' || c == u'\u2011';
}

// Whether `c` between two digits joins them into one number: "1.234", "3,5".
[[nodiscard]] inline bool joinsDigits(QChar c)
{
    return c == u'.' || c == u',';
}

// A word of a text, as a range of its characters.
struct WordRun {
    qsizetype start = 0;
    qsizetype length = 0;
    [[nodiscard]] qsizetype end() const { return start + length; }
};

// Whether the characters of `text` from `at` on begin a letter or digit of more than one
// UTF-16 unit (a surrogate pair), and how many units it takes: 0 when not.
[[nodiscard]] inline qsizetype pairedWordCharacter(QStringView text, qsizetype at)
{
    if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() &&
        QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[at], text[at + 1])))
        return 2;
    return 0;
}

// Calls `take(WordRun)` for each word of `text`, in order: runs of word characters (letters
// and digits of any plane, combining marks, invisible joiners), two of them joined by one
// `joinsWords` character, or by one `joinsDigits` character between digits. A tag, from '<'
// to the next '>' on its line, is markup and has no words; a '<' that no '>' closes on its
// line is only a character. Inline: it runs on every key that spelling looks at.
template <typename Take> void forEachWord(QStringView text, Take&& take)
{
    const qsizetype size = text.size();
    // Where no '>' follows on the line any more: from there on a '<' closes nothing, and is not
    // searched from again, so a text full of them costs no more than one of letters.
    qsizetype unclosedFrom = -1;
    const auto wordUnits = [&](qsizetype at) -> qsizetype {
        if (isWordCharacter(text[at]))
            return 1;
        return pairedWordCharacter(text, at);
    };
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text[i];
        if (c == u'<' && i > unclosedFrom) {
            qsizetype close = i + 1;
            while (close < size && text[close] != u'>' && text[close] != u'\n' &&
                   text[close] != QChar::ParagraphSeparator)
                ++close;
            if (close < size && text[close] == u'>') {
                i = close + 1;
                continue;
            }
            unclosedFrom = close;
            ++i;
            continue;
        }
        qsizetype units = wordUnits(i);
        if (units == 0) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        i += units;
        while (i < size) {
            if ((units = wordUnits(i)) > 0) {
                i += units;
                continue;
            }
            if (i + 1 < size && wordUnits(i + 1) > 0 &&
                (joinsWords(text[i]) ||
                 (joinsDigits(text[i]) && text[i - 1].isDigit() && text[i + 1].isDigit()))) {
                ++i;
                continue;
            }
            break;
        }
        take(WordRun{start, i - start});
    }
}

// The word of `text` that `position` is in or touches at either end; none between words and
// inside a tag.
[[nodiscard]] inline std::optional<WordRun> wordAt(QStringView text, qsizetype position)
{
    std::optional<WordRun> found;
    forEachWord(text, [&](WordRun run) {
        if (!found && run.start <= position && position <= run.end())
            found = run;
    });
    return found;
}

} // namespace book
