#include "files/book_file.h"

#include "book/markup.h"
#include "files/file_text.h"
#include "surface/html_paste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace files {
namespace {

// Tells this run's own bytes from another's: no secret to keep, so the fastest hash will do.
QByteArray digestOf(QByteArrayView bytes)
{
    return QByteArray::number(quint64(qHash(bytes, 0)), 16);
}

// The text without its last line end: a file's last line is ended, not followed by an empty
// one.
QStringView withoutLastLineEnd(QStringView text)
{
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.endsWith(u'\r')) // CR CR LF, as a bridge from Windows writes it
        text.chop(1);
    return text;
}

} // namespace

Stamp stampOf(const QString& path)
{
    const QFileInfo info(path);
    Stamp stamp;
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified().toMSecsSinceEpoch();
    }
    return stamp;
}

bool changedSince(const QString& path, Stamp& known)
{
    const Stamp now = stampOf(path);
    if (now.exists != known.exists)
        return true;
    if (!now.exists || (now.size == known.size && now.modified == known.modified))
        return false;
    QFile file(path);
    if (known.digest.isEmpty() || now.size != known.size || !file.open(QIODevice::ReadOnly))
        return true;
    if (digestOf(file.readAll()) != known.digest)
        return true;
    known.modified = now.modified;
    return false;
}

OpenedBook readBookFile(const QString& path)
{
    OpenedBook opened;
    const QFileInfo info(path);
    if (!info.exists()) {
        opened.fault = OpenFault::Missing;
        return opened;
    }
    if (info.isDir()) {
        opened.fault = OpenFault::Folder;
        return opened;
    }
    // Its size tells before it is read.
    if (info.size() > maxBookFileBytes) {
        opened.fault = OpenFault::TooLarge;
        return opened;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.fault = OpenFault::Unreadable;
        opened.reason = file.errorString();
        return opened;
    }
    // A device or a file still growing may say nothing of its size.
    const QByteArray bytes = file.read(maxBookFileBytes + 1);
    if (bytes.size() > maxBookFileBytes) {
        opened.fault = OpenFault::TooLarge;
        return opened;
    }
    if (file.error() != QFile::NoError) {
        opened.fault = OpenFault::Unreadable;
        opened.reason = file.errorString();
        return opened;
    }
    opened.stamp = stampOf(path);
    opened.stamp.digest = digestOf(bytes);
    const std::optional<QString> text = decodedText(bytes);
    if (!text) {
        opened.fault = OpenFault::NotText;
        return opened;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == u"html" || suffix == u"htm") {
        opened.book = pastedFromHtml(*text);
        return opened;
    }
    const QStringView lines = withoutLastLineEnd(*text);
    if (auto markup = pastedFromMarkup(lines, &opened.loose)) {
        opened.book = std::move(*markup);
        readAsWholeBook(opened.book);
    } else
        opened.book = pastedFromPlainText(lines);
    return opened;
}

QByteArray bookFileBytes(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + book::markup::lineEnd.size();
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += book::markup::lineEnd;
    }
    return text.toUtf8();
}

namespace {

// Writes straight into the file, for a folder that takes no new file: its old bytes are kept
// in a copy until the new ones are on the disk.
bool writeInPlace(const QString& target, const QByteArray& bytes, const QString& asideFolder,
                  SavedBook& saved)
{
    QDir().mkpath(asideFolder);
    const QString aside = QDir(asideFolder)
                              .filePath(QStringLiteral("%1-%2")
                                            .arg(QDateTime::currentMSecsSinceEpoch())
                                            .arg(QFileInfo(target).fileName()));
    if (!QFile::copy(target, aside)) {
        saved.reason = QStringLiteral("Keine Sicherheitskopie möglich in %1")
                           .arg(QDir::toNativeSeparators(asideFolder));
        return false;
    }
    QFile file(target);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   file.write(bytes) == bytes.size() && file.flush();
#if defined(Q_OS_UNIX)
    written = written && ::fsync(file.handle()) == 0;
#endif
    if (!written) {
        saved.reason = file.errorString();
        saved.copyAside = aside;
        return false;
    }
    file.close();
    QFile::remove(aside);
    return true;
}

} // namespace

SavedBook writeBookFile(const QString& path, const QByteArray& bytes, const QString& asideFolder)
{
    SavedBook saved;
    const QFileInfo info(path);
    // A link stays a link: the book goes where it points.
    const QString target = !info.isSymLink() ? path
                           : info.exists()   ? info.canonicalFilePath()
                                             : info.symLinkTarget();
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir()) {
        saved.fault = SaveFault::Folder;
        return saved;
    }
    const bool existed = targetInfo.exists();
    const QFile::Permissions permissions =
        existed ? targetInfo.permissions() : QFile::Permissions();
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly)) {
        if (file.write(bytes) != bytes.size() || !file.commit()) {
            saved.fault = SaveFault::Failed;
            saved.reason = file.errorString();
            return saved;
        }
    } else if (!existed || !targetInfo.isWritable() ||
               !writeInPlace(target, bytes, asideFolder, saved)) {
        saved.fault = SaveFault::Failed;
        if (saved.reason.isEmpty())
            saved.reason = file.errorString();
        return saved;
    }
    if (existed)
        QFile::setPermissions(target, permissions);
    saved.stamp = stampOf(path);
    saved.stamp.digest = digestOf(bytes);
    return saved;
}

} // namespace files
