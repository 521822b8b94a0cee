#include "spelling/own_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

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
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            *failure = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                           .arg(QDir::toNativeSeparators(folder));
            return false;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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
    QSaveFile save(path);
    QByteArray bytes;
    for (const QString& w : std::as_const(words))
        bytes += w.toUtf8() + '\n';
    if (!save.open(QIODevice::WriteOnly) || save.write(bytes) != bytes.size() || !save.commit()) {
        *failure = QStringLiteral("Die Wortliste %1 kann nicht geschrieben werden: %2")
                       .arg(QDir::toNativeSeparators(path), save.errorString());
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace spelling::ownwords
