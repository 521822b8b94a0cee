#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class QTextEdit;
class QWidget;
class TForm1;

namespace bookwindow {

// The help view's text, a paragraph a line, naming the program and its version as the
// build defines them.
[[nodiscard]] QStringList helpLines();
// The read-only view "RichEdit2" that shows them.
[[nodiscard]] QTextEdit* makeHelpView(QWidget* parent);

// Gives `window` the designed size where the screen has room for it and its frame;
// elsewhere it opens maximised, and restored it still fits.
void fitToScreen(QWidget& window);

// What the command line asks for: an answer printed at once ("--help", "--version"), a
// wrong option (told on the error output), or else the books it names, if any.
enum class CommandLine { Answered, Wrong, Books };
// What the program's arguments (the first is the program) ask for, read in one walk: the
// books they name (after "--" even those that begin with "-"), Qt's own options and their
// values passed over, or help, the version, or an option nobody knows.
struct CommandLineRead {
    enum What { Books, Help, Version, Wrong } what = Books;
    QStringList books;
    QString wrong; // the option nobody knows
};
[[nodiscard]] CommandLineRead readCommandLine(const QStringList& arguments);
[[nodiscard]] CommandLine commandLineAnswer(int argc, const char* const* argv);
// The files the program's arguments name (the first is the program), after "--" even those
// that begin with "-".
[[nodiscard]] QStringList booksNamed(const QStringList& arguments);

// Every window the player ends by closing it, whenever it was made: deleted then, and all it
// holds with it, so that nothing of a book answered for stays behind (nor asks again when the
// session ends). Returns the window, now Qt's to delete.
TForm1* livesUntilClosed(std::unique_ptr<TForm1> window);
// A new empty window that lives until it is closed.
[[nodiscard]] TForm1* newWindow();

// The windows the program opens: one for each book taken back from a draft that an editor
// left when it ended unexpectedly, one for each of `books` that can be opened, or else one
// empty window.
[[nodiscard]] std::vector<std::unique_ptr<TForm1>> openWindows(const QStringList& books = {});

// Opens books handed over by a later start: each one already open is brought forward, any
// other opens in a window of its own; none at all, an empty window.
void openHandedOver(const QStringList& books);

} // namespace bookwindow
