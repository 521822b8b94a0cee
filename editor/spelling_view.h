#pragma once

#include "editor/editor_attachment.h"
#include "surface/text_gate.h"
#include "userfiles/whole_file.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QMenu;
class QTextEdit;
class QWidget;

namespace spelling {
class MarkCache;
class SpellChecker;
} // namespace spelling

namespace bookwindow {

class Services;

// Spelling as the player sees it, attached to the editor: waves under misspelt words,
// painted over the page and never put into the document, corrections and the player's own
// word list at the top of a context menu, and the way to the next misspelt word. The
// checker every window shares answers which words are misspelt; this view follows the
// document's changes, has the dictionary read once the page has first been painted (if no
// other window had it read before), and repaints when the answers change, whichever window
// changed them. The word being typed is not marked until the caret leaves it. It attaches itself
// to the editor as any attachment does, and corrects through the editor's gate.
class SpellingView : public QObject, public EditorAttachment {
    Q_OBJECT
public:
    // Checks the book in `editor`, whose text from outside passes `gate`, with the speller of
    // `services`. Attach it to the editor to show it.
    SpellingView(QTextEdit* editor, TextGate& gate, std::shared_ptr<Services> services);
    ~SpellingView() override;

    [[nodiscard]] spelling::SpellChecker& checker() const { return *m_checker; }

    // Switches checking on or off in every window, and keeps the choice for the next start;
    // the fault says why it could not be kept.
    userfiles::WriteFault setSwitchedOn(bool on);
    // Shows on the switch and on the item that finds the next misspelt word, from now on,
    // how the checker stands: usable with a dictionary, on while checking, and where there
    // is no dictionary, why, as their description.
    void showStateOn(QAction* switchItem, QAction* nextItem);

    // Draws the marks of the paragraphs `shown` on `page`, after the text. Misspellings are
    // looked for only in what is shown, when it is shown.
    void paintOver(QWidget* page, const QList<ShownParagraph>& shown) override;
    // Puts the corrections of the misspelt word at `position`, if there is one, at the top
    // of `menu`, or the item that takes the player's own word there back out; returns the
    // first correction, if any.
    QAction* addToMenu(QMenu* menu, int position) override;
    // Selects the next misspelt word after the caret, going round the book; false when
    // there is none.
    bool selectNextMisspelling();

    // How long after the first paint the dictionary is read.
    static constexpr int loadDelayMilliseconds = 200;

signals:
    // The player's word list could not be written: told once.
    void failed(const userfiles::WriteFault& fault);
    // A correction would have passed a limit, and was not made.
    void refused(BookLength::Verdict verdict);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changeOwnWord(const QString& word, bool add);

    QTextEdit* m_editor;
    TextGate& m_gate;
    std::shared_ptr<Services> m_services;
    spelling::SpellChecker* m_checker;
    std::unique_ptr<spelling::MarkCache> m_marks;
    int m_typingAt = -1; // where the caret stands after the last key that typed or deleted
    bool m_told = false;
};

} // namespace bookwindow
