#pragma once

#include "book/pasted_text.h"

// HTML from any program, read as a reader of the page saw it. Text and paragraph breaks stay;
// every table cell and list item becomes a paragraph of its own, a list item beginning with
// the number or bullet the reader saw; line breaks become paragraph breaks; an image gives
// its text; faces, colours and alignments stay where they are the book's own; nothing the
// HTML refers to is loaded.
[[nodiscard]] PastedText pastedFromHtml(const QString& html);
