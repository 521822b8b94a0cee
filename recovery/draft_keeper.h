#pragma once

#include "recovery/draft_file.h"
#include "recovery/draft_folder.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QTextEdit;
class QThread;
class MarkupLines;
class TextGate;

namespace recovery {

class DraftWriter;

// Keeps a draft of the book in `editor` while it is written, so that a crash, a killed
// process or a power cut loses no more than the last few seconds: soon after the player
// pauses, and while the player goes on typing at least every few seconds. The book is taken
// as markup lines on this thread and written on a thread of its own. Nothing here touches
// the document: no format, no undo step, no modified flag.
class DraftKeeper : public QObject {
    Q_OBJECT
public:
    // A pause this long after a change, and never longer than the second without a draft.
    static constexpr int pauseMilliseconds = 1000;
    static constexpr int longestMilliseconds = 5000;

    DraftKeeper(QTextEdit* editor, DraftFolder folder);
    // The last change is kept before the keeper goes, unless the book was discarded.
    ~DraftKeeper() override;

    // Takes the book back from the draft at `place` into the empty editor, through `gate`,
    // its caret where it was; from then on that draft is kept. False, and the draft set
    // aside where it is kept but not read again, when it cannot be read; `setAsideTo` then
    // tells where it lies. `file` is the file the book belonged to, if any.
    bool takeBack(std::unique_ptr<DraftPlace> place, TextGate& gate, QString* setAsideTo,
                  BookFileOfDraft* file);

    // The book now belongs to `file`: each draft from now on says so.
    void setFile(const BookFileOfDraft& file);

    // Takes the book and writes it at once, and waits until it is written: the session is
    // ending.
    void writeNow();
    // The book was closed as the player wanted: its draft goes, and no other is kept.
    void discard();

signals:
    // A draft could not be written; told once, though every later change tries again.
    void failed(const userfiles::WriteFault& fault);
    // Drafts stopped being written (false), or are written again after that (true).
    void keepingChanged(bool keeping);
    // A draft was tried, and written or not: after `failed` and `keepingChanged`.
    void tried(bool written);

private:
    void changed();
    void timeUp();
    void takeAndWrite(Qt::ConnectionType how = Qt::QueuedConnection);
    void startWriter(std::unique_ptr<DraftPlace> place);

    QTextEdit* m_editor;
    DraftFolder m_folder;
    MarkupLines* m_lines;
    QThread* m_thread = nullptr;
    DraftWriter* m_writer = nullptr;
    BookFileOfDraft m_file;
    QTimer m_timer;
    QElapsedTimer m_sinceChange;
    QElapsedTimer m_sinceWritten; // invalid while nothing waits to be written
    bool m_writing = false;       // a draft is on its way to the disk
    bool m_again = false;         // and the book changed meanwhile
    bool m_discarded = false;
    bool m_told = false;
    bool m_keeping = true; // the last draft was written
};

} // namespace recovery
