#pragma once

#include "editing_surface.h"

#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QTextLayout>

// The book's editing surface over a QTextEdit.
//
// Word wrap is a logical switch: the widget keeps wrapping as it always does, and while
// the switch is off the line operations answer in paragraphs. A real relayout would cost
// seconds on a long book and the user never sees the unwrapped state anyway.
class RichEditSurface : public QObject, public book::EditingSurface {
    Q_OBJECT
public:
    explicit RichEditSurface(QTextEdit* edit, QObject* parent = nullptr);

    [[nodiscard]] int selStart() const override;
    void setSelStart(int position) override;
    void setSelLength(int length) override;
    [[nodiscard]] book::CaretPosition caretPosition() const override;
    [[nodiscard]] int lineCount() const override;
    [[nodiscard]] QString lineText(int index) const override;
    [[nodiscard]] bool wordWrap() const override { return m_wordWrap; }
    void setWordWrap(bool on) override { m_wordWrap = on; }
    [[nodiscard]] QString selFaceName() const override;
    void setSelFaceName(const QString& name) override;
    [[nodiscard]] book::TColor selColor() const override;
    void setSelColor(book::TColor colour) override;
    [[nodiscard]] int paraAlignment() const override;
    void setParaAlignment(int alignment) override;
    void replaceSel(const QString& text) override;

    // Logical position (a break counts two) from a document position, and back; a
    // logical position past the end, or inside a break, lands on the nearest valid one.
    [[nodiscard]] int toLogical(int documentPosition) const;
    [[nodiscard]] int toDocument(int logicalPosition) const;

    // How each value is held in the document's formats.
    [[nodiscard]] static QString faceOf(const QTextCharFormat& format, const QFont& defaultFont);
    [[nodiscard]] static book::TColor colourOf(const QTextCharFormat& format);
    [[nodiscard]] static int alignmentOf(Qt::Alignment alignment);
    [[nodiscard]] static Qt::Alignment qtAlignment(int alignment);
    [[nodiscard]] static QColor qtColour(book::TColor colour);

private:
    class Batch;
    friend class Batch;

    void selectionMaybeChanged();
    [[nodiscard]] QTextDocument* document() const { return m_edit->document(); }
    [[nodiscard]] int displayLinesBefore(const QTextBlock& block) const;
    [[nodiscard]] QTextLine displayLine(int index, QTextBlock* block) const;

    QPointer<QTextEdit> m_edit;
    bool m_wordWrap = true;
    int m_batchDepth = 0;
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
};
