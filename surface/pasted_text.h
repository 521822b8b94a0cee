#pragma once

#include "book/vocabulary.h"

#include <QList>
#include <QString>

#include <optional>

class QMimeData;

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

// How many lines of a markup text were not exactly as the export writes them, and the number
// (from 1) of the first: read as well as they could be, and the player is to be told.
struct LooseLines {
    qsizetype count = 0;
    qsizetype first = 0;
};

// Book markup read back as formatted paragraphs, line by line (book::markup::read); none if
// the text is no markup. With `loose` null, only markup exactly as the export writes it.
[[nodiscard]] std::optional<PastedText> pastedFromMarkup(QStringView text,
                                                         LooseLines* loose = nullptr);

// The paragraphs of markup lines read as a whole book (a file, a draft), each line a paragraph:
// the export writes no line for a last paragraph without text, so after a last line that is
// an empty paragraph the book has one more.
void readAsWholeBook(PastedText& lines);

// What pasting or dropping `source` brings: book markup if the text is nothing else, else
// its HTML (when `richText`, read by pastedFromHtml), else its plain text.
// `text` is the source's plain text, read once by the caller: from the system clipboard
// every read is a transfer of its own.
// Markup read loosely is counted in `loose`, when given.
[[nodiscard]] PastedText pastedFromMimeData(const QMimeData& source, const QString& text,
                                            bool richText, LooseLines* loose = nullptr);

// The text of each paragraph, without its formats.
[[nodiscard]] QStringList paragraphTexts(const PastedText& text);
