#pragma once

#include "editor/thesaurus_view.h"

#include <QDialog>
#include <QTextCursor>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace bookwindow {

// The whole thesaurus for one word of the book, beside the page and never over that word:
// its meanings and their words, a field to look up another word (a double-click on a word
// looks that one up in turn), "Ersetzen" to put the chosen word in place of the book's, and
// "Schließen". It stays open while the player writes on.
class ThesaurusDialog : public QDialog {
    Q_OBJECT
public:
    ThesaurusDialog(ThesaurusView* view, QTextEdit* editor, QWidget* window);

    // Shows the meanings of the word at `position` of the book, or, with none, of the word at
    // the caret or the selection, placed clear of it.
    void openFor(std::optional<int> position = std::nullopt);

    [[nodiscard]] QLineEdit* wordField() const { return m_word; }
    [[nodiscard]] QTreeWidget* meanings() const { return m_meanings; }
    [[nodiscard]] QPushButton* replaceButton() const { return m_replace; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUp(const QString& word);
    void replaceWord();
    void placeClearOf(const QRect& word);
    [[nodiscard]] QTreeWidgetItem* chosen() const;

    ThesaurusView* m_view;
    QTextEdit* m_editor;
    QLineEdit* m_word;
    QTreeWidget* m_meanings;
    QLabel* m_said;
    QPushButton* m_replace;
    std::optional<ThesaurusView::Target> m_target;
    // Selects the target's word, and moves with it as the player writes on.
    QTextCursor m_follow;
};

} // namespace bookwindow
