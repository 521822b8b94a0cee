#pragma once

#include <QString>
#include <QStringList>

namespace bookwindow {

// The books opened or saved last, newest first, kept in the settings file at `settings`
// for every window and the next start.
class RecentBooks {
public:
    static constexpr int most = 9;

    explicit RecentBooks(QString settings) : m_settings(std::move(settings)) {}

    [[nodiscard]] QStringList paths() const;
    // Those of the paths that were imported (a text, a page), not opened as books.
    [[nodiscard]] QStringList imported() const;
    // Each returns false when the settings could not be written; the list is then as before.
    bool add(const QString& path, bool imported = false);
    bool remove(const QString& path);
    bool clear();

private:
    bool store(const QStringList& paths, const QStringList& imported);

    QString m_settings;
};

} // namespace bookwindow
