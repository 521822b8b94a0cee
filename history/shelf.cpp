/*
 * Stores each state of a book as a pair of files, markup and JSON index, under one id made from
 * the UTC time. No list stays in memory: keeping and moving read the folder anew through list, and
 * one recursive lock covers them from that reading to the last write. A save calls keepBeforeSave
 * while the file still has its old bytes, then keepAfterSave, which brings over an earlier shelf
 * if there is one and then adds the new bytes. Merging and thinning happen inside keep, once the
 * new pair is on disk.
 */
#include "history/shelf.h"

#include "files/book_file.h"

#include "history/thinning.h"
#include "userfiles/private_file.h"
#include "userfiles/user_data.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>

namespace history {

namespace {

constexpr QLatin1StringView markupSuffix(".buch");
constexpr QLatin1StringView indexSuffix(".json");
// An id is the time it was kept, in UTC, to the millisecond: its name sorts by time.
constexpr QStringView idFormat = u"yyyyMMdd'T'HHmmsszzz";

// One keeper at a time in any shelf: a save on its thread and a command of the player's may
// meet in one folder.
QRecursiveMutex& shelvesLock()
{
    // Recursive, since a method that holds it calls others that take it: keepUnlessKept calls
    // keep, which calls list and remove. A plain mutex would deadlock there.
    static QRecursiveMutex lock;
    return lock;
}

// These words stand in the indexes on disk: with one changed, readIndex refuses the indexes that
// hold it and their Fassungen are listed as unreadable. A new kind needs its row here, or its
// index gets an empty word and is refused too.
constexpr std::pair<Kind, QStringView> kindNames[]{
    {Kind::Saved, u"saved"},
    {Kind::BeforeOverwrite, u"before-overwrite"},
    {Kind::BeforeReload, u"before-reload"},
    {Kind::BeforeRestore, u"before-restore"},
    {Kind::Named, u"named"},
};

std::optional<Kind> kindNamed(const QString& name)
{
    for (const auto& [kind, text] : kindNames)
        if (text == name)
            return kind;
    return std::nullopt;
}

QStringView nameOf(Kind kind)
{
    for (const auto& [k, text] : kindNames)
        if (k == kind)
            return text;
    return {};
}

// The id is left out because the file's name carries it; so moveTo can give a Fassung another id
// by renaming its files, without writing the index again.
QByteArray indexBytes(const Fassung& fassung)
{
    const QJsonObject index{
        {QStringLiteral("time"), fassung.time.toString(Qt::ISODateWithMs)},
        {QStringLiteral("kind"), nameOf(fassung.kind).toString()},
        {QStringLiteral("name"), fassung.name},
        {QStringLiteral("words"), qint64(fassung.words)},
        {QStringLiteral("characters"), qint64(fassung.characters)},
        {QStringLiteral("size"), fassung.size},
        {QStringLiteral("digest"), QString::fromLatin1(fassung.digest)},
    };
    return QJsonDocument(index).toJson();
}

// The Fassung its index describes; none if the index is no index.
std::optional<Fassung> readIndex(const QString& id, const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject index = document.object();
    Fassung fassung;
    fassung.id = id;
    fassung.time = QDateTime::fromString(index.value(u"time").toString(), Qt::ISODateWithMs);
    const std::optional<Kind> kind = kindNamed(index.value(u"kind").toString());
    // Only time and kind are required: a missing count, size or digest reads as zero or empty.
    if (!fassung.time.isValid() || !kind)
        return std::nullopt;
    fassung.kind = *kind;
    fassung.name = index.value(u"name").toString();
    fassung.words = index.value(u"words").toInteger();
    fassung.characters = index.value(u"characters").toInteger();
    fassung.size = index.value(u"size").toInteger();
    fassung.digest = index.value(u"digest").toString().toLatin1();
    return fassung;
}

QString nameForFolder(const QString& bookPath)
{
    // Punctuation becomes an underscore: "Band 1.2 (neu).txt" gives "Band 1_2 _neu_". A file
    // called just ".txt" has an empty base name and gets the fallback.
    QString name = QFileInfo(bookPath).completeBaseName().left(40);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'-' && c != u'_')
            c = u'_';
    return name.isEmpty() ? QStringLiteral("Buch") : name;
}

} // namespace

