/*
 * Keeps a short list of book paths in the settings file and fills a menu from it. No list is held
 * between calls: each read goes to the file, and changes are written through store, which sets the
 * paths and the import marks in one call. A menu item, when triggered, changes a freshly read
 * list, not the one the menu was filled from. The list only returns write faults; the free
 * functions pass them to the notice.
 */
#include "books/recent_books.h"

#include "bars/notice.h"
#include "bars/refusals.h"
#include "files/book_file.h"
#include "userfiles/settings_file.h"
#include "userfiles/user_data.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace bookwindow {
namespace {

const QString key = QStringLiteral("recent/books");
const QString importedKey = QStringLiteral("recent/imported");

// Says so when the list could not be written.
void tellIfUnstored(const userfiles::WriteFault& fault, Notice* notice)
{
    if (fault.failed())
        notice->tell(recentListFailureText(fault));
}

// Books are told apart as files are, whatever spelling of their paths the list holds.
bool contains(const QStringList& paths, const QString& path)
{
    return std::any_of(paths.cbegin(), paths.cend(),
                       [&path](const QString& listed) { return files::sameFile(listed, path); });
}

void removeFrom(QStringList& paths, const QString& path)
{
    paths.removeIf([&path](const QString& listed) { return files::sameFile(listed, path); });
}

} // namespace

QStringList RecentBooks::paths() const
{
    // Cut on reading as well, so a longer list in the file still gives at most nine paths.
    return userfiles::SettingsFile(m_settings).value(key).toStringList().mid(0, most);
}

QStringList RecentBooks::imported() const
{
    return userfiles::SettingsFile(m_settings).value(importedKey).toStringList();
}

userfiles::WriteFault RecentBooks::add(const QString& path, bool imported)
{
    QStringList list = paths();
    QStringList imports = this->imported();
    // Saved again: nothing to write.
    if (files::sameFile(list.value(0), path) && contains(imports, path) == imported)
        return {};
    // Taken out before it is prepended, so that a book already listed moves to the front instead
    // of standing twice, now in this spelling of its path.
    removeFrom(list, path);
    list.prepend(path);
    // The latest call decides the mark: an imported book added again with `imported` false loses
    // it.
    removeFrom(imports, path);
    if (imported)
        imports << path;
    // With nine books listed, a new one makes ten; the oldest is cut here, and store drops its
    // mark.
    return store(list.mid(0, most), imports);
}

userfiles::WriteFault RecentBooks::remove(const QString& path)
{
    QStringList list = paths();
    removeFrom(list, path);
    return store(list, imported());
}

userfiles::WriteFault RecentBooks::clear()
{
    return store({}, {});
}

userfiles::WriteFault RecentBooks::store(const QStringList& paths, const QStringList& imported)
{
    // Callers may pass the old marks unfiltered: a mark whose book is no longer listed is left
    // out.
    QStringList listed;
    for (const QString& path : imported)
        if (contains(paths, path))
            listed << path;
    return userfiles::SettingsFile(m_settings).set({{key, paths}, {importedKey, listed}});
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
        // A single & in a path would be taken as the mark of a keyboard shortcut and vanish from
        // the caption.
        caption.replace(u'&', QStringLiteral("&&"));
        if (contains(imported, path))
            caption += QStringLiteral(" (importiert)");
        // The caption is put in last, so that a %1 within a path is not replaced. At most nine
        // books keep each number a single key.
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        // Whether the file exists is asked on the click, as it may go after the menu is filled.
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
