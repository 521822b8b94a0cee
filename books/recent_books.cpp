#include "books/recent_books.h"

#include "bars/notice.h"
#include "bars/refusals.h"
#include "userfiles/user_data.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace bookwindow {
namespace {

const QString key = QStringLiteral("recent/books");
const QString importedKey = QStringLiteral("recent/imported");

// Says so when the list could not be written.
void tellIfUnstored(bool stored, Notice* notice)
{
    if (!stored)
        notice->tell(
            QStringLiteral("Die Liste der zuletzt geöffneten Bücher kann nicht "
                           "gespeichert werden: %1")
                .arg(QDir::toNativeSeparators(userfiles::userDataPath(userfiles::settingsFile))));
}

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
    QStringList listed;
    for (const QString& path : imported)
        if (paths.contains(path))
            listed << path;
    settings.setValue(importedKey, listed);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

RecentBooks playersRecentBooks()
{
    return RecentBooks(userfiles::userDataPath(userfiles::settingsFile));
}

void rememberBook(const QString& path, bool imported, Notice* notice)
{
    tellIfUnstored(playersRecentBooks().add(path, imported), notice);
}

void showRecentBooks(QMenu* menu, Notice* notice, const std::function<void(const QString&)>& open)
{
    menu->clear();
    const RecentBooks list = playersRecentBooks();
    const QStringList paths = list.paths();
    const QStringList imported = list.imported();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString caption = QDir::toNativeSeparators(path);
        caption.replace(u'&', QStringLiteral("&&"));
        if (imported.contains(path))
            caption += QStringLiteral(" (importiert)");
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        QObject::connect(item, &QAction::triggered, menu, [menu, notice, open, path] {
            if (!QFileInfo::exists(path)) {
                tellIfUnstored(playersRecentBooks().remove(path), notice);
                showRefusal(notice, goneFromListText(path));
                return;
            }
            open(path);
        });
    }
    if (paths.isEmpty())
        menu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("Liste &leeren"));
    clear->setObjectName(QStringLiteral("Listeleeren1"));
    clear->setEnabled(!paths.isEmpty());
    QObject::connect(clear, &QAction::triggered, menu,
                     [notice] { tellIfUnstored(playersRecentBooks().clear(), notice); });
}

} // namespace bookwindow
