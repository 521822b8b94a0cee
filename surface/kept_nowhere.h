#pragma once

class QTextDocument;

// The document's modified flag says whether the book is kept somewhere: in its file, or, for
// a book without one, in its last export. Qt clears the flag whenever undo or redo comes back
// to the step at which it was last cleared, which is right only while that step is what was
// kept.
//
// Marks the book in `document` as kept nowhere at any step of its undo history, until it is
// kept again: a book taken back from a draft, one whose save failed, one whose file went.
void markKeptNowhere(QTextDocument& document);
