#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;

namespace bookwindow {

// One editor for the player's books: a second start (a double-click on another book while the
// editor runs) hands its books to the editor that runs and ends, so that a book is open in
// one window only and the books opened last are written by one process. The two meet on a
// local socket of the player's own (in the user's runtime folder, or a pipe only the player
// may open); a socket left by an editor that was killed is taken over, and an editor that
// does not answer in time is not waited for: the second start then opens its books itself.
class HandOver : public QObject {
    Q_OBJECT
public:
    HandOver();
    ~HandOver() override;

    // Hands `books` (absolute paths; none for a window of its own) to the editor that runs
    // for this player: true when it took them, and this start is to end. Otherwise this
    // editor listens for the starts after it, where it can.
    [[nodiscard]] bool toRunningEditor(const QStringList& books);

    // Where editors meet; another name for the tests.
    [[nodiscard]] static QString defaultName();
    void setName(const QString& name) { m_name = name; }

signals:
    // A later start handed these books over.
    void handedOver(const QStringList& books);

private:
    [[nodiscard]] bool send(const QStringList& books) const;
    void listen();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace bookwindow
