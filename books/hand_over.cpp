#include "books/hand_over.h"

#include "userfiles/program.h"
#include "userfiles/user_data.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace bookwindow {
namespace {

// What a later start says first, so that nothing else on the socket is taken for books.
constexpr quint32 greeting = 0x42756368; // "Buch"
// How long one wait for the running editor lasts before its lock is looked at again.
constexpr int sliceMilliseconds = 250;

// The running editor's lock at `path`: stale only when its process is gone, never by its
// age, since a busy editor still lives.
std::unique_ptr<QLockFile> editorLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

#if defined(Q_OS_WIN)
// The user `process` runs as, as the bytes of its security identifier; none where it cannot
// be read.
QByteArray userOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    QByteArray sid;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.constData());
        if (::IsValidSid(user->User.Sid))
            sid = QByteArray(static_cast<const char*>(user->User.Sid),
                             qsizetype(::GetLengthSid(user->User.Sid)));
    }
    ::CloseHandle(token);
    return sid;
}

// Whether the editor at the other end of `socket` runs as this player: any user may create a
// pipe of a given name first, and another's would receive this player's books.
bool servedByThisUser(const QLocalSocket& socket)
{
    ULONG server = 0;
    const auto pipe = reinterpret_cast<HANDLE>(socket.socketDescriptor());
    if (!::GetNamedPipeServerProcessId(pipe, &server))
        return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server);
    if (!process)
        return false;
    const QByteArray theirs = userOf(process);
    ::CloseHandle(process);
    return !theirs.isEmpty() && theirs == userOf(::GetCurrentProcess());
}
#endif

} // namespace

HandOver::HandOver()
    : m_name(defaultName()), m_lockPath(userfiles::userDataPath(userfiles::editorLock))
{
}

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

HandOver::Sent HandOver::send(const QStringList& books)
{
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << greeting << books;
    std::unique_ptr<QLockFile> lock = editorLock(m_lockPath);
    QLocalSocket socket;
    bool sent = false;
    QElapsedTimer waited;
    waited.start();
    bool waitingLong = false;
    std::unique_ptr<QMessageBox> note;
    for (;;) {
        if (!sent) {
            socket.connectToServer(m_name);
            if (socket.waitForConnected(sliceMilliseconds)) {
#if defined(Q_OS_WIN)
                // Another user's pipe: this start opens its books itself.
                if (!servedByThisUser(socket))
                    return Sent::Unknown;
#endif
                socket.write(message);
                sent = socket.waitForBytesWritten(sliceMilliseconds);
            }
        } else if (socket.waitForReadyRead(sliceMilliseconds)) {
            // Taken only when the editor says so.
            return socket.read(1) == "\x01" ? Sent::Taken : Sent::Unknown;
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
            sent = false;
            socket.abort();
            // Nobody answers: whether an editor lives is its lock's to say.
            if (lock->tryLock(0)) {
                m_alive = std::move(lock);
                return Sent::NoEditor;
            }
            if (lock->error() != QLockFile::LockFailedError)
                return Sent::Unknown;
            QThread::msleep(sliceMilliseconds / 5);
        }
        if (!waitingLong && waited.elapsed() >= quietMilliseconds) {
            waitingLong = true;
            emit stillWaiting();
            // Told where the player sees it: a start on the application's own thread.
            if (qobject_cast<QApplication*>(qApp) && QThread::currentThread() == qApp->thread()) {
                note = std::make_unique<QMessageBox>(
                    QMessageBox::Information, programName.toString(),
                    QStringLiteral("Der Bucheditor läuft schon, antwortet aber gerade nicht. Die "
                                   "Bücher werden ihm übergeben, sobald er antwortet."),
                    QMessageBox::Cancel);
                note->button(QMessageBox::Cancel)->setText(QStringLiteral("&Nicht warten"));
                note->setModal(false);
                note->show();
            }
        }
        if (note) {
            QCoreApplication::processEvents();
            if (!note->isVisible())
                return Sent::GivenUp;
        }
    }
}

bool HandOver::toRunningEditor(const QStringList& books)
{
    {
        // No editor lives: this start is the editor, before any later one can find none.
        std::unique_ptr<QLockFile> lock = editorLock(m_lockPath);
        if (lock->tryLock(0)) {
            m_alive = std::move(lock);
            listen();
            return false;
        }
        // The lock cannot be had at all (a full or read-only disk): nobody can tell whether
        // an editor runs, and no socket is taken from one.
        if (lock->error() != QLockFile::LockFailedError)
            return false;
    }
    switch (send(books)) {
    case Sent::Taken:
    case Sent::GivenUp:
        return true;
    case Sent::NoEditor:
        listen();
        return false;
    case Sent::Unknown:
        return false;
    }
    return false;
}

void HandOver::listen()
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // This start holds the lock: no editor lives, so a socket there was left by one that
        // was killed.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            // A later start then finds no editor, and opens its books itself.
            m_alive.reset();
            return;
        }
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
