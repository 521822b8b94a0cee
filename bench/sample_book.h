#pragma once

#include <QString>

class QTextDocument;

// Fills `document` with a made-up book of `paragraphs` paragraphs of mixed faces, colours and
// alignments, with umlauts, markup characters and an occasional paragraph of over 4096
// characters; the last paragraph is always an ordinary one. The same arguments always give
// the same book.
void fillSampleBook(QTextDocument* document, int paragraphs, int paragraphLength, int longEvery);

// The book markup of `document`, built by walking its blocks directly.
QString directMarkup(const QTextDocument* document);
