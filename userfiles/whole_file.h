#pragma once

#include <QByteArrayView>
#include <QFileDevice>
#include <QMetaType>
#include <QString>

#include <optional>

// The one way the editor writes a file: books, drafts, the word list, the list of books and
// the settings. A file is written whole or not at all: a full disk, a missing right or a
// power cut leaves the old file as it was.
namespace userfiles {

// What stopped a write, as the player is told it.
enum class WriteCause {
    None,
    DiskFull, // no room for the bytes, or a quota
    NoRight,  // the folder or the file may not be written
    Locked,   // another program holds the file
    NoFolder, // the folder it belongs in cannot be made (a file in its place, say)
    Other,    // anything else: the system's own words say what
};

// The steps of a write the system can refuse, for a test to make one of them fail as a full
// disk would.
enum class WriteStep { Create, Write, Sync, Replace };

struct WriteFault {
    WriteCause cause = WriteCause::None;
    std::optional<WriteStep> step; // where it failed
    QString path;                  // the file that was not written
    QString system;                // the system's own words
    [[nodiscard]] bool failed() const { return cause != WriteCause::None; }
};

// What a write that succeeded leaves to know of the file.
struct Written {
    WriteFault fault;
    qint64 modified = 0; // the new file's time, in milliseconds since the epoch, before it
                         // took the old one's place
};

// Writes `bytes` as the file at `path`: into a new file beside it, unbuffered, every byte
// checked, synced to the disk and its size checked there, and only then renamed over the
// old one. On any failure the old file is untouched and the new one gone, and the fault
// says why. A new file gets `permissions` where they are given; an existing one keeps its
// own. `failing` makes one step fail, for the tests.
[[nodiscard]] Written writeWholeFile(const QString& path, QByteArrayView bytes,
                                     QFileDevice::Permissions permissions = {},
                                     std::optional<WriteStep> failing = std::nullopt);

// Writes `bytes` over the file at `path` itself, unbuffered, every byte checked and synced:
// for a folder that takes no new file beside the old one, where the caller keeps the old
// bytes meanwhile. A fault unless every byte is on the disk.
[[nodiscard]] Written writeInPlace(const QString& path, QByteArrayView bytes,
                                   std::optional<WriteStep> failing = std::nullopt);

// Why the system's last call failed on a file in `folder` that needed `needed` bytes: the
// system's last error, or the room left on the disk where the error says nothing of it. Read
// at once, before any other call can change that error.
[[nodiscard]] WriteCause lastErrorCause(const QString& folder, qint64 needed);

// Why `file`'s last operation failed, read from the system's last error, or from the room
// left on its disk where the error says nothing of it.
[[nodiscard]] WriteFault faultOf(const QFileDevice& file, WriteStep step, qint64 needed);

} // namespace userfiles

Q_DECLARE_METATYPE(userfiles::WriteFault)
