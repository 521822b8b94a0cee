#include "spelling/own_words.h"

#include "userfiles/private_file.h"

#include <QDir>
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

bool change(const QString& path, const QString& word, bool add, QString* failure)
{
    if (!userfiles::makeFolder(QFileInfo(path).absolutePath(), failure))
        return false;
    // One editor at a time reads, changes and writes the list.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10'000);
    if (!lock.tryLock(2'000)) {
        *failure =
            QStringLiteral("Die Wortliste %1 ist gesperrt.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QStringList words = read(path);
    words.removeAll(word);
    if (add)
        words << word;
    QByteArray bytes;
    for (const QString& w : std::as_const(words))
        bytes += w.toUtf8() + '\n';
    QString reason;
    if (!userfiles::writeWhole(path, bytes, &reason)) {
        *failure = QStringLiteral("Die Wortliste %1 kann nicht geschrieben werden: %2")
                       .arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

} // namespace spelling::ownwords
