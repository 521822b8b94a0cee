/*
 * Keeps two lists in one settings file, the recent books and those of them that were imported.
 * Nothing is held between calls: a change reads the stored lists, alters copies and hands both to
 * store. Success is judged from the settings' status after the sync.
 */
#include "window/recent_books.h"

#include <QSettings>

namespace bookwindow {
namespace {

const QString key = QStringLiteral("recent/books");
const QString importedKey = QStringLiteral("recent/imported");

} // namespace

QStringList RecentBooks::paths() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(key).toStringList().mid(0, most);
}

QStringList RecentBooks::imported() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(importedKey).toStringList();
}

bool RecentBooks::add(const QString& path, bool imported)
{
    QStringList list = paths();
    QStringList imports = this->imported();
    // Saved again: nothing to write.
    if (list.value(0) == path && imports.contains(path) == imported)
        return true;
    // Taken out before it goes in front, so a path stands in the list once; with nine books kept,
    // a new one drops the oldest.
    list.removeAll(path);
    list.prepend(path);
    imports.removeAll(path);
    if (imported)
        imports << path;
    return store(list.mid(0, most), imports);
}

bool RecentBooks::remove(const QString& path)
{
    QStringList list = paths();
    list.removeAll(path);
    return store(list, imported());
}

bool RecentBooks::clear()
{
    return store({}, {});
}

bool RecentBooks::store(const QStringList& paths, const QStringList& imported)
{
    // Written whole, beside the old file and renamed over it.
    QSettings settings(m_settings, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.setValue(key, paths);
    // A path that has left the list loses its imported mark here, so callers need not trim both
    // lists.
    QStringList listed;
    for (const QString& path : imported)
        if (paths.contains(path))
            listed << path;
    settings.setValue(importedKey, listed);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace bookwindow
