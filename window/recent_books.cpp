#include "window/recent_books.h"

#include <QSettings>

namespace bookwindow {
namespace {

const QString key = QStringLiteral("recent/books");

} // namespace

QStringList RecentBooks::paths() const
{
    const QSettings settings(m_settings, QSettings::IniFormat);
    return settings.value(key).toStringList().mid(0, most);
}

bool RecentBooks::add(const QString& path)
{
    QStringList list = paths();
    // Saved again: nothing to write.
    if (list.value(0) == path)
        return true;
    list.removeAll(path);
    list.prepend(path);
    return store(list.mid(0, most));
}

bool RecentBooks::remove(const QString& path)
{
    QStringList list = paths();
    list.removeAll(path);
    return store(list);
}

bool RecentBooks::clear()
{
    return store({});
}

bool RecentBooks::store(const QStringList& paths)
{
    // Written whole, beside the old file and renamed over it.
    QSettings settings(m_settings, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.setValue(key, paths);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace bookwindow
