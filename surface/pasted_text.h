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

// Book markup, as the export writes it, read back as formatted paragraphs; none if the text
// is anything else.
[[nodiscard]] std::optional<PastedText> pastedFromMarkup(QStringView text);

// What pasting or dropping `source` brings: book markup if the text is nothing else, else
// its HTML (when `richText`, read by pastedFromHtml), else its plain text.
// `text` is the source's plain text, read once by the caller: from the system clipboard
// every read is a transfer of its own.
[[nodiscard]] PastedText pastedFromMimeData(const QMimeData& source, const QString& text,
                                            bool richText);

// The text of each paragraph, without its formats.
[[nodiscard]] QStringList paragraphTexts(const PastedText& text);
