#pragma once

#include <QTextBlock>

class QTextDocument;

// Positions as the book counts them, a paragraph break as two (CR LF), over a QTextDocument,
// which counts it as one: a logical position is the document position plus the number of
// the block that holds it.
//
// The block last converted and its number are kept: the export walks block after block, and
// a lookup from scratch costs a search through the whole document each time.
class PositionMap {
public:
    explicit PositionMap(const QTextDocument* document) : m_document(document) {}

    // A logical position past the end, or inside a break, lands on the nearest valid one.
    [[nodiscard]] int toLogical(int documentPosition) const;
    [[nodiscard]] int toDocument(int logicalPosition) const;

    // The document changed: the kept block may be gone or have another number.
    void forget() { m_hint = QTextBlock(); }

private:
    struct NumberedBlock {
        QTextBlock block;
        int number;
    };
    [[nodiscard]] NumberedBlock blockAtLogical(int logicalPosition) const;
    [[nodiscard]] int numberOf(const QTextBlock& block) const;
    void remember(const QTextBlock& block, int number) const;

    const QTextDocument* m_document;
    mutable QTextBlock m_hint;
    mutable int m_hintNumber = -1;
};
