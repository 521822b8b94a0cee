#pragma once

#include "surface/pasted_text.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// A draft as it is kept on disk: a first line that names it and the caret's place, then the
// book's markup, each line ended by CR LF, exactly as the export writes it.
namespace recovery {

// A draft's bytes.
[[nodiscard]] QByteArray draftBytes(const QStringList& markupLines, int caret);

struct Draft {
    PastedText book;
    int caret = 0;
};

// A draft read back; none when the bytes are not one (cut short, not UTF-8, not markup).
[[nodiscard]] std::optional<Draft> readDraft(const QByteArray& bytes);

// Larger drafts are not read at all: no book the editor allows comes near.
inline constexpr qint64 maxDraftBytes = qint64(32) << 20;

} // namespace recovery
