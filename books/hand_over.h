#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;

namespace bookwindow {

// One editor for the player's books: a second start (a double-click on another book while the
// editor runs) hands its books to the editor that runs and ends, so that a book is open in
// one window only and the books opened last are written by one process. The two meet on a
// local socket of the player's own (in the user's runtime folder, or a pipe only the player
// may open). Whether an editor runs is told by its lock, which it holds while it lives: a
// start that finds the lock held waits for that editor, however busy, and says so after a
// moment; only a start that takes the lock (no editor lives, or the last one was killed)
// listens, takes over a socket left behind, and opens its books itself.
class HandOver : public QObject {
    Q_OBJECT
public:
    HandOver();
    ~HandOver() override;

    // Hands `books` (absolute paths; none for a window of its own) to the editor that runs
    // for this player: true when it took them (or the player gave up waiting for it), and
    // this start is to end. Otherwise this is the editor, and listens for the starts after
    // it where it can.
    [[nodiscard]] bool toRunningEditor(const QStringList& books);

    // Where editors meet, and the lock the running one holds; others for the tests.
    [[nodiscard]] static QString defaultName();
    void setName(const QString& name, const QString& lock)
    {
        m_name = name;
        m_lockPath = lock;
    }

    // How long a start waits for a busy editor before it tells the player so.
    static constexpr int quietMilliseconds = 2000;

signals:
    // A later start handed these books over.
    void handedOver(const QStringList& books);
    // This start has waited `quietMilliseconds` for a busy editor, and waits on; from the
    // thread the start runs on.
    void stillWaiting();

private:
    enum class Sent { Taken, NoEditor, Unknown, GivenUp };
    [[nodiscard]] Sent send(const QStringList& books);
    void listen();

    QString m_name;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_alive; // held while this is the running editor
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace bookwindow
