#pragma once

#include "history/fassung.h"
#include "userfiles/whole_file.h"

#include <QList>
#include <QString>

#include <optional>

// Where a book's Fassungen are kept: a folder of its own in the player's data, never beside
// the book (a book's folder is often shared). Each Fassung is the book's markup exactly as
// the export gives it, in a file of its own that any text editor opens, with a small index
// beside it. Every file goes through the one writer. Any thread may use a shelf; the
// editor's own keep no two threads in one folder at once.
namespace history {

// The folder, in the player's data, that holds every book's Fassungen.
inline constexpr QStringView shelvesFolder = u"Fassungen";

class Shelf {
public:
    explicit Shelf(QString folder) : m_folder(std::move(folder)) {}

    // The shelf of the book in the file at `bookPath`: the same for every way of naming it.
    [[nodiscard]] static QString folderOf(const QString& bookPath);
    // A shelf of its own for a book without a file, until it is saved.
    [[nodiscard]] static QString folderWithoutFile();

    [[nodiscard]] const QString& folder() const { return m_folder; }

    // Every Fassung, newest first, those that cannot be read among them.
    [[nodiscard]] QList<Fassung> list() const;

    struct Kept {
        userfiles::WriteFault fault;
        QString id; // of the Fassung kept
    };
    // Keeps `markup` as a Fassung of `kind`, named `name`, at `now`. A save within a few
    // seconds of the last save takes its place; the automatic ones are then thinned.
    Kept keep(QByteArrayView markup, Kind kind, const QString& name, const QDateTime& now);
    // Keeps `markup` before a book file is written over, unless a Fassung holds it already.
    Kept keepUnlessKept(QByteArrayView markup, Kind kind, const QDateTime& now);

    // The file that holds the Fassung's markup.
    [[nodiscard]] QString markupPath(const QString& id) const;
    // Its markup, none if it cannot be read.
    [[nodiscard]] std::optional<QByteArray> markup(const QString& id) const;
    // Lets the Fassung go, its markup and its index. False if either stays.
    bool remove(const QString& id);

    // Moves every Fassung to the shelf at `folder`, beside those it holds: a book saved
    // under another name takes its history along. The fault says what stayed behind.
    [[nodiscard]] userfiles::WriteFault moveTo(const QString& folder);

private:
    QString m_folder;
};

// What a save of the book at `bookPath` keeps, on the save's thread. Before the file is
// written: the bytes it holds, unless a Fassung holds them already, so that a book opened
// and saved over loses nothing.
[[nodiscard]] userfiles::WriteFault keepBeforeSave(const QString& bookPath, const QDateTime& now);
// Once it is written: the Fassungen kept in `earlierFolder` (before the book had this file)
// move to the file's shelf, where `saved` is kept.
[[nodiscard]] userfiles::WriteFault keepAfterSave(const QString& earlierFolder,
                                                  const QString& bookPath, QByteArrayView saved,
                                                  const QDateTime& now);

} // namespace history
