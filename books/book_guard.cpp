/*
 * Asks the player before a close or a logout would drop changes, and decides what becomes of the
 * draft. A close goes through mayClose, which asks by way of mayDiscardBook and then discards the
 * draft. A logout comes in as a commitDataRequest and either asks the same question or, where none
 * is allowed, writes the draft and lets the close pass. Two flags carry the outcome of the logout
 * to the close that follows it.
 */
#include "books/book_guard.h"

#include "bars/notice.h"
#include "bars/refusals.h"
#include "books/book_file.h"
#include "recovery/draft_folder.h"
#include "recovery/draft_keeper.h"
#include "userfiles/user_data.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QTextDocument>
#include <QTextEdit>

namespace bookwindow {

BookGuard::BookGuard(QWidget* window, QTextEdit* editor, TextGate& gate, Notice* notice,
                     BookFile* file, bool keepsDrafts)
    : m_window(window), m_editor(editor), m_gate(gate), m_notice(notice), m_file(file)
{
    // Without this m_draft stays null, so later uses test it first.
    if (keepsDrafts) {
        m_draft = std::make_unique<recovery::DraftKeeper>(
            editor, recovery::DraftFolder(userfiles::userDataPath(userfiles::draftsFolder)));
        connect(m_draft.get(), &recovery::DraftKeeper::failed, this,
                [this](const userfiles::WriteFault& failure) {
                    m_notice->tell(draftFailureText(failure));
                });
        connect(m_draft.get(), &recovery::DraftKeeper::keepingChanged, this,
                &BookGuard::keepingDrafts);
        // The draft records its book's file with size and time, which takeBack later hands to
        // BookFile to compare with the disk.
        connect(file, &BookFile::fileChanged, this,
                [this](const QString& path, const files::Stamp& stamp) {
                    m_draft->setFile({path, stamp.size, stamp.modified});
                });
    }
    // A desktop that logs out asks first; the window closes afterwards without asking again.
    // One that allows no question finds the book kept for the next start.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction()) {
            m_sessionEnds = true;
            // Written at once, since the process may be ended soon after this handler returns.
            if (m_draft)
                m_draft->writeNow();
            return;
        }
        // Asked before the release, which gives back the permission to interact that
        // allowsInteraction obtained.
        const bool mayGo = mayLogOut();
        manager.release();
        if (!mayGo)
            manager.cancel();
    });
}

bool BookGuard::mayLogOut()
{
    // An agreement still in force answers this at once, so a repeated logout request brings no
    // second question.
    m_discardAgreed = mayDiscardBook();
    if (m_discardAgreed)
        expireAgreement();
    return m_discardAgreed;
}

void BookGuard::expireAgreement()
{
    // The agreement holds for the logout that asked it. Another program may cancel that
    // logout, and Qt does not say so; the player's next key or click, or a change to the
    // book, shows that the session went on, and the next close asks again.
    auto* watcher = new AgreementWatcher(m_editor->document()->revision(), this);
    // Installed on the application, so a key or click in another window of this process counts
    // too.
    qApp->installEventFilter(watcher);
}

bool BookGuard::AgreementWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* guard = static_cast<BookGuard*>(parent());
    // The revision is compared on whatever event comes next: agreed at revision 41, an edit makes
    // it 42, and even a timer or paint event then ends the agreement.
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
        guard->m_editor->document()->revision() != m_revision) {
        guard->m_discardAgreed = false;
        qApp->removeEventFilter(this);
        // Deleted later because this function is still running on the watcher, and the base call
        // below needs it.
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

BookGuard::~BookGuard()
{
    m_draft.reset();
}

bool BookGuard::mayDiscardBook()
{
    // A save in flight either kept the book or says why not, first.
    m_file->waitForSave();
    const QTextDocument* book = m_editor->document();
    const bool named = m_file->hasFile();
    // A named book that was emptied still asks, since its file holds the old text; without a file,
    // an empty book has nothing to lose.
    if (m_discardAgreed || !book->isModified() || (!named && book->isEmpty()))
        return true;
    QMessageBox question(QMessageBox::Question, m_window->windowTitle(),
                         named ? QStringLiteral("Das Buch „%1“ wurde seit dem letzten Speichern "
                                                "geändert.")
                                     .arg(m_file->name())
                         : m_file->wasExported()
                             ? QStringLiteral("Das Buch wurde seit dem letzten Export geändert.")
                             : QStringLiteral("Das Buch wurde weder gespeichert noch exportiert."),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    question.setInformativeText(
        named ? QStringLiteral("Sollen die Änderungen gespeichert werden?")
              : QStringLiteral("Beim Beenden geht der Text verloren, wenn er nicht gespeichert "
                               "wird."));
    question.button(QMessageBox::Save)
        ->setText(named ? QStringLiteral("&Speichern") : QStringLiteral("&Speichern unter..."));
    question.button(QMessageBox::Discard)->setText(QStringLiteral("&Nicht speichern"));
    question.button(QMessageBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    question.setDefaultButton(QMessageBox::Save);
    // Escape thus ends in the default branch below, and the window stays open.
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Save:
        // One that fails or is cancelled keeps the window open.
        return m_file->save(true);
    // The book stays marked as modified, so only m_discardAgreed keeps a later call from asking
    // again.
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool BookGuard::mayClose()
{
    // Returns ahead of the discard below, so the draft written for the next start survives.
    if (m_sessionEnds)
        return true;
    if (!mayDiscardBook())
        return false;
    // Reached only once the book may go; after a cancel the draft stays.
    if (m_draft)
        m_draft->discard();
    return true;
}

bool BookGuard::takeBack(std::unique_ptr<recovery::DraftPlace> draft)
{
    if (!m_draft)
        return false;
    QString setAside;
    recovery::BookFileOfDraft file;
    // On success the keeper fills in the book's file, on failure what the message about the
    // unreadable draft needs.
    if (m_draft->takeBack(std::move(draft), m_gate, &setAside, &file)) {
        m_notice->tell(
            QStringLiteral("Das Buch wurde nach einem unerwarteten Ende wiederhergestellt."));
        // An empty path means the book had no file, and it stays without one.
        if (!file.path.isEmpty())
            m_file->takeBackFrom(file.path, {true, file.size, file.modified, {}});
        return true;
    }
    m_notice->tell(unreadableDraftText(setAside));
    return false;
}

} // namespace bookwindow
