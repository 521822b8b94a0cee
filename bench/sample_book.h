#pragma once

#include <QString>

class QMimeData;
class QTextDocument;

// The books and texts the benchmarks work on: made up, the same in every run.
namespace bench {

// A made-up book: `paragraphs` paragraphs of about `paragraphLength` characters, one of
// 5,000 characters in every `longEvery`.
struct BookSize {
    const char* name;
    int paragraphs;
    int paragraphLength;
    int longEvery;
};

constexpr BookSize shortBook{"short", 10, 100, 0};    // about 1 KiB
constexpr BookSize longBook{"long", 4000, 240, 400};  // about 1 MiB
constexpr BookSize hugeBook{"huge", 40000, 240, 400}; // about 10 MiB

// Fills `document` with a made-up book of `paragraphs` paragraphs of mixed faces, colours and
// alignments, with umlauts, markup characters and an occasional paragraph of over 4096
// characters; the last paragraph is always an ordinary one. The same arguments always give
// the same book.
void fillSampleBook(QTextDocument* document, int paragraphs, int paragraphLength, int longEvery);

// The book markup of `document`, built by walking its blocks directly.
QString directMarkup(const QTextDocument* document);

// Text of a paragraph `length` characters long, in words as a book has them.
[[nodiscard]] QString paragraphOf(int length);

// A book's worth of German prose, `size` characters in paragraphs of about 240; every fifth
// word is misspelt in a way of its own for each `seed`, so no lookup is remembered from
// before.
[[nodiscard]] QString proseOf(qsizetype size, int seed);

// Just under the book's limit, so that it is taken.
constexpr qsizetype mebibyteOfProse = (1 << 20) - 1024;

// What the clipboard holds for the paste benchmarks: a paragraph of 1 KiB, 25 MB of plain
// text, and a large documentation page as a browser copies it, 30 MB of HTML with 3 MB of
// plain text.
[[nodiscard]] QMimeData* plainKiB();
[[nodiscard]] QMimeData* plain25MB();
[[nodiscard]] QMimeData* html30MB();

} // namespace bench
