#pragma once

#include "bench/harness.h"
#include "bench/sample_book.h"

#include <benchmark/benchmark.h>

class QMimeData;

// What is measured, each a benchmark of its own or a ratio of paired rounds.
namespace bench {

// The long book exported, and the least work for the same result: the walk over the blocks
// alone, and with the string shown in a plain text view and put on the clipboard.
void exportBook(benchmark::State& state, BookSize size);
void directWalk(benchmark::State& state, BookSize size);
void directWalkShownAndCopied(benchmark::State& state, BookSize size);
// A face and a colour set on the book's last paragraph.
void formatParagraph(benchmark::State& state, BookSize size);
// A character typed at the book's end and taken back.
void keystroke(benchmark::State& state, BookSize size);

enum class Where { Start, Middle, End };
enum class Action { Key, Backspace, Face, Colour, CtrlEnd, Click };
// One keystroke-level action at the start, middle or end of a book at the length limit;
// every one of them must fit in a frame.
void atTheLimit(benchmark::State& state, Where where, Action action);

// A key in the middle of a paragraph of `length` characters.
void keyInAParagraph(benchmark::State& state, Editor editor, int length);
// The same keys in two editors side by side, a batch at a time: the median ratio.
[[nodiscard]] double pairedKeyRatio(Editor measured, Editor baseline, int length, int rounds);

// A key at the end of the long book in two editors, in paired rounds: the median ratio.
[[nodiscard]] double pairedBookKeyRatio(Editor measured, Editor baseline, int rounds);
// What a draft of the long book costs the user-interface thread: its markup lines taken
// when every paragraph has changed (after a paste of the whole book), or only the last.
void markupLinesOfTheLongBook(benchmark::State& state, bool allChanged);

// "Weitersuchen" from the start of the long book to the one match at its end, selected and
// scrolled into view.
void findNextInTheLongBook(benchmark::State& state);
// Synonyms on the real thesaurus: a word looked up through its stem, or (`menu`) the context
// menu's submenu "Synonyme" made for a word and shown.
void synonyms(benchmark::State& state, bool menu);
// "Alle ersetzen" of a word found over 10,000 times in the long book, in the editor, against
// the same replacements made with a QTextCursor in one edit block on a bare QTextDocument, in
// paired rounds: the median ratio.
[[nodiscard]] double pairedReplaceAllRatio(int rounds);
// The long book's export against the least work for the same result (its markup made by a
// direct walk, shown in a plain view and put on the clipboard), in `rounds` paired rounds.
[[nodiscard]] double pairedExportRatio(int rounds);

// The long book's file opened into the window, against pasting the same markup into it, in
// paired rounds: the median ratio.
[[nodiscard]] double pairedOpenRatio(int rounds);
// The long book saved after a key, waited for, against the least work for the same bytes (its
// markup by a direct walk, written whole and flushed), in paired rounds: the median ratio.
[[nodiscard]] double pairedSaveRatio(int rounds);
// The longest the user-interface thread is held, in ms, while the long book is saved after a
// key, over `saves` saves.
[[nodiscard]] double longestSaveStall(int saves);

// Pasting what `make` puts on the clipboard into an empty editor, a refusal asking nobody.
void pasteFromClipboard(benchmark::State& state, QMimeData* (*make)());
// A paste of 1 MiB of prose and its repaint, checking the spelling / not: the median ratio.
[[nodiscard]] double pairedPasteRatio(int rounds);
// From the end of that paste until every word shown is checked and marked.
void markAfterPaste(benchmark::State& state);

// The window and the bare editor, made and shown.
void constructForm(benchmark::State& state);
void constructBare(benchmark::State& state);

// Drops the editors kept from one benchmark to the next, before the application ends.
void dropEditors();

} // namespace bench
