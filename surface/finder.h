#pragma once

#include <QList>
#include <QString>

#include <optional>

class QTextDocument;

// Finding text in the book as the player reads it: within a paragraph, never across a
// paragraph break; letters as typed, umlauts and ß included.
namespace finder {

struct Options {
    bool caseSensitive = false;
    bool wholeWords = false; // not inside a longer run of letters or digits
};

// A match: document positions, `to` past its last character.
struct Match {
    int from = 0;
    int to = 0;
    bool wrapped = false; // found only after going round the book's end (or start)
    friend bool operator==(const Match&, const Match&) = default;
};

// The first match that starts at or after `position` (forward), or ends at or before it
// (backward), going round the book once; none when `text` is nowhere.
[[nodiscard]] std::optional<Match> find(const QTextDocument& document, const QString& text,
                                        int position, Options options, bool backward = false);

// Every match, in the order of the book, none overlapping another.
[[nodiscard]] QList<Match> findAll(const QTextDocument& document, const QString& text,
                                   Options options);

// Whether the characters from `from` to `to` are a match.
[[nodiscard]] bool isMatch(const QTextDocument& document, const QString& text, int from, int to,
                           Options options);

} // namespace finder
