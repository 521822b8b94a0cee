#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a file as players have it: written by this editor, by a text editor, or by older
// tools on Windows.
namespace files {

// A file's text, and what was assumed to read it where the file did not say.
struct DecodedText {
    QString text;
    // The lines (counted from 1, as the markup counts them) that were not UTF-8 and were read
    // as the Windows code page 1252: how many, and the first.
    qsizetype codePageLines = 0;
    qsizetype firstCodePageLine = 0;
    // UTF-16 without its byte order mark, told by its zero bytes.
    bool utf16WithoutMark = false;

    // Whether anything but clean UTF-8, or Unicode with its mark, was read.
    [[nodiscard]] bool assumed() const { return codePageLines > 0 || utf16WithoutMark; }
    friend bool operator==(const DecodedText&, const DecodedText&) = default;
};

// The text in `bytes`: UTF-8 with or without its byte order mark, UTF-16 with one or with the
// zero bytes that make it plain; any other bytes line by line, each line that is UTF-8 as
// UTF-8 and any other as the Windows code page 1252, so that one line from an older tool
// does not turn the rest into nonsense. None when the bytes are no text at all: a NUL, or
// more control characters than a text has, as in a picture or an archive.
[[nodiscard]] std::optional<DecodedText> decodedText(const QByteArray& bytes);

} // namespace files
