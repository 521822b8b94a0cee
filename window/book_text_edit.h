#pragma once

#include "surface/book_length.h"
#include "surface/text_gate.h"

#include <QList>
#include <QPointF>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace spelling {
class MarkCache;
class SpellChecker;
} // namespace spelling

// The editor view: a QTextEdit that holds nothing a book cannot say. Whatever arrives from
// outside, pasted, dropped or typed, is reduced to paragraphs of text in the book's faces,
// colours and alignments; book markup arrives as the formatted book it describes.
class BookTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit BookTextEdit(QWidget* parent = nullptr);
    ~BookTextEdit() override;

    // Inserts the clipboard's text as it stands, even when it is book markup.
    void pasteAsPlainText();

    // The size of the book's text; the editor's own font is the first face's.
    static constexpr int pointSize = 16;

    // How long the book is, and the gate every text from outside passes.
    [[nodiscard]] const BookLength& bookLength() const { return m_length; }
    [[nodiscard]] TextGate& gate() { return m_gate; }

    // Marks the words `checker` finds misspelt and offers corrections in the context menu.
    void setSpellChecker(spelling::SpellChecker* checker);
    // Selects the next misspelt word after the caret and opens its context menu, if there is
    // one.
    void showNextMisspelling();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the removal `event` would make keeps every paragraph within its limit; if not,
    // the refusal is told.
    [[nodiscard]] bool mayRemoveBy(const QKeyEvent* event);
    // The paragraphs that cross `rect` of the viewport, each with the top left of its layout
    // there.
    [[nodiscard]] QList<std::pair<QTextBlock, QPointF>> shownBlocks(const QRect& rect) const;
    // Opens the context menu as the Menu key does: about the caret, beside it.
    void openContextMenuAtCaret();
    // Puts the corrections of the misspelt word at `position`, if there is one, at the top
    // of `menu`.
    void addCorrections(QMenu* menu, int position);

    BookLength m_length;
    TextGate m_gate;
    spelling::SpellChecker* m_spelling = nullptr;
    std::unique_ptr<spelling::MarkCache> m_marks;
    bool m_narrow = false; // laid out wider than the window, which is narrower than a book page
};
