#pragma once

#include "editor/editor_attachment.h"
#include "surface/text_gate.h"
#include "thesaurus/thesaurus.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QTextEdit;

namespace bookwindow {

class Services;

// The thesaurus as the player reaches it on the page: the submenu "Synonyme" of the context
// menu, the words of each meaning for the word clicked, and the word replaced by the one
// chosen through the editor's gate. The thesaurus is the one every window shares, read on a
// thread of its own once a page has been painted; until then, or where there is none, the
// commands are greyed and say why. It attaches itself to the editor as any attachment does.
class ThesaurusView : public QObject, public EditorAttachment {
    Q_OBJECT
public:
    // Serves the book in `editor`, whose text from outside passes `gate`, with the thesaurus
    // of `services`, and the dictionary's base forms for the entries of inflected words.
    ThesaurusView(QTextEdit* editor, TextGate& gate, std::shared_ptr<Services> services);
    ~ThesaurusView() override;

    // Reads the thesaurus of `folders` now, in place of the one read or to be read, for every
    // window.
    void load(const QStringList& folders);
    [[nodiscard]] bool isReady() const;
    // Why the thesaurus cannot be used, in German; empty while it can.
    [[nodiscard]] QString unavailable() const;
    // Greys `item` from now on while the thesaurus cannot be used, saying why.
    void showStateOn(QAction* item);

    // A word of the book the thesaurus serves: where it stands, as it is written there, and
    // whether it begins a sentence.
    struct Target {
        int from = 0;
        int to = 0;
        QString written;
        bool sentenceStart = false;
    };
    [[nodiscard]] std::optional<Target> wordAt(int position) const;
    // The selection when it is one word, else the word at the caret.
    [[nodiscard]] std::optional<Target> wordAtCaret() const;
    // The meanings `written` finds, through its base forms where it has no entry of its own.
    [[nodiscard]] thesaurus::Found lookUp(const QString& written) const;
    // Puts `word` in place of the target's, with the target's capital at a sentence start,
    // in the face and colour it had, as one undo step. False when the word no longer stands
    // there or a limit refuses it (`refused` tells that).
    bool replace(const Target& target, const QString& word);

    // Puts the submenu "Synonyme" for the word at `position` at the top of `menu`.
    QAction* addToMenu(QMenu* menu, int position) override;

    // How long after the first paint the thesaurus is read: after the dictionary.
    static constexpr int loadDelayMilliseconds = 400;
    // The most meanings, and the most words of each, that the submenu lists; the dialog
    // shows them all.
    static constexpr int menuMeanings = 8;
    static constexpr int menuWordsPerMeaning = 6;

signals:
    // The thesaurus became usable, or not.
    void changed();
    // A replacement would have passed a limit, and was not made.
    void refused(BookLength::Verdict verdict);
    // The player asked for the whole thesaurus from the submenu, for the word at `position`.
    void thesaurusAsked(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* m_editor;
    TextGate& m_gate;
    std::shared_ptr<Services> m_services;
};

} // namespace bookwindow
