#pragma once

#include "book/markup.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Two texts of a book compared as a writer reads them: paragraph by paragraph, word by word
// within a paragraph that changed, and each paragraph's face, colour and alignment.
namespace history {

struct Piece {
    enum class Kind { Same, Inserted, Deleted };
    Kind kind = Kind::Same;
    QString text;
    friend bool operator==(const Piece&, const Piece&) = default;
};

template <typename T> using Change = std::optional<std::pair<T, T>>; // from, to

struct ComparedParagraph {
    enum class Kind { Same, Changed, Inserted, Deleted };
    Kind kind = Kind::Same;
    // Its text: for a changed paragraph the words kept, inserted and deleted, in reading
    // order; one piece for any other.
    QList<Piece> pieces;
    Change<book::Face> face;
    Change<book::TColor> colour;
    Change<book::TAlignment> alignment;
    [[nodiscard]] bool changed() const { return kind != Kind::Same; }
};

struct Comparison {
    QList<ComparedParagraph> paragraphs;
    // The paragraphs that changed in any way: the places to go from one to the next.
    qsizetype changes = 0;
};

// What became of `older` in `newer`. A paragraph moved is deleted where it was and inserted
// where it is.
[[nodiscard]] Comparison compare(const QList<book::markup::Line>& older,
                                 const QList<book::markup::Line>& newer);

// A book's markup as the compare reads it: line by line, as loosely as a file is opened.
[[nodiscard]] QList<book::markup::Line> paragraphsOf(QStringView markup);

} // namespace history
