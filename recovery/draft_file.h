#pragma once

#include "book/pasted_text.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// A draft as it is kept on disk: a first line that names it, the caret's place and the book's
// file if it has one, then the book's markup, each line ended by CR LF, exactly as the export
// writes it.
namespace recovery {

// The file a book belongs to, as it was when the book was last read from it or saved to it.
struct BookFileOfDraft {
    QString path; // empty: the book has no file
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    friend bool operator==(const BookFileOfDraft&, const BookFileOfDraft&) = default;
};

// A draft's bytes.
[[nodiscard]] QByteArray draftBytes(const QStringList& markupLines, int caret,
                                    const BookFileOfDraft& file = {});

struct Draft {
    PastedText book;
    int caret = 0;
    BookFileOfDraft file;
};

// A draft read back; none when the bytes are not one (cut short, not UTF-8, not markup).
[[nodiscard]] std::optional<Draft> readDraft(const QByteArray& bytes);

// Larger drafts are not read at all: no book the editor allows comes near.
inline constexpr qint64 maxDraftBytes = qint64(32) << 20;

} // namespace recovery
