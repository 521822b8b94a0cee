/*
 * Runs the system's mount command to put a tiny tmpfs over a folder, writes it full on request,
 * and unmounts it on destruction only if the mount succeeded.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

SmallDisk::SmallDisk(const QString& folder, int files) : m_folder(folder)
{
#if defined(Q_OS_LINUX)
    if (::geteuid() != 0 || !QDir().mkpath(folder))
        return;
    m_mounted =
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k,nr_inodes=%1").arg(files),
                           QStringLiteral("tmpfs"), folder}) == 0;
#else
    Q_UNUSED(files)
#endif
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder});
}

bool SmallDisk::fill() const
{
    QFile filler(m_folder + QStringLiteral("/voll"));
    // Unbuffered, so a full disk shows in the write itself. The filler needs a free inode: with
    // `files` at 1 the folder has taken it and this fails.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // What is left is less than a block; the disk's last bytes go one by one.
    while (filler.write("x", 1) == 1) {
    }
    return true;
}
