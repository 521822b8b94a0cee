#pragma once

#include <array>

// Every bound the benchmarks hold the editor to, one row each; docs/performance.md lists the
// same rows in the same order. A ratio is measured against its baseline in the same run; a
// time is in milliseconds.
namespace bench {

enum class Bounded {
    ExportLongBook,      // the long book's export / the least work for the same result
    FaceAndColourGrowth, // a face and colour command, long / short book
    KeystrokeGrowth,     // a typed character at the end of the book, long / short book
    PlainRefused,        // 25 MB of plain text refused / 1 KiB pasted
    HtmlRefused,         // 30 MB of HTML refused / 1 KiB pasted
    KeyInParagraph,      // a key in 1,000, 2,000 or 5,000 characters, editor / bare QTextEdit
    KeyChecked,          // a key in 2,000 characters, checking the spelling / not
    PasteChecked,        // a paste of 1 MiB of prose and its repaint, checking / not
    FrameAtTheLimit,     // ms: a keystroke-level action in a book at its length limit
    KeyAtParagraphLimit, // ms: a key in a bare QTextEdit paragraph as long as the limit
    StartUp,             // start-up in instructions, TForm1 / bare
    StartUpChecked,      // start-up in instructions, checking / not
    Memory,              // resident memory holding the long book, TForm1 / bare
    MemoryFourBooks,     // resident memory with four short books open / one
    KeyWithDrafts,       // a key in the long book, keeping drafts / not
    DraftStall,          // ms: taking the long book for its draft, every paragraph changed
    StartUpWithDrafts,   // start-up in instructions, an empty draft folder / no drafts kept
    StartUpOwnWords,     // start-up in instructions, with 1,000 words of the player's / none
    FindNext,            // ms: "Weitersuchen" to a match at the end of the long book
    ReplaceAll,          // "Alle ersetzen" of 10,117 words in the long book / QTextCursor bare
    OpenBook,            // the long book's file opened / the same markup pasted
    SaveBook,            // the long book saved / its markup walked and written whole
    SaveStall,           // ms: the longest the user's thread is held while the long book saves
    StartUpRecentBooks,  // start-up in instructions, nine books opened last / none
    StartUpThesaurus,    // start-up in instructions, a thesaurus to read / none
    KeyWithWordCount,    // a key in the long book, its words counted in the status line / not
    Synonyms,            // ms: a lookup on the real thesaurus, and the submenu "Synonyme" made
};

struct Bound {
    Bounded what;
    double limit;
};

inline constexpr auto bounds = std::to_array<Bound>({
    {Bounded::ExportLongBook, 1.2},
    {Bounded::FaceAndColourGrowth, 2},
    {Bounded::KeystrokeGrowth, 2},
    {Bounded::PlainRefused, 10},
    {Bounded::HtmlRefused, 10},
    {Bounded::KeyInParagraph, 1.1},
    {Bounded::KeyChecked, 1.2},
    {Bounded::PasteChecked, 1.1},
    {Bounded::FrameAtTheLimit, 16},
    {Bounded::KeyAtParagraphLimit, 16},
    {Bounded::StartUp, 1.1},
    {Bounded::StartUpChecked, 1.05},
    {Bounded::Memory, 1.5},
    {Bounded::MemoryFourBooks, 1.3},
    {Bounded::KeyWithDrafts, 1.05},
    {Bounded::DraftStall, 8},
    {Bounded::StartUpWithDrafts, 1.02},
    {Bounded::StartUpOwnWords, 1.02},
    {Bounded::FindNext, 16},
    {Bounded::ReplaceAll, 1.5},
    {Bounded::OpenBook, 1.1},
    {Bounded::SaveBook, 1.2},
    {Bounded::SaveStall, 8},
    {Bounded::StartUpRecentBooks, 1.02},
    {Bounded::StartUpThesaurus, 1.02},
    {Bounded::KeyWithWordCount, 1.02},
    {Bounded::Synonyms, 16},
});

[[nodiscard]] constexpr double limitOf(Bounded what)
{
    for (const Bound& bound : bounds) {
        if (bound.what == what)
            return bound.limit;
    }
    throw "a bound without its row";
}

} // namespace bench
