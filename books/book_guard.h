#pragma once

#include <QObject>

#include <memory>

class QTextEdit;
class TextGate;
namespace recovery {
class DraftKeeper;
class DraftPlace;
} // namespace recovery

namespace bookwindow {

class BookFile;
class Notice;

// The guard keeps the book from being lost: it asks before a close would drop changes kept
// nowhere (not saved, or for a book without a file not exported) and offers to save them,
// keeps a draft for taking the book back after a crash, and when the desktop ends the
// session without a question it leaves that draft for the next start.
class BookGuard : public QObject {
    Q_OBJECT
public:
    // Guards the book in `editor` of `window`, kept in `file`, telling the player through
    // `notice`; keeps drafts only with `keepsDrafts`.
    BookGuard(QWidget* window, QTextEdit* editor, TextGate& gate, Notice* notice, BookFile* file,
              bool keepsDrafts);
    // The draft's keeper goes first, while the editor whose book it keeps is still there.
    ~BookGuard() override;

    // True when closing loses nothing kept nowhere else, or the player saved it or agreed to
    // lose it when asked.
    [[nodiscard]] bool mayDiscardBook();
    // The desktop logs out and allows a question: true when the book may go, saved or
    // given up as the player answered. The window then closes without asking again, unless
    // the session goes on (another program cancelled the logout).
    [[nodiscard]] bool mayLogOut();
    // Whether the window may close now. When it does, the draft goes with the book, unless
    // the session ends and keeps it for the next start.
    [[nodiscard]] bool mayClose();

    // Takes back the book of a draft that an editor left when it ended unexpectedly into the
    // empty editor, and tells the player; from then on this window keeps that draft. False,
    // the editor still empty, when the draft could not be read. A book that belonged to a
    // file belongs to it again.
    bool takeBack(std::unique_ptr<recovery::DraftPlace> draft);

    // What keeps the drafts, if this window keeps any.
    [[nodiscard]] recovery::DraftKeeper* drafts() const { return m_draft.get(); }

signals:
    // No draft of the book can be kept now (false), or one is kept again (true).
    void keepingDrafts(bool keeping);

private:
    // Ends the agreement to lose the book that a logout asked for once the session goes on.
    void expireAgreement();
    class AgreementWatcher : public QObject {
    public:
        AgreementWatcher(int revision, BookGuard* guard) : QObject(guard), m_revision(revision) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        int m_revision;
    };

    QWidget* m_window;
    QTextEdit* m_editor;
    TextGate& m_gate;
    Notice* m_notice;
    BookFile* m_file;
    std::unique_ptr<recovery::DraftKeeper> m_draft;
    bool m_discardAgreed = false; // asked once already while the desktop logs out
    bool m_sessionEnds = false;   // the desktop ends the session and allows no question
};

} // namespace bookwindow
