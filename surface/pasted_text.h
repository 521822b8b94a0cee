#pragma once

#include "book/vocabulary.h"

#include <QList>
#include <QString>

#include <optional>

class QMimeData;
class QTextCursor;

// Text arriving from outside, reduced to what a book can hold: paragraphs of runs, each with a
// book face and colour or none, which means "as the text at the place of insertion".
struct PastedRun {
    QString text;
    std::optional<book::Face> face;
    std::optional<book::TColor> colour; // clWindowText: the automatic colour
    friend bool operator==(const PastedRun&, const PastedRun&) = default;
};

struct PastedParagraph {
    QList<PastedRun> runs;
    std::optional<book::TAlignment> alignment;
    friend bool operator==(const PastedParagraph&, const PastedParagraph&) = default;
};

using PastedText = QList<PastedParagraph>;

// Plain text: its paragraphs, formatted as the place of insertion.
[[nodiscard]] PastedText pastedFromPlainText(QStringView text);

// Book markup, as the export writes it, read back as formatted paragraphs; none if the text
// is anything else.
[[nodiscard]] std::optional<PastedText> pastedFromMarkup(QStringView text);

// HTML from any program. Text and paragraph breaks stay; every table cell and list item
// becomes a paragraph of its own; line breaks become paragraph breaks; images and other
// objects are dropped; faces, colours and alignments stay where they are the book's own;
// nothing the HTML refers to is loaded.
[[nodiscard]] PastedText pastedFromHtml(const QString& html);

// What pasting or dropping `source` brings: book markup if the text is nothing else, else
// its HTML (when `richText`), else its plain text.
// `text` is the source's plain text, read once by the caller: from the system clipboard
// every read is a transfer of its own.
[[nodiscard]] PastedText pastedFromMimeData(const QMimeData& source, const QString& text,
                                            bool richText);

// The text of each paragraph, without its formats.
[[nodiscard]] QStringList paragraphTexts(const PastedText& text);

// Replaces the cursor's selection with `text` as one undo step, the cursor ending after it.
// A first paragraph that lands in an empty paragraph brings its alignment along; one that
// lands inside text takes that paragraph's.
void insertPasted(QTextCursor& cursor, const PastedText& text);
