#pragma once

#include "book/pasted_text.h"
#include "files/file_text.h"
#include "userfiles/whole_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A book kept as a file: exactly the markup the export copies, so that a saved book pastes
// into the game as it is and opens in any text editor.
namespace files {

// Larger files are refused before they are read: no book the editor allows comes near,
// written in any encoding, a book of short paragraphs in UTF-16 included.
inline constexpr qint64 maxBookFileBytes = qint64(64) << 20;

// A book file's suffix.
inline constexpr QStringView bookSuffix = u"buch";

// What the editor knows of a file as it last read or wrote it, to tell another program's
// change from its own.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    QByteArray digest;   // of the bytes, when they were read or written; in this run only
};

// The file's stamp as the disk has it now, without reading it.
[[nodiscard]] Stamp stampOf(const QString& path);
// Whether the file at `path` is no longer what `known` says: made, removed, or holding other
// bytes. A file only touched, its bytes unchanged, has not changed; `known` then takes its
// new time.
[[nodiscard]] bool changedSince(const QString& path, Stamp& known);

// The file at `path` as the file system tells files apart: its canonical path (a link
// followed, ".." gone), in one case where names ignore case (Windows, macOS).
[[nodiscard]] QString fileKey(const QString& path);
// Whether `a` and `b` name the same file, however each was written: through a link, with
// "..", or on Windows in another case.
[[nodiscard]] bool sameFile(const QString& a, const QString& b);

enum class OpenFault { None, Missing, Folder, Unreadable, TooLarge, NotText };

struct OpenedBook {
    OpenFault fault = OpenFault::None;
    QString reason; // the system's, when unreadable
    PastedText book;
    // Not a book file but a text or a page read into a book: saving it must not write book
    // markup over what the file holds.
    bool imported = false;
    // Markup lines read as well as they could be.
    LooseLines loose;
    // The encoding assumed where the file did not say; `text` is empty.
    DecodedText encoding;
    Stamp stamp;
};

// Reads a page's HTML into a book, as a paste of it.
using PageReader = PastedText (*)(const QString& html);

// The book in the file at `path`: book markup as the export writes it, read line by line;
// an ".html" or ".htm" file by `readPage`; any other text as plain paragraphs. A page, and
// plain text in a file not named as a book, are imported. A file's last line end ends its
// last paragraph. The file is only read.
[[nodiscard]] OpenedBook readBookFile(const QString& path, PageReader readPage);

// The bytes of a book file: each markup line followed by CR LF, in UTF-8 without a byte
// order mark.
[[nodiscard]] QByteArray bookFileBytes(const QStringList& lines);

enum class SaveFault { None, Folder, Failed };

// The steps of a save that the system can refuse, for a test to make one of them fail as a
// full disk, a quota or a lost network folder would.
enum class SaveStep {
    CreateBeside,  // the new file beside the old one
    WriteBeside,   // its bytes
    SyncBeside,    // to the disk
    Replace,       // put in the old one's place
    CopyAside,     // the old bytes kept before a write in place
    WriteInPlace,  // the new bytes over the old ones
    SyncInPlace,   // to the disk
    RestoreInPlace // the old bytes put back after a failed write in place
};

struct SavedBook {
    SaveFault fault = SaveFault::None;
    userfiles::WriteFault failure; // why, when it failed
    bool noCopyAside = false;      // the old bytes could not be kept before a write in place
    QString copyAside;             // where a copy of the old file stays after a failed direct write
    Stamp stamp;                   // of the file written
};

// Writes `bytes` as the file at `path` whole: beside the old file, every byte written,
// synced to the disk and its size checked there, and only then renamed over it, so that a
// full disk or a power cut leaves one or the other. A link is written through to its target,
// and an existing file keeps its permissions. Where the folder allows no file beside it, the
// old bytes are first copied into `asideFolder` and the file written in place; a write that
// fails there puts the old bytes back, and the copy goes once the file is whole on the disk,
// old or new. On failure the old file is as it was, or (when even that failed) its copy is
// named. `failing` makes one step fail, for the tests; a step of the write in place with
// no room for a new file beside the old.
[[nodiscard]] SavedBook writeBookFile(const QString& path, const QByteArray& bytes,
                                      const QString& asideFolder,
                                      std::optional<SaveStep> failing = std::nullopt);

} // namespace files
