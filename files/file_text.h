#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a file as players have it: written by this editor, by a text editor, or by older
// tools on Windows.
namespace files {

// The text in `bytes`: UTF-8 with or without its byte order mark, UTF-16 with one, and
// otherwise the Windows code page 1252 (taken when the bytes are not UTF-8). None when the
// bytes are no text at all: a NUL, or more control characters than a text has, as in a
// picture or an archive.
[[nodiscard]] std::optional<QString> decodedText(const QByteArray& bytes);

} // namespace files
