#pragma once

#include "window/page_look.h"

#include <QObject>
#include <QStringList>

#include <memory>

class BookTextEdit;
class QMenu;
class QWidget;

namespace spelling {
class MarkCache;
class SpellChecker;
} // namespace spelling

namespace bookwindow {

// Spelling as the player sees it, attached to the editor: red waves under misspelt words,
// painted over the page and never put into the document, corrections at the top of a
// context menu, and the way to the next misspelt word. The checker answers which words are
// misspelt; this view follows the document's changes, has the dictionary read once the page
// has first been painted, and repaints when the answers change.
class SpellingView : public QObject {
    Q_OBJECT
public:
    // Checks the book in `editor` with the German dictionary found in the first of
    // `dictionaryFolders` that has one.
    SpellingView(BookTextEdit* editor, QStringList dictionaryFolders);
    ~SpellingView() override;

    [[nodiscard]] spelling::SpellChecker& checker() const { return *m_checker; }

    // Draws the marks of the paragraphs `shown` on `page`, after the text. Misspellings are
    // looked for only in what is shown, when it is shown.
    void paintMarks(QWidget* page, const QList<ShownParagraph>& shown);
    // Puts the corrections of the misspelt word at `position`, if there is one, at the top
    // of `menu`.
    void addCorrections(QMenu* menu, int position);
    // Selects the next misspelt word after the caret, going round the book; false when
    // there is none.
    bool selectNextMisspelling();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BookTextEdit* m_editor;
    spelling::SpellChecker* m_checker;
    std::unique_ptr<spelling::MarkCache> m_marks;
    QStringList m_dictionaryFolders; // until the dictionary is asked for
};

} // namespace bookwindow
