#include "books/hand_over.h"

#include "userfiles/program.h"
#include "userfiles/user_data.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace bookwindow {
namespace {

// What a later start says first, so that nothing else on the socket is taken for books.
constexpr quint32 greeting = 0x42756368; // "Buch"
// How long a later start waits for the running editor to take its books.
constexpr int answerMilliseconds = 3000;

} // namespace

HandOver::HandOver() : m_name(defaultName()) {}

HandOver::~HandOver() = default;

QString HandOver::defaultName()
{
#if defined(Q_OS_WIN)
    // Pipes have one space for all users: the name is the player's, and only the player may
    // open it.
    const QByteArray user = QDir::homePath().toUtf8();
    return QStringLiteral("%1-%2").arg(
        programFileName,
        QString::fromLatin1(
            QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16)));
#else
    // The runtime folder is the player's alone.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(programFileName.toString() + QStringLiteral(".socket"));
#endif
}

bool HandOver::send(const QStringList& books) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(answerMilliseconds))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << greeting << books;
    socket.write(message);
    if (!socket.waitForBytesWritten(answerMilliseconds))
        return false;
    // Taken only when the editor says so: one that hangs or is ending does not answer.
    return socket.waitForReadyRead(answerMilliseconds) && socket.read(1) == "\x01";
}

bool HandOver::toRunningEditor(const QStringList& books)
{
    // Two starts at once: the first to hold the lock listens, the other hands over to it.
    QLockFile lock(userfiles::userDataPath(userfiles::startLock));
    lock.setStaleLockTime(answerMilliseconds * 2);
    const bool locked = lock.tryLock(answerMilliseconds * 2);
    if (send(books))
        return true;
    if (locked)
        listen();
    return false;
}

void HandOver::listen()
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // Left by an editor that was killed, or that answered nothing: nobody listens there.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name))
            return; // a start after this one then opens its books itself
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                QDataStream in(socket);
                in.startTransaction();
                quint32 hello = 0;
                QStringList books;
                in >> hello >> books;
                if (!in.commitTransaction())
                    return; // more to come
                if (hello != greeting) {
                    socket->abort();
                    return;
                }
                socket->write("\x01");
                socket->flush();
                emit handedOver(books);
            });
        }
    });
    m_server = std::move(server);
}

} // namespace bookwindow
