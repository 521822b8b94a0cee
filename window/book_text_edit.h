#pragma once

#include <QTextEdit>

// The editor view: a QTextEdit that holds nothing a book cannot say. Whatever arrives from
// outside, pasted, dropped or typed, is reduced to paragraphs of text in the book's faces,
// colours and alignments; book markup arrives as the formatted book it describes.
class BookTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit BookTextEdit(QWidget* parent = nullptr);

    // Inserts the clipboard's text as it stands, even when it is book markup.
    void pasteAsPlainText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void insertPlainText(const QString& text);
};
