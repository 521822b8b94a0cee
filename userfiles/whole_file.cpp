#include "userfiles/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

namespace userfiles {
namespace {

// The cause the system's last error names, if it names one.
WriteCause causeOfLastError()
{
#if defined(Q_OS_WIN)
    switch (::GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_NOT_ENOUGH_QUOTA:
        return WriteCause::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return WriteCause::NoRight;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return WriteCause::Locked;
    default:
        break;
    }
#endif
    switch (errno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return WriteCause::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteCause::NoRight;
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EBUSY:
        return WriteCause::Locked;
    default:
        return WriteCause::Other;
    }
}

// Sends what was written to `file` down to the disk, so that an error the disk reports only
// then (a full network folder, a quota) is seen before the old file is given up.
bool syncToDisk(QFileDevice& file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

// A step refused for a test fails as a full disk would.
WriteFault refusedStep(const QFileDevice& file, WriteStep step)
{
    return {WriteCause::DiskFull, step, file.fileName(), QString()};
}

// Writes all of `bytes` into the open, unbuffered `file` and syncs it: a fault unless every
// byte is on the disk.
WriteFault writeAllAndSync(QFileDevice& file, QByteArrayView bytes,
                           std::optional<WriteStep> failing)
{
    if (failing == WriteStep::Write)
        return refusedStep(file, WriteStep::Write);
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError)
        return faultOf(file, WriteStep::Write, bytes.size());
    if (failing == WriteStep::Sync)
        return refusedStep(file, WriteStep::Sync);
    if (!syncToDisk(file))
        return faultOf(file, WriteStep::Sync, bytes.size());
    // The disk holds as much as it was given.
    if (file.size() != bytes.size())
        return {WriteCause::DiskFull, WriteStep::Sync, file.fileName(), file.errorString()};
    return {};
}

} // namespace

WriteCause lastErrorCause(const QString& folder, qint64 needed)
{
    const WriteCause cause = causeOfLastError();
    if (cause != WriteCause::Other)
        return cause;
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() < needed ? WriteCause::DiskFull : cause;
}

WriteFault faultOf(const QFileDevice& file, WriteStep step, qint64 needed)
{
    const QString path = file.fileName();
    const WriteCause cause = lastErrorCause(QFileInfo(path).absolutePath(), needed);
    return {cause, step, path, file.errorString()};
}

Written writeWholeFile(const QString& path, QByteArrayView bytes,
                       QFileDevice::Permissions permissions, std::optional<WriteStep> failing)
{
    Written written;
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once and its error is seen, where a buffered
    // one fails only in the commit's flush, whose error QSaveFile does not report.
    if (failing == WriteStep::Create) {
        written.fault = refusedStep(file, WriteStep::Create);
        return written;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        written.fault = faultOf(file, WriteStep::Create, bytes.size());
        return written;
    }
    if (WriteFault fault = writeAllAndSync(file, bytes, failing); fault.failed()) {
        file.cancelWriting();
        written.fault = std::move(fault);
        return written;
    }
    if (!existed && permissions)
        file.setPermissions(permissions);
    written.modified = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    if (failing == WriteStep::Replace) {
        file.cancelWriting();
        written.fault = refusedStep(file, WriteStep::Replace);
        return written;
    }
    if (!file.commit())
        written.fault = faultOf(file, WriteStep::Replace, bytes.size());
    return written;
}

Written writeInPlace(const QString& path, QByteArrayView bytes, std::optional<WriteStep> failing)
{
    Written written;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        written.fault = faultOf(file, WriteStep::Create, bytes.size());
        return written;
    }
    written.fault = writeAllAndSync(file, bytes, failing);
    written.modified = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    return written;
}

} // namespace userfiles
