#include "spelling/own_words.h"

#include "userfiles/private_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace spelling::ownwords {

QStringList read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

userfiles::WriteFault change(const QString& path, const QString& word, bool add)
{
    if (userfiles::WriteFault fault = userfiles::makeFolder(QFileInfo(path).absolutePath());
        fault.failed())
        return fault;
    // One editor at a time reads, changes and writes the list.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10'000);
    if (!lock.tryLock(2'000)) {
        // Held by another editor; otherwise the lock itself could not be written, and the
        // list cannot be either, for the reason a write of it gives.
        if (lock.error() == QLockFile::LockFailedError)
            return {userfiles::WriteCause::Locked, std::nullopt, path, QString()};
    }
    QStringList words = read(path);
    words.removeAll(word);
    if (add)
        words << word;
    QByteArray bytes;
    for (const QString& w : std::as_const(words))
        bytes += w.toUtf8() + '\n';
    return userfiles::writeWhole(path, bytes);
}

} // namespace spelling::ownwords
