// Speed and memory of the editor on a long book, each against a baseline from the same run.
//
//   bench_bucheditor                     all benchmarks, then the ratios
//   bench_bucheditor --huge              also a 10 MiB book, for the growth table
//   bench_bucheditor --no-processes      without the start-up and memory runs
//   bench_bucheditor --smoke             one quick pass of everything in-process, no bounds
//   bench_bucheditor --benchmark_filter=REGEX
//                                        those benchmarks alone, and their ratios
//   bench_bucheditor --startup|--memory|--books|--keys ...
//                                        (internal) a measurement in a process of its own
//                                        (bench/child_modes.h)
#include "bench/benchmarks.h"
#include "bench/bounds.h"
#include "bench/child_modes.h"
#include "books/recent_books.h"
#include "surface/book_length.h"
#include "userfiles/user_data.h"
#include "window/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Keeps every figure for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                // By the name it was registered under: a fixed count of iterations would
                // otherwise add "/iterations:N" and the ratio would not find its row.
                milliseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / 1e6; // ns -> ms
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

// The figures as they are printed, each beside its bound (0: shown for information only).
class Figures {
public:
    void heading(const char* what) { std::printf("\n%-46s %8s %8s\n", what, "value", "bound"); }
    void report(const char* what, double value, double bound, const QString& note = {})
    {
        const bool within = bound <= 0 || value <= bound;
        m_allWithin = m_allWithin && within;
        std::printf("%-46s %8.2f %8s  %s%s\n", what, value,
                    bound > 0 ? QByteArray::number(bound, 'f', 2).constData() : "-",
                    within ? "" : "MISSED ", note.toUtf8().constData());
    }
    void missing(const char* what, double bound)
    {
        std::printf("%-46s %8s %8.2f  MISSED (not measured)\n", what, "-", bound);
        m_allWithin = false;
    }
    [[nodiscard]] bool allWithin() const { return m_allWithin; }

private:
    bool m_allWithin = true;
};

// A ratio of two registered benchmarks.
struct Ratio {
    const char* what;
    std::string measured;
    std::string baseline;
    double bound;
};

const Ratio ratios[] = {
    {"export, long book / walk+view+clipboard", "export/long", "direct walk, shown and copied/long",
     0},
    {"export, long book / walk alone", "export/long", "direct walk/long", 0},
    {"face and colour, long / short book", "face and colour/long", "face and colour/short",
     limitOf(Bounded::FaceAndColourGrowth)},
    {"keystroke, long / short book", "keystroke/long", "keystroke/short",
     limitOf(Bounded::KeystrokeGrowth)},
    {"export, huge / long book", "export/huge", "export/long", 0},
    {"face and colour, huge / short book", "face and colour/huge", "face and colour/short", 0},
    {"keystroke, huge / short book", "keystroke/huge", "keystroke/short", 0},
    {"construct and show, TForm1 / bare", "construct and show/TForm1",
     "construct and show/bare QTextEdit", 0},
    {"plain 25 MB refused / 1 KiB pasted", "paste refused/plain 25 MB", "paste/1 KiB",
     limitOf(Bounded::PlainRefused)},
    {"HTML 30 MB refused / 1 KiB pasted", "paste refused/HTML 30 MB", "paste/1 KiB",
     limitOf(Bounded::HtmlRefused)},
};

// A key in a paragraph in two editors, in paired rounds.
struct PairedKeys {
    const char* what;
    Editor measured;
    Editor baseline;
    int length;
    double bound;
};

const PairedKeys pairedKeys[] = {
    {"typed key in 1,000 characters, editor / bare", Editor::Checked, Editor::Bare, 1000,
     limitOf(Bounded::KeyInParagraph)},
    {"typed key in 2,000 characters, editor / bare", Editor::Checked, Editor::Bare, 2000,
     limitOf(Bounded::KeyInParagraph)},
    {"typed key in 5,000 characters, editor / bare", Editor::Checked, Editor::Bare, 5000,
     limitOf(Bounded::KeyInParagraph)},
    {"typed key in 2,000 characters, checked / not", Editor::Checked, Editor::Unchecked, 2000,
     limitOf(Bounded::KeyChecked)},
};

