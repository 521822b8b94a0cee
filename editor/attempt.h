#pragma once

namespace bookwindow {

// What the player asked for when a limit refused it: the message names both.
enum class Attempt {
    Insertion,   // typed, pasted, dropped, put in by a command
    Joining,     // a paragraph break or a selection removed, its two sides joined
    Replacement, // a correction, a replacement in the find panel
};

} // namespace bookwindow
