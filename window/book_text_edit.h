#pragma once

#include "surface/book_length.h"
#include "surface/text_gate.h"

#include <QTextEdit>

namespace bookwindow {
class SpellingView;
}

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

    // Paints the marks of `view` over the page and offers its corrections in the context
    // menu.
    void setSpellingView(bookwindow::SpellingView* view) { m_spelling = view; }
    // Opens the context menu as the Menu key does: about the caret, beside it.
    void openContextMenuAtCaret();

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

    BookLength m_length;
    TextGate m_gate;
    bookwindow::SpellingView* m_spelling = nullptr;
    bool m_narrow = false; // laid out wider than the window, which is narrower than a book page
};