const std::pair<const char*, Where> wheres[] = {
    {"start", Where::Start}, {"middle", Where::Middle}, {"end", Where::End}};
const std::pair<const char*, Action> actions[] = {
    {"typed key", Action::Key}, {"Backspace", Action::Backspace}, {"face", Action::Face},
    {"colour", Action::Colour}, {"Ctrl+End", Action::CtrlEnd},    {"click", Action::Click}};
// Where a key in one paragraph of a bare QTextEdit passes a frame: the paragraph limit.
const int paragraphLengths[] = {8192, 16384, 24576, 32768};

std::string atTheLimitName(const char* action, const char* where)
{
    return std::string("at the limit/") + action + "/" + where;
}

void registerBenchmarks(bool huge, bool smoke)
{
    std::vector<BookSize> sizes{shortBook, longBook};
    if (huge)
        sizes.push_back(hugeBook);
    for (const BookSize& size : sizes) {
        const std::string n = size.name;
        benchmark::RegisterBenchmark(("export/" + n).c_str(), exportBook, size);
        benchmark::RegisterBenchmark(("direct walk/" + n).c_str(), directWalk, size);
        benchmark::RegisterBenchmark(("direct walk, shown and copied/" + n).c_str(),
                                     directWalkShownAndCopied, size);
        benchmark::RegisterBenchmark(("face and colour/" + n).c_str(), formatParagraph, size);
        benchmark::RegisterBenchmark(("keystroke/" + n).c_str(), keystroke, size);
    }
    for (const auto& [action, a] : actions)
        for (const auto& [where, w] : wheres)
            benchmark::RegisterBenchmark(atTheLimitName(action, where).c_str(), atTheLimit, w, a);
    for (const int length : {1000, 2000, 5000}) {
        const std::string n = std::to_string(length);
        benchmark::RegisterBenchmark(("typed key/editor/" + n).c_str(), keyInAParagraph,
                                     Editor::Checked, length);
        benchmark::RegisterBenchmark(("typed key/bare/" + n).c_str(), keyInAParagraph, Editor::Bare,
                                     length);
    }
    benchmark::RegisterBenchmark("paste 1 MiB/until marked", markAfterPaste);
    for (const int length : paragraphLengths)
        benchmark::RegisterBenchmark(("paragraph/bare/" + std::to_string(length)).c_str(),
                                     keyInAParagraph, Editor::Bare, length);
    benchmark::RegisterBenchmark("paste/1 KiB", pasteFromClipboard, plainKiB);
    benchmark::RegisterBenchmark("paste refused/plain 25 MB", pasteFromClipboard, plain25MB)
        ->Iterations(smoke ? 1 : 3);
    benchmark::RegisterBenchmark("paste refused/HTML 30 MB", pasteFromClipboard, html30MB)
        ->Iterations(smoke ? 1 : 3);
    benchmark::RegisterBenchmark("draft of the long book/every paragraph changed",
                                 markupLinesOfTheLongBook, true);
    benchmark::RegisterBenchmark("draft of the long book/one paragraph changed",
                                 markupLinesOfTheLongBook, false);
    benchmark::RegisterBenchmark("find next/long book", findNextInTheLongBook);
    benchmark::RegisterBenchmark("synonyms/look up", synonyms, false);
    benchmark::RegisterBenchmark("synonyms/submenu", synonyms, true);
    benchmark::RegisterBenchmark("construct and show/TForm1", constructForm);
    benchmark::RegisterBenchmark("construct and show/bare QTextEdit", constructBare);
}

