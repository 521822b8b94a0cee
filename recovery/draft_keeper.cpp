#include "recovery/draft_keeper.h"

#include "recovery/draft_file.h"
#include "recovery/draft_writer.h"
#include "surface/kept_nowhere.h"
#include "surface/markup_lines.h"
#include "surface/text_gate.h"

#include <QFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

namespace recovery {

DraftKeeper::DraftKeeper(QTextEdit* editor, DraftFolder folder)
    : m_editor(editor), m_folder(std::move(folder)), m_lines(&MarkupLines::of(editor->document()))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DraftKeeper::timeUp);
    connect(editor->document(), &QTextDocument::contentsChange, this, &DraftKeeper::changed);
}

DraftKeeper::~DraftKeeper()
{
    if (!m_discarded && m_sinceWritten.isValid())
        writeNow();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void DraftKeeper::startWriter(std::unique_ptr<DraftPlace> place)
{
    if (m_thread)
        return;
    // Made only once there is something to keep, so a start-up costs no thread.
    m_thread = new QThread(this);
    m_writer = new DraftWriter(m_folder, std::move(place));
    m_writer->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &DraftWriter::written, this, [this](const userfiles::WriteFault& failure) {
        m_writing = false;
        if (failure.failed() && !m_told) {
            m_told = true;
            emit failed(failure);
        }
        // Written again: a later failure is news again.
        if (!failure.failed())
            m_told = false;
        if (const bool keeping = !failure.failed(); keeping != m_keeping) {
            m_keeping = keeping;
            emit keepingChanged(keeping);
        }
        emit tried(!failure.failed());
        if (std::exchange(m_again, false))
            takeAndWrite();
    });
    m_thread->start(QThread::LowPriority);
}

bool DraftKeeper::takeBack(std::unique_ptr<DraftPlace> place, TextGate& gate, QString* setAsideTo,
                           BookFileOfDraft* fileOfBook)
{
    QFile file(place->path());
    std::optional<Draft> draft;
    if (file.open(QIODevice::ReadOnly) && file.size() <= maxDraftBytes)
        draft = readDraft(file.readAll());
    file.close();
    // A draft longer than a book may grow is no draft the editor wrote.
    // Nothing is told of a draft that does not fit: it is set aside, and the caller says so.
    const bool taken = draft && fits(gate.insert(draft->book));
    if (!taken) {
        *setAsideTo = m_folder.setAside(*place);
        if (setAsideTo->isEmpty())
            *setAsideTo = place->path();
        return false;
    }
    QTextDocument* document = m_editor->document();
    // The book as it was when it was last kept: nothing to undo before it, and kept nowhere
    // else, whatever is undone after it.
    document->clearUndoRedoStacks();
    markKeptNowhere(*document);
    QTextCursor caret(document);
    caret.setPosition(std::clamp(draft->caret, 0, document->characterCount() - 1));
    m_editor->setTextCursor(caret);
    m_editor->ensureCursorVisible();
    m_file = draft->file;
    *fileOfBook = draft->file;
    // Taking it back was no change to keep; the draft holds the book already.
    m_timer.stop();
    m_sinceWritten.invalidate();
    startWriter(std::move(place));
    return true;
}

void DraftKeeper::setFile(const BookFileOfDraft& file)
{
    if (file == m_file)
        return;
    m_file = file;
    // The next draft says so, soon, even without a change to the text.
    changed();
}

void DraftKeeper::changed()
{
    if (m_discarded)
        return;
    m_sinceChange.start();
    if (!m_sinceWritten.isValid())
        m_sinceWritten.start();
    // Started once for a run of changes, not again for each key.
    if (!m_timer.isActive())
        m_timer.start(pauseMilliseconds);
}

void DraftKeeper::timeUp()
{
    const qint64 paused = m_sinceChange.elapsed();
    const qint64 waiting = m_sinceWritten.isValid() ? m_sinceWritten.elapsed() : 0;
    if (paused < pauseMilliseconds && waiting < longestMilliseconds) {
        m_timer.start(int(std::min(pauseMilliseconds - paused, longestMilliseconds - waiting)));
        return;
    }
    takeAndWrite();
}

void DraftKeeper::takeAndWrite(Qt::ConnectionType how)
{
    if (m_discarded)
        return;
    startWriter(nullptr);
    if (m_writing && how != Qt::BlockingQueuedConnection) {
        m_again = true;
        return;
    }
    m_sinceWritten.invalidate();
    m_writing = how != Qt::BlockingQueuedConnection;
    QMetaObject::invokeMethod(
        m_writer,
        [writer = m_writer, lines = m_lines->lines(), caret = m_editor->textCursor().position(),
         file = m_file] { writer->write(lines, caret, file); },
        how);
}

void DraftKeeper::writeNow()
{
    m_timer.stop();
    takeAndWrite(Qt::BlockingQueuedConnection);
}

void DraftKeeper::discard()
{
    m_discarded = true;
    m_timer.stop();
    // Waited for: the window goes next, and with it the writer's thread.
    if (m_writer)
        QMetaObject::invokeMethod(
            m_writer, [writer = m_writer] { writer->remove(); }, Qt::BlockingQueuedConnection);
}

} // namespace recovery
