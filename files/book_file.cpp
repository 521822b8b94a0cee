#include "files/book_file.h"

#include "book/text_lines.h"
#include "files/file_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace files {
namespace {

// Tells this run's own bytes from another's: no secret to keep, so the fastest hash will do.
QByteArray digestOf(QByteArrayView bytes)
{
    return QByteArray::number(quint64(qHash(bytes, 0)), 16);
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

QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    const QString key = real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return key.toCaseFolded();
#else
    return key;
#endif
}

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return fileKey(a) == fileKey(b);
}

OpenedBook readBookFile(const QString& path, PageReader readPage)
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
    const Stamp before = stampOf(path);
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
    // The time as it was before the read: a change made while it was read is seen later.
    opened.stamp = before;
    opened.stamp.size = bytes.size();
    opened.stamp.digest = digestOf(bytes);
    std::optional<DecodedText> decoded = decodedText(bytes);
    if (!decoded) {
        opened.fault = OpenFault::NotText;
        return opened;
    }
    const QString text = std::exchange(decoded->text, {});
    opened.encoding = std::move(*decoded);
    const QString suffix = info.suffix().toLower();
    if (suffix == u"html" || suffix == u"htm") {
        opened.book = readPage(text);
        opened.imported = true;
        return opened;
    }
    WholeBook whole = readWholeBook(text, &opened.loose);
    opened.book = std::move(whole.book);
    // A ".buch" file is meant to hold a book, however it was written.
    opened.imported = !whole.markup && suffix != bookSuffix;
    return opened;
}

QByteArray bookFileBytes(const QStringList& lines)
{
    return book::crLfText(lines).toUtf8();
}

namespace {

// A save in steps, each of which the system may refuse; `failing` refuses one as the system
// would, for the tests.
struct Saving {
    const QString& target;
    const QByteArray& bytes;
    std::optional<SaveStep> failing;
    SavedBook& saved;

    // A step of a write in place is met only where no new file could be made beside the old,
    // and the old bytes are put back only after the new ones failed.
    [[nodiscard]] bool refused(SaveStep step) const
    {
        return failing == step ||
               (step == SaveStep::CreateBeside && failing >= SaveStep::CopyAside) ||
               (step == SaveStep::WriteInPlace && failing == SaveStep::RestoreInPlace);
    }

    // Writes `data` over the target itself: false unless every byte is on the disk. The
    // first reason found is kept.
    [[nodiscard]] bool inPlaceWhole(const QByteArray& data, SaveStep write, SaveStep sync)
    {
        const userfiles::Written written =
            userfiles::writeInPlace(target, data,
                                    refused(write)  ? std::optional(userfiles::WriteStep::Write)
                                    : refused(sync) ? std::optional(userfiles::WriteStep::Sync)
                                                    : std::nullopt);
        if (!written.fault.failed()) {
            saved.stamp.modified = written.modified;
            return true;
        }
        if (!saved.failure.failed())
            saved.failure = written.fault;
        return false;
    }

    // Fails as `file` says, unless a reason was found before.
    bool fail(const QFileDevice& file, qint64 needed)
    {
        saved.fault = SaveFault::Failed;
        if (!saved.failure.failed())
            saved.failure = userfiles::faultOf(file, userfiles::WriteStep::Write, needed);
        return false;
    }

    // Beside the old file, then in its place. False when no file can be made beside it.
    [[nodiscard]] bool besideAndRename(bool& noRoomBeside)
    {
        std::optional<userfiles::WriteStep> failingStep;
        if (refused(SaveStep::CreateBeside))
            failingStep = userfiles::WriteStep::Create;
        else if (refused(SaveStep::WriteBeside))
            failingStep = userfiles::WriteStep::Write;
        else if (refused(SaveStep::SyncBeside))
            failingStep = userfiles::WriteStep::Sync;
        else if (refused(SaveStep::Replace))
            failingStep = userfiles::WriteStep::Replace;
        const userfiles::Written written =
            userfiles::writeWholeFile(target, bytes, {}, failingStep);
        if (written.fault.failed()) {
            noRoomBeside = written.fault.step == userfiles::WriteStep::Create;
            saved.fault = SaveFault::Failed;
            saved.failure = written.fault;
            return false;
        }
        // Taken from the file as written: a change that another program makes after the
        // rename is then seen as one.
        saved.stamp.modified = written.modified;
        return true;
    }

    // Straight into the file, for a folder that takes no new file: its old bytes are kept in
    // a copy, and put back if the new ones cannot all be written.
    [[nodiscard]] bool inPlace(const QString& asideFolder)
    {
        QFile file(target);
        if (!file.open(QIODevice::ReadOnly))
            return fail(file, bytes.size());
        const QByteArray old = file.readAll();
        if (file.error() != QFile::NoError)
            return fail(file, bytes.size());
        file.close();

        QDir().mkpath(asideFolder);
        const QString aside = QDir(asideFolder)
                                  .filePath(QStringLiteral("%1-%2")
                                                .arg(QDateTime::currentMSecsSinceEpoch())
                                                .arg(QFileInfo(target).fileName()));
        const userfiles::Written copy = userfiles::writeWholeFile(
            aside, old, {},
            refused(SaveStep::CopyAside) ? std::optional(userfiles::WriteStep::Write)
                                         : std::nullopt);
        if (copy.fault.failed()) {
            saved.fault = SaveFault::Failed;
            saved.failure = copy.fault;
            saved.noCopyAside = true;
            return false;
        }

        if (inPlaceWhole(bytes, SaveStep::WriteInPlace, SaveStep::SyncInPlace)) {
            QFile::remove(aside);
            return true;
        }
        saved.fault = SaveFault::Failed;
        // The old bytes fit where they were: the new ones freed that room.
        if (!refused(SaveStep::RestoreInPlace) &&
            inPlaceWhole(old, SaveStep::RestoreInPlace, SaveStep::RestoreInPlace)) {
            QFile::remove(aside);
        } else {
            saved.copyAside = aside;
        }
        return false;
    }
};

} // namespace

SavedBook writeBookFile(const QString& path, const QByteArray& bytes, const QString& asideFolder,
                        std::optional<SaveStep> failing)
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
    Saving saving{target, bytes, failing, saved};
    bool noRoomBeside = false;
    if (!saving.besideAndRename(noRoomBeside)) {
        if (!noRoomBeside)
            return saved;
        if (!existed || !targetInfo.isWritable()) {
            saved.fault = SaveFault::Failed;
            return saved;
        }
        saved.fault = SaveFault::None;
        saved.failure = {};
        if (!saving.inPlace(asideFolder))
            return saved;
    }
    if (existed)
        QFile::setPermissions(target, permissions);
    saved.stamp.exists = true;
    saved.stamp.size = bytes.size();
    saved.stamp.digest = digestOf(bytes);
    return saved;
}

} // namespace files