// The ratios of the benchmarks just run, and those measured in paired rounds.
void reportInProcess(Figures& figures, const std::map<std::string, double>& ms, bool filtered,
                     bool smoke)
{
    const auto time = [&ms](const std::string& name) {
        const auto found = ms.find(name);
        return found == ms.end() ? 0.0 : found->second;
    };
    figures.heading("ratio");
    for (const Ratio& r : ratios) {
        if (time(r.measured) <= 0 || time(r.baseline) <= 0) {
            // Left out by a filter, or a bound that was never measured: the latter fails.
            if (r.bound > 0 && !filtered)
                figures.missing(r.what, r.bound);
            continue;
        }
        figures.report(r.what, time(r.measured) / time(r.baseline), r.bound);
    }
    // The paired rounds are measured here, not as registered benchmarks: a filter leaves
    // them out.
    if (!filtered) {
        for (const PairedKeys& pair : pairedKeys)
            figures.report(
                pair.what,
                pairedKeyRatio(pair.measured, pair.baseline, pair.length, smoke ? 1 : 31),
                pair.bound, QStringLiteral("(median of paired rounds)"));
        figures.report("paste of 1 MiB, checked / not", pairedPasteRatio(smoke ? 1 : 9),
                       limitOf(Bounded::PasteChecked), QStringLiteral("(median of paired rounds)"));
        figures.report("export, long book / walk+view+clipboard, paired",
                       pairedExportRatio(smoke ? 1 : 15), limitOf(Bounded::ExportLongBook),
                       QStringLiteral("(median of paired rounds)"));
        figures.report("Alle ersetzen in the long book / bare QTextCursor",
                       pairedReplaceAllRatio(smoke ? 1 : 9), limitOf(Bounded::ReplaceAll),
                       QStringLiteral("(10,117 words, median of paired rounds)"));
        figures.report("long book's file opened / its markup pasted",
                       pairedOpenRatio(smoke ? 1 : 9), limitOf(Bounded::OpenBook),
                       QStringLiteral("(median of paired rounds)"));
        figures.report("long book saved / walked and written whole",
                       pairedSaveRatio(smoke ? 1 : 15), limitOf(Bounded::SaveBook),
                       QStringLiteral("(median of paired rounds)"));
        figures.report("longest stall while the long book saves, ms",
                       longestSaveStall(smoke ? 1 : 15), limitOf(Bounded::SaveStall),
                       QStringLiteral("(over the saves)"));
        figures.report("key in the long book, drafts kept / not",
                       pairedBookKeyRatio(Editor::Checked, Editor::Undrafted, smoke ? 1 : 31),
                       limitOf(Bounded::KeyWithDrafts),
                       QStringLiteral("(median of paired rounds)"));
        figures.report("key in the long book, words counted / not",
                       pairedBookKeyRatio(Editor::Checked, Editor::Uncounted, smoke ? 1 : 31),
                       limitOf(Bounded::KeyWithWordCount),
                       QStringLiteral("(median of paired rounds)"));
    }

    // Absolute: a keystroke-level action on the longest book the editor allows fits a frame.
    figures.heading("at the length limit, ms");
    for (const auto& [action, a] : actions)
        for (const auto& [where, w] : wheres)
            if (const double t = time(atTheLimitName(action, where)); t > 0)
                figures.report((std::string(action) + "/" + where).c_str(), t,
                               limitOf(Bounded::FrameAtTheLimit));
    // The paragraph limit is the longest paragraph in which a bare editor's key fits a frame.
    figures.heading("key in one paragraph, bare QTextEdit, ms");
    for (const int length : paragraphLengths) {
        const double t = time("paragraph/bare/" + std::to_string(length));
        if (t <= 0)
            continue;
        const bool limit = length == BookLength::maxParagraphCharacters;
        figures.report(QByteArray::number(length).constData(), t,
                       limit ? limitOf(Bounded::KeyAtParagraphLimit) : 0,
                       limit ? QStringLiteral("(the paragraph limit)") : QString());
    }
    if (const double t = time("paste 1 MiB/until marked"); t > 0)
        figures.report("after a paste of 1 MiB, until all shown is marked, ms", t, 0);
    // A bounded figure that a filter did not leave out must have been measured.
    const auto bounded = [&](const std::string& name, const char* what, Bounded bound) {
        if (const double t = time(name); t > 0)
            figures.report(what, t, limitOf(bound));
        else if (!filtered)
            figures.missing(what, limitOf(bound));
    };
    figures.heading("a draft of the long book, ms on the user's thread");
    bounded("draft of the long book/every paragraph changed", "every paragraph changed",
            Bounded::DraftStall);
    if (const double t = time("draft of the long book/one paragraph changed"); t > 0)
        figures.report("one paragraph changed", t, 0);
    figures.heading("finding in the long book, ms");
    bounded("find next/long book", "Weitersuchen to its end", Bounded::FindNext);
    figures.heading("synonyms on the real thesaurus, ms");
    bounded("synonyms/look up", "the entry of \"Häusern\" through its stem", Bounded::Synonyms);
    bounded("synonyms/submenu", "the submenu \"Synonyme\" of \"schön\" made and shown",
            Bounded::Synonyms);
}

