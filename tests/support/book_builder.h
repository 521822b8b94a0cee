#pragma once

#include "book/editing_surface.h"

#include <QList>
#include <QString>

#include <optional>

// A document described as data, built through the editing surface's own operations so the
// same description serves every surface.
struct Run {
    QString text;
    QString face;                       // empty: never set
    std::optional<book::TColor> colour; // empty: never set
};

struct ParagraphSpec {
    QList<Run> runs;
    book::TAlignment alignment = book::initialAlignment;
};

using BookSpec = QList<ParagraphSpec>;

// Replaces the surface's (empty) document with `book`, leaving the caret at position 0.
void buildBook(book::EditingSurface& surface, const BookSpec& book);

// Shorthands.
ParagraphSpec para(const QString& text, const QString& face = {},
                   std::optional<book::TColor> colour = std::nullopt,
                   book::TAlignment alignment = book::initialAlignment);
ParagraphSpec emptyPara();
