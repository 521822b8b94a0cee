#pragma once

#include "window/Unit1.h"

#include <QElapsedTimer>
#include <QSize>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <vector>

// What the benchmarks run: the editor as the program makes it and the bare editor it is
// measured against, and the paired rounds in which two of them take turns.
namespace bench {

// The size the editor's window is designed to open at, its menu bar included.
inline constexpr QSize designedSize(736, 630);

// Gives `window` the designed size, shows it and lets it paint.
void prepare(QWidget& window);

// The baseline editor: a bare QTextEdit in the book's first face, stand-in included, focused,
// as the editor's page starts.
[[nodiscard]] QTextEdit* bareEditor(QWidget* parent);

// Which editor a benchmark types into.
enum class Editor {
    Checked,   // the editor as it starts, checking the spelling
    Unchecked, // the editor without a dictionary
    Bare,      // a bare QTextEdit of the same face, wrap and size
    Undrafted, // the editor keeping no draft of its book
    Uncounted, // the editor without the count of words in its status line
};

// The window, its dictionary read where it is checked.
[[nodiscard]] std::unique_ptr<TForm1> windowFor(Editor editor);

// An editor holding one paragraph of `length` characters, the caret in its middle.
struct KeyTarget {
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTextEdit> bare;
    QTextEdit* edit = nullptr;
};

[[nodiscard]] KeyTarget keyTarget(Editor editor, int length);

// A key typed, and taken back by the next, each with its repaint as the user waits for it.
void typeKey(QTextEdit* edit, bool& flip);

// The median, over `rounds` in which the two take turns, of the nanoseconds `measured`
// reports over those `baseline` reports, each timing its own work. Taking turns lets both see
// the same machine, so a busy moment does not pass for a difference.
template <typename Measured, typename Baseline>
double medianOfTurns(int rounds, Measured measured, Baseline baseline)
{
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double first = measured();
        ratios.push_back(first / baseline());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// Nanoseconds that `work` takes.
template <typename Work> double nanosecondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed());
}

} // namespace bench
