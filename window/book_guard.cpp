/*
 * Stands between the book and its loss when the window closes or the desktop session ends, and
 * brings a kept draft back into the editor. The session handler leaves its result in two flags for
 * the close that follows: m_discardAgreed spares a second question, and m_sessionEnds lets the
 * window close with the draft still in place. Without a draft keeper the draft steps are skipped.
 */
#include "window/book_guard.h"

#include "recovery/draft_folder.h"
#include "recovery/draft_keeper.h"
#include "window/notice.h"
#include "window/user_data.h"

#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QTextDocument>
#include <QTextEdit>

namespace bookwindow {

BookGuard::BookGuard(QWidget* window, QTextEdit* editor, TextGate& gate, Notice* notice,
                     bool keepsDrafts)
    : m_window(window), m_editor(editor), m_gate(gate), m_notice(notice)
{
    if (keepsDrafts) {
        m_draft = std::make_unique<recovery::DraftKeeper>(
            editor, recovery::DraftFolder(userDataPath(u"drafts")));
        connect(m_draft.get(), &recovery::DraftKeeper::failed, this,
                [this](const QString& failure) {
                    m_notice->tell(
                        QStringLiteral("Das Buch kann nicht für eine Wiederherstellung gesichert "
                                       "werden. %1 Es wird weiter versucht; bis dahin schützt "
                                       "nur ein Export vor Verlust.")
                            .arg(failure));
                });
        connect(m_draft.get(), &recovery::DraftKeeper::keepingChanged, this,
                &BookGuard::keepingDrafts);
    }
    // A desktop that logs out asks first; the window closes afterwards without asking again.
    // One that allows no question finds the book kept for the next start.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction()) {
            // mayClose tests this before anything else, and so leaves alone the draft written
            // next.
            m_sessionEnds = true;
            if (m_draft)
                m_draft->writeNow();
            return;
        }
        m_discardAgreed = mayDiscardBook();
        // Releasing ends this program's turn to talk to the user, so it has to follow the
        // question.
        manager.release();
        if (!m_discardAgreed)
            manager.cancel();
    });
}

BookGuard::~BookGuard()
{
    // The keeper's signals lead into this object, so it goes first, while the other members still
    // exist.
    m_draft.reset();
}

bool BookGuard::mayDiscardBook()
{
    const QTextDocument* book = m_editor->document();
    if (m_discardAgreed || book->isEmpty() || !book->isModified())
        return true;
    QMessageBox question(QMessageBox::Question, m_window->windowTitle(),
                         QStringLiteral("Das Buch wurde seit dem letzten Export geändert."),
                         QMessageBox::Yes | QMessageBox::Cancel, m_window);
    question.setInformativeText(
        QStringLiteral("Beim Beenden geht der Text verloren. Trotzdem beenden?"));
    // Enter keeps the book, and so does Escape, since only Yes returns true.
    question.setDefaultButton(QMessageBox::Cancel);
    return question.exec() == QMessageBox::Yes;
}

bool BookGuard::mayClose()
{
    if (m_sessionEnds)
        return true;
    if (!mayDiscardBook())
        return false;
    // Reached only once the loss is agreed or there is nothing to ask about, so a refused close
    // keeps its draft.
    if (m_draft)
        m_draft->discard();
    return true;
}

// Returns true only when the keeper has taken the draft back. Without a keeper it returns false
// and tells the user nothing; a failed attempt is told with the path the keeper put in setAside.
bool BookGuard::takeBack(std::unique_ptr<recovery::DraftPlace> draft)
{
    if (!m_draft)
        return false;
    QString setAside;
    if (m_draft->takeBack(std::move(draft), m_gate, &setAside)) {
        m_notice->tell(
            QStringLiteral("Das Buch wurde nach einem unerwarteten Ende wiederhergestellt."));
        return true;
    }
    m_notice->tell(QStringLiteral("Ein Entwurf aus einer früheren Sitzung kann nicht "
                                  "gelesen werden. Er wurde nicht gelöscht: %1")
                       .arg(QDir::toNativeSeparators(setAside)));
    return false;
}

} // namespace bookwindow
