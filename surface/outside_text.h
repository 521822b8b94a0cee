#pragma once

#include "book/pasted_text.h"

#include <QString>

class QMimeData;

// What pasting or dropping `source` brings: book markup if the text is nothing else, else
// its HTML (when `richText`, read by pastedFromHtml), else its plain text.
// `text` is the source's plain text, read once by the caller: from the system clipboard
// every read is a transfer of its own.
// Markup read loosely is counted in `loose`, when given.
[[nodiscard]] PastedText pastedFromMimeData(const QMimeData& source, const QString& text,
                                            bool richText, LooseLines* loose = nullptr);
