#pragma once

#include <QList>
#include <QStringView>

#include <optional>

namespace spelling {

// A word of a paragraph, as a range of its characters.
struct Word {
    qsizetype start = 0;
    qsizetype length = 0;
    [[nodiscard]] qsizetype end() const { return start + length; }
    friend bool operator==(const Word&, const Word&) = default;
};

// The words of `paragraph` whose spelling is worth checking: runs of word characters (as
// book::isWordCharacter has them, the same for finding whole words), with an inner
// hyphen or apostrophe kept, so "Drachen-Ei" is one word, and the soft hyphens and
// zero-width joiners that other programs put inside words. A suspended stem keeps its
// hyphen ("Schul-"); a run with digits gives the parts between its hyphens that have none
// ("2-Zimmer-Wohnung": "Zimmer", "Wohnung"). Left out are the image tag and anything else
// between '<' and '>', and single letters.
[[nodiscard]] QList<Word> checkedWords(QStringView paragraph);

// Whether `paragraph` has a '<' or '>': only then can an edit change which words lie
// inside markup far from where it was made.
[[nodiscard]] bool hasAngleBrackets(QStringView paragraph);

// The stretch of `paragraph` around its characters `from` to `to` that starts and ends
// between words: a paragraph without angle brackets is read within it as it is read whole,
// so an edit there changes no word outside it.
[[nodiscard]] Word stretchAround(QStringView paragraph, qsizetype from, qsizetype to);

// The word of `paragraph` that `position` is in or touches at its end, if it is checked.
[[nodiscard]] std::optional<Word> checkedWordAt(QStringView paragraph, qsizetype position);

} // namespace spelling
