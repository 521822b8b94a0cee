#include "recovery/draft_folder.h"

#include "userfiles/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>

namespace recovery {

namespace {

const QString draftPrefix = QStringLiteral("draft-");
const QString draftSuffix = QStringLiteral(".txt");
const QString lockSuffix = QStringLiteral(".lock");
const QString asidePrefix = QStringLiteral("unlesbar-");

QString lockPathOf(const QString& draft)
{
    return draft.chopped(draftSuffix.size()) + lockSuffix;
}

// A lock of another draft's editor, or one that editor left behind when it ended.
std::unique_ptr<QLockFile> tryLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // A running editor holds its lock for hours: only an editor that has ended gives it up,
    // never the lock's age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

DraftPlace::DraftPlace(QString draft, std::unique_ptr<QLockFile> lock)
    : m_path(std::move(draft)), m_lock(std::move(lock))
{
}

DraftPlace::~DraftPlace() = default;

void DraftPlace::remove()
{
    QFile::remove(m_path);
    if (m_lock)
        m_lock->unlock();
}

DraftFolder::DraftFolder(QString path) : m_path(std::move(path)) {}

std::unique_ptr<DraftPlace> DraftFolder::newPlace(userfiles::WriteFault* error) const
{
    if (*error = userfiles::makeFolder(m_path); error->failed())
        return nullptr;
    const QDir folder(m_path);
    const QString name =
        draftPrefix +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) +
        QString::number(QRandomGenerator::global()->generate(), 16) + draftSuffix;
    const QString draft = folder.filePath(name);
    auto lock = tryLock(lockPathOf(draft));
    if (!lock) {
        *error = {userfiles::lastErrorCause(m_path, 1), userfiles::WriteStep::Create, draft,
                  QStringLiteral("In den Ordner %1 kann nicht geschrieben werden.")
                      .arg(QDir::toNativeSeparators(m_path))};
        return nullptr;
    }
    return std::make_unique<DraftPlace>(draft, std::move(lock));
}

std::vector<std::unique_ptr<DraftPlace>> DraftFolder::claimOrphans() const
{
    std::vector<std::unique_ptr<DraftPlace>> orphans;
    const QDir folder(m_path);
    if (!folder.exists())
        return orphans;
    // The names begin with the time they were made: oldest first.
    const QStringList drafts =
        folder.entryList({draftPrefix + u'*' + draftSuffix}, QDir::Files, QDir::Name);
    for (const QString& name : drafts) {
        const QString draft = folder.filePath(name);
        if (auto lock = tryLock(lockPathOf(draft)))
            orphans.push_back(std::make_unique<DraftPlace>(draft, std::move(lock)));
    }
    // Locks of editors that ended before they kept a draft.
    for (const QString& name :
         folder.entryList({draftPrefix + u'*' + lockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString lockPath = folder.filePath(name);
        if (QFile::exists(lockPath.chopped(lockSuffix.size()) + draftSuffix))
            continue;
        if (auto lock = tryLock(lockPath))
            lock->unlock();
    }
    return orphans;
}

QString DraftFolder::setAside(DraftPlace& place) const
{
    const QFileInfo draft(place.path());
    const QString aside =
        draft.dir().filePath(asidePrefix + draft.fileName().mid(draftPrefix.size()));
    if (!QFile::rename(place.path(), aside))
        return {};
    place.remove(); // the lock alone: the draft has moved
    return aside;
}

} // namespace recovery
