#pragma once

#include "userfiles/whole_file.h"

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

namespace bookwindow {

class Notice;

// The books opened or saved last, newest first, kept in the settings file at `settings`
// for every window and the next start.
class RecentBooks {
public:
    static constexpr int most = 9;

    explicit RecentBooks(QString settings) : m_settings(std::move(settings)) {}

    [[nodiscard]] QStringList paths() const;
    // Those of the paths that were imported (a text, a page), not opened as books.
    [[nodiscard]] QStringList imported() const;
    // Each says why the settings could not be written; the list is then as before. Paths are
    // compared as files are.
    userfiles::WriteFault add(const QString& path, bool imported = false);
    userfiles::WriteFault remove(const QString& path);
    userfiles::WriteFault clear();

private:
    userfiles::WriteFault store(const QStringList& paths, const QStringList& imported);

    QString m_settings;
};

// The list the editor keeps for the player, in the settings of every window.
[[nodiscard]] RecentBooks playersRecentBooks();
// Puts `path` first in the player's list; a list that cannot be written is told in `notice`.
void rememberBook(const QString& path, bool imported, Notice* notice);
// Fills `menu` with the player's list, read anew (another window may have changed it): each
// book numbered for the keyboard and opened by `open`, one whose file is gone taken off the
// list and refused over the window of `notice`, and the item that empties it.
void showRecentBooks(QMenu* menu, Notice* notice, const std::function<void(const QString&)>& open);

} // namespace bookwindow
