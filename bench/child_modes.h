#pragma once

#include <QString>

#include <utility>

// The measurements that need a process of their own: start-up, resident memory, and keys
// counted under callgrind. The benchmark starts itself with a mode's switch; the child side
// does the work and the parent side reads what it found.
namespace bench {

// Child side. Each returns the process's exit status.
//   --startup form|form-unchecked|form-undrafted|bare
//                                        start to a shown window, then quit
[[nodiscard]] int startUp(const QString& which);
//   --memory form|bare                   prints the resident memory the long book costs
[[nodiscard]] int measureMemory(const QString& which);
//   --books COUNT                        prints the resident memory that COUNT windows, each
//                                        with a short book, cost with the dictionary and the
//                                        thesaurus read
[[nodiscard]] int measureBooks(int count);
//   --keys editor|unchecked|bare LENGTH  200 keys in a paragraph of LENGTH characters, for
//                                        valgrind --tool=callgrind --collect-atstart=no
[[nodiscard]] int keysCounted(const QString& which, int length);

// Parent side: `program` is the benchmark itself.
// Median wall time of `runs` start-ups of the window and of the bare editor, interleaved so
// both see the same machine.
[[nodiscard]] std::pair<double, double> startUpSeconds(const QString& program, int runs);
// Instructions executed by one start-up under callgrind, which counts the same on every run;
// 0 where valgrind is not installed.
[[nodiscard]] double startUpInstructions(const QString& program, const QString& which);
// The resident memory, in KiB, that holding the long book costs (`which`), or that `books`
// windows cost.
[[nodiscard]] long memoryOf(const QString& program, const QString& which,
                            const QString& books = {});

} // namespace bench
