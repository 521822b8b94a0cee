#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>

// A Fassung: what a book was at one moment, kept so that the player can compare it with
// what the book is now and bring it back.
namespace history {

// Why a Fassung was kept. Every kind but a named one is kept by the editor itself, and
// thinned out as it grows old.
enum class Kind { Saved, BeforeOverwrite, BeforeReload, BeforeRestore, Named };

struct Fassung {
    QString id;     // its name in the shelf, which orders the Fassungen by time
    QDateTime time; // when it was kept, in UTC
    Kind kind = Kind::Saved;
    QString name; // the player's, for a named one
    qsizetype words = 0;
    qsizetype characters = 0;
    qint64 size = 0;   // of its markup, in bytes
    QByteArray digest; // of its markup
    // Its index or its markup could not be read: listed, never thinned, never opened.
    bool unreadable = false;

    [[nodiscard]] bool isAutomatic() const { return kind != Kind::Named; }
};

// Saves this close together are one: a player's habit of pressing Ctrl+S buries nothing.
inline constexpr std::chrono::seconds mergedWithin{10};

// The words and characters of a book's markup, as the status counts them.
struct Counts {
    qsizetype words = 0;
    qsizetype characters = 0;
};
[[nodiscard]] Counts countsOf(QStringView markup);

// The digest by which two Fassungen, or a Fassung and a file, are known to hold the same.
[[nodiscard]] QByteArray digestOf(QByteArrayView markup);

} // namespace history