QString Shelf::folderOf(const QString& bookPath)
{
    // The hash tells apart books of one name in different folders; the name before it is there to
    // be read by people.
    const QByteArray hash =
        QCryptographicHash::hash(files::fileKey(bookPath).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(12);
    return QDir(userfiles::userDataPath(shelvesFolder))
        .filePath(nameForFolder(bookPath) + u'-' + QString::fromLatin1(hash));
}

QString Shelf::folderWithoutFile()
{
    // Each call gives a new name and makes no folder. The caller has to hold on to the path, which
    // cannot be worked out again, and hand it to keepAfterSave later.
    return QDir(userfiles::userDataPath(shelvesFolder))
        .filePath(QStringLiteral("Ohne Datei-") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QString Shelf::markupPath(const QString& id) const
{
    return QDir(m_folder).filePath(id + markupSuffix);
}

QList<Fassung> Shelf::list() const
{
    const QMutexLocker locker(&shelvesLock());
    const QDir folder(m_folder);
    QHash<QString, Fassung> found;
    // Both suffixes are searched, so that an id with only one of its two files still turns up. A
    // whole pair turns up twice, and the second is skipped below.
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.buch"), QStringLiteral("*.json")}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QString id = file.completeBaseName();
        if (found.contains(id))
            continue;
        QFile index(folder.filePath(id + indexSuffix));
        std::optional<Fassung> fassung;
        if (index.open(QIODevice::ReadOnly))
            fassung = readIndex(id, index.readAll());
        if (!fassung || !QFileInfo::exists(markupPath(id))) {
            // Listed, that the player sees it, and kept: the editor lets go only what it
            // knows.
            Fassung unreadable;
            unreadable.id = id;
            // The format has two quote marks that an id lacks, so 20 - 2 = 18 characters are the
            // time: "20240305T101530123-2" is read without its "-2". If that is no time, the
            // file's own date stands in.
            unreadable.time = QDateTime::fromString(id.left(idFormat.size() - 2), idFormat);
            unreadable.time.setTimeSpec(Qt::UTC);
            if (!unreadable.time.isValid())
                unreadable.time = file.lastModified().toUTC();
            // With a good index but no markup, the kind and the player's name are still shown.
            unreadable.kind = fassung ? fassung->kind : Kind::Saved;
            unreadable.name = fassung ? fassung->name : QString();
            unreadable.size = QFileInfo(markupPath(id)).size();
            unreadable.unreadable = true;
            fassung = unreadable;
        }
        found.insert(id, *fassung);
    }
    QList<Fassung> fassungen = found.values();
    // Newest first is what keep relies on to find the last save. At equal times the greater id
    // leads, so "-2" comes before the id without a number.
    std::sort(fassungen.begin(), fassungen.end(), [](const Fassung& a, const Fassung& b) {
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    return fassungen;
}

Shelf::Kept Shelf::keep(QByteArrayView markup, Kind kind, const QString& name, const QDateTime& now)
{
    const QMutexLocker locker(&shelvesLock());
    if (const userfiles::WriteFault fault = userfiles::makeFolder(m_folder); fault.failed())
        return {fault, {}};
    Fassung fassung;
    fassung.time = now.toUTC();
    fassung.id = fassung.time.toString(idFormat);
    // A second Fassung in the same millisecond gets "-2", the next "-3". Both files are looked
    // for, so that an index left without its markup is not written over.
    for (int n = 2; QFileInfo::exists(markupPath(fassung.id)) ||
                    QFileInfo::exists(QDir(m_folder).filePath(fassung.id + indexSuffix));
         ++n)
        fassung.id = fassung.time.toString(idFormat) + u'-' + QString::number(n);
    fassung.kind = kind;
    fassung.name = name;
    const Counts counts = countsOf(QString::fromUtf8(markup));
    fassung.words = counts.words;
    fassung.characters = counts.characters;
    fassung.size = markup.size();
    fassung.digest = digestOf(markup);

    // The markup first: an index names only a Fassung that is there.
    if (const userfiles::WriteFault fault = userfiles::writeWhole(markupPath(fassung.id), markup);
        fault.failed())
        return {fault, {}};
    const QString indexPath = QDir(m_folder).filePath(fassung.id + indexSuffix);
    if (const userfiles::WriteFault fault = userfiles::writeWhole(indexPath, indexBytes(fassung));
        fault.failed()) {
        // Markup left without an index would be listed as unreadable and never thinned.
        QFile::remove(markupPath(fassung.id));
        return {fault, {}};
    }

    QList<Fassung> fassungen = list();
    if (kind == Kind::Saved) {
        for (qsizetype i = 0; i < fassungen.size(); ++i) {
            const Fassung& earlier = fassungen.at(i);
            // Passes over the new Fassung itself and other kinds, so one kept before an overwrite
            // does not stop two saves from merging.
            if (earlier.id == fassung.id || earlier.unreadable || earlier.kind != Kind::Saved)
                continue;
            // A save 9,999 ms after the last replaces it, one 10,000 ms after does not. The gap
            // runs from the last save, not the first: of saves at 0, 8 and 16 seconds only the
            // third remains. The earlier one leaves the list only if its files are gone, so
            // thinning counts what is on disk.
            if (earlier.time.msecsTo(fassung.time) <
                    std::chrono::milliseconds(mergedWithin).count() &&
                remove(earlier.id))
                fassungen.removeAt(i);
            break; // only the last save merges
        }
    }
    for (const QString& id : thinned(fassungen, now))
        remove(id);
    return {{}, fassung.id};
}

Shelf::Kept Shelf::keepUnlessKept(QByteArrayView markup, Kind kind, const QDateTime& now)
{
    // Held from the search to the write, so that no other thread can keep the same bytes in
    // between.
    const QMutexLocker locker(&shelvesLock());
    const QByteArray digest = digestOf(markup);
    const QList<Fassung> fassungen = list();
    // An unreadable Fassung does not count as holding the bytes, as its markup may be missing.
    // When one does hold them, the result has neither fault nor id.
    if (std::any_of(fassungen.cbegin(), fassungen.cend(),
                    [&](const Fassung& f) { return !f.unreadable && f.digest == digest; }))
        return {};
    return keep(markup, kind, QString(), now);
}

std::optional<QByteArray> Shelf::markup(const QString& id) const
{
    QFile file(markupPath(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool Shelf::remove(const QString& id)
{
    const QMutexLocker locker(&shelvesLock());
    const QString index = QDir(m_folder).filePath(id + indexSuffix);
    // The index goes last: a Fassung half let go is still listed.
    QFile::remove(markupPath(id));
    QFile::remove(index);
    // Judged by what is left on disk, not by what the two removals return: an id with one file, or
    // none, still gives true.
    return !QFileInfo::exists(markupPath(id)) && !QFileInfo::exists(index);
}

userfiles::WriteFault Shelf::moveTo(const QString& folder)
{
    const QMutexLocker locker(&shelvesLock());
    if (QDir(folder) == QDir(m_folder) || !QFileInfo::exists(m_folder)) {
        m_folder = folder;
        return {};
    }
    if (const userfiles::WriteFault fault = userfiles::makeFolder(folder); fault.failed())
        return fault;
    const QDir from(m_folder);
    const QDir to(folder);
    userfiles::WriteFault left;
    for (const Fassung& fassung : list()) {
        QString id = fassung.id;
        // An id taken in the target gets a number, and both files of the pair take the same new
        // id. The time in the index is unchanged, so the order in the list holds.
        for (int n = 2; to.exists(id + markupSuffix) || to.exists(id + indexSuffix); ++n)
            id = fassung.id + u'-' + QString::number(n);
        for (QLatin1StringView suffix : {markupSuffix, indexSuffix}) {
            const QString source = from.filePath(fassung.id + suffix);
            // An unreadable Fassung may have just one file, so a missing one is no fault. A failed
            // rename does not stop the rest; the last failure is the one reported.
            if (QFileInfo::exists(source) && !QFile::rename(source, to.filePath(id + suffix)))
                left = {userfiles::WriteCause::Other, {}, source, {}};
        }
    }
    if (!left.failed())
        from.rmdir(m_folder);
    m_folder = folder;
    return left;
}

userfiles::WriteFault keepBeforeSave(const QString& bookPath, const QDateTime& now)
{
    QFile file(bookPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return Shelf(Shelf::folderOf(bookPath)).keepUnlessKept(bytes, Kind::BeforeOverwrite, now).fault;
}

userfiles::WriteFault keepAfterSave(const QString& earlierFolder, const QString& bookPath,
                                    QByteArrayView saved, const QDateTime& now)
{
    const QString folder = Shelf::folderOf(bookPath);
    userfiles::WriteFault moved;
    // Moved before the new save is kept, so that keep can merge it with the last save of the
    // earlier shelf and thin both histories as one. A failed move does not stop the keeping, and
    // is reported only if that succeeds.
    if (!earlierFolder.isEmpty())
        moved = Shelf(earlierFolder).moveTo(folder);
    const userfiles::WriteFault kept = Shelf(folder).keep(saved, Kind::Saved, QString(), now).fault;
    return kept.failed() ? kept : moved;
}

} // namespace history