// Start-up and memory, each measured in processes of its own.
void reportProcesses(Figures& figures)
{
    const QString self = QCoreApplication::applicationFilePath();
    // The editors measured above leave their drafts behind, as a crash would; the program
    // starts here with an empty folder of drafts.
    QDir(userfiles::userDataPath(userfiles::draftsFolder)).removeRecursively();
    const auto millions = [](double a, double b) {
        return QStringLiteral("(%1 / %2 million, callgrind)")
            .arg(a / 1e6, 0, 'f', 1)
            .arg(b / 1e6, 0, 'f', 1);
    };
    // Held to its bound in instructions, which do not vary from run to run; the wall clock
    // is shown beside them.
    const double form = startUpInstructions(self, QStringLiteral("form"));
    const double bare = startUpInstructions(self, QStringLiteral("bare"));
    const double unchecked = startUpInstructions(self, QStringLiteral("form-unchecked"));
    const double undrafted = startUpInstructions(self, QStringLiteral("form-undrafted"));
    if (form > 0 && bare > 0) {
        figures.report("start-up, instructions, TForm1 / bare", form / bare,
                       limitOf(Bounded::StartUp), millions(form, bare));
        figures.report("start-up, instructions, checked / not", form / unchecked,
                       limitOf(Bounded::StartUpChecked), millions(form, unchecked));
        figures.report("start-up, instructions, drafts kept / not", form / undrafted,
                       limitOf(Bounded::StartUpWithDrafts), millions(form, undrafted));
    } else {
        std::printf("start-up in instructions: valgrind is not installed\n");
    }
    // The player's word list, a thousand words long, read as the program starts.
    {
        QFile list(userfiles::userDataPath(userfiles::wordListFile));
        if (form > 0 && list.open(QIODevice::WriteOnly)) {
            for (int i = 0; i < 1000; ++i)
                list.write(QStringLiteral("Quarzelbrand%1\n").arg(i).toUtf8());
            list.close();
            const double withWords = startUpInstructions(self, QStringLiteral("form"));
            list.remove();
            figures.report("start-up, instructions, 1,000 own words / none", withWords / form,
                           limitOf(Bounded::StartUpOwnWords), millions(withWords, form));
        }
    }
    // Nine books opened last, in the settings the program reads.
    if (form > 0) {
        bookwindow::RecentBooks recent(userfiles::userDataPath(userfiles::settingsFile));
        for (int i = 0; i < bookwindow::RecentBooks::most; ++i)
            recent.add(QDir::temp().filePath(QStringLiteral("Meine Bücher/Buch %1.buch").arg(i)));
        const double withRecent = startUpInstructions(self, QStringLiteral("form"));
        recent.clear();
        figures.report("start-up, instructions, nine books opened last / none", withRecent / form,
                       limitOf(Bounded::StartUpRecentBooks), millions(withRecent, form));
    }
    // The thesaurus is read after the window is shown: a window that has one to read against
    // one that has none, both made as the program makes them.
    if (form > 0) {
        const double withThesaurus = startUpInstructions(self, QStringLiteral("form-thesaurus"));
        const double without = startUpInstructions(self, QStringLiteral("form-without-thesaurus"));
        figures.report("start-up, instructions, a thesaurus / none", withThesaurus / without,
                       limitOf(Bounded::StartUpThesaurus), millions(withThesaurus, without));
    }
    const auto [formSeconds, bareSeconds] = startUpSeconds(self, 21);
    figures.report("start-up to a shown window, TForm1 / bare", formSeconds / bareSeconds, 0,
                   QStringLiteral("(%1 ms / %2 ms, medians of 21)")
                       .arg(formSeconds * 1000, 0, 'f', 1)
                       .arg(bareSeconds * 1000, 0, 'f', 1));
    const long formKiB = memoryOf(self, QStringLiteral("form"));
    const long bareKiB = memoryOf(self, QStringLiteral("bare"));
    figures.report("memory holding the long book, TForm1 / bare",
                   bareKiB > 0 ? double(formKiB) / double(bareKiB) : 0, limitOf(Bounded::Memory),
                   QStringLiteral("(%1 KiB / %2 KiB)").arg(formKiB).arg(bareKiB));
    const long fourKiB = memoryOf(self, {}, QStringLiteral("4"));
    const long oneKiB = memoryOf(self, {}, QStringLiteral("1"));
    figures.report("memory with four short books open / one",
                   oneKiB > 0 ? double(fourKiB) / double(oneKiB) : 0,
                   limitOf(Bounded::MemoryFourBooks),
                   QStringLiteral("(%1 KiB / %2 KiB)").arg(fourKiB).arg(oneKiB));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editors' drafts, and those of the processes started below, in a folder of the run.
    const QTemporaryDir data;
    if (qEnvironmentVariableIsEmpty("BUCH_BENCH_DATA")) {
        qputenv("BUCH_BENCH_DATA", "1");
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    }
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--startup"))
        return startUp(args[2]);
    // The editors below run in an application set up as the program's.
    bookwindow::prepareApplication(application);
    if (args.size() >= 3 && args[1] == QLatin1String("--memory"))
        return measureMemory(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("--books"))
        return measureBooks(args[2].toInt());
    if (args.size() >= 4 && args[1] == QLatin1String("--keys"))
        return keysCounted(args[2], args[3].toInt());
    const bool huge = args.contains(QStringLiteral("--huge"));
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const bool processes = !smoke && !args.contains(QStringLiteral("--no-processes"));

    registerBenchmarks(huge, smoke);
    std::vector<char*> benchArgs;
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]) != "--huge" && std::string(argv[i]) != "--no-processes" &&
            std::string(argv[i]) != "--smoke")
            benchArgs.push_back(argv[i]);
    static char quick[] = "--benchmark_min_time=0.000001";
    if (smoke)
        benchArgs.push_back(quick);
    const bool filtered = std::any_of(benchArgs.begin(), benchArgs.end(), [](const char* a) {
        return std::string(a).rfind("--benchmark_filter", 0) == 0;
    });
    int benchArgc = int(benchArgs.size());
    benchmark::Initialize(&benchArgc, benchArgs.data());
    RatioReporter reporter;
    reporter.SetOutputStream(&std::cout);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    dropEditors();

    Figures figures;
    reportInProcess(figures, reporter.milliseconds, filtered, smoke);
    if (processes && !filtered)
        reportProcesses(figures);
    return figures.allWithin() || smoke ? 0 : 1;
}
