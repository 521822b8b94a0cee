#pragma once

#include "book/vocabulary.h"

#include <QList>
#include <QString>

#include <optional>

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

// A whole book's text, as a file or a draft holds it: markup read line by line where it is
// markup (loosely only with `loose`, which then counts such lines), else plain paragraphs.
// The last line end ends the last paragraph, and, since the export writes no line for a
// last paragraph without text, a last line that is an empty paragraph is followed by one.
struct WholeBook {
    PastedText book;
    bool markup = false; // read as markup, not as plain text
};
[[nodiscard]] WholeBook readWholeBook(QStringView text, LooseLines* loose = nullptr);

// The text of each paragraph, without its formats.
[[nodiscard]] QStringList paragraphTexts(const PastedText& text);
