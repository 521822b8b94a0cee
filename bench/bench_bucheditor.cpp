// Speed and memory of the editor on a long book, each against a baseline from the same run.
//
//   bench_bucheditor                     all benchmarks, then the ratios
//   bench_bucheditor --huge              also a 10 MiB book, for the growth table
//   bench_bucheditor --memory form|bare  (internal) resident memory of one editor
#include "Unit1.h"
#include "book_text_edit.h"
#include "rich_edit_surface.h"
#include "sample_book.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

struct BookSize {
    const char* name;
    int paragraphs;
    int paragraphLength;
    int longEvery;
};

constexpr BookSize shortBook{"short", 10, 100, 0};    // about 1 KiB
constexpr BookSize longBook{"long", 4000, 240, 400};  // about 1 MiB
constexpr BookSize hugeBook{"huge", 40000, 240, 400}; // about 10 MiB

void prepare(QWidget& window)
{
    window.resize(736, 630);
    window.show();
    QCoreApplication::processEvents();
}

// Made once per size and kept for all benchmarks; dropped before the application ends.
std::map<std::string, std::unique_ptr<TForm1>> editors;

TForm1& editor(const BookSize& size)
{
    auto& form = editors[size.name];
    if (!form) {
        form = std::make_unique<TForm1>();
        prepare(*form);
        fillSampleBook(form->RichEdit1->document(), size.paragraphs, size.paragraphLength,
                       size.longEvery);
        QCoreApplication::processEvents();
    }
    return *form;
}

void placeCaretInParagraph(TForm1& form, int paragraph)
{
    const QTextBlock block = form.RichEdit1->document()->findBlockByNumber(paragraph);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextWord);
    form.RichEdit1->setTextCursor(cursor);
}

void exportBook(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    for (auto _ : state)
        form.Exportieren1Click(nullptr);
    state.counters["bytes"] = double(form.Memo1->markup().size());
}

void directWalk(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    for (auto _ : state) {
        QString markup = directMarkup(form.RichEdit1->document());
        benchmark::DoNotOptimize(markup);
    }
}

void formatParagraph(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    const int near_end = std::max(0, size.paragraphs - 5);
    bool flip = false;
    for (auto _ : state) {
        placeCaretInParagraph(form, near_end);
        if ((flip = !flip)) {
            form.ToolButton11Click(nullptr);
            form.Rot1Click(nullptr);
        } else {
            form.ToolButton10Click(nullptr);
            form.Blau1Click(nullptr);
        }
    }
}

void keystroke(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    form.RichEdit1->setFocus();
    for (auto _ : state) {
        form.RichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClick(form.RichEdit1, Qt::Key_X);
        QTest::keyClick(form.RichEdit1, Qt::Key_Backspace);
    }
}

void startupForm(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        prepare(form);
    }
}

void startupBare(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.setCentralWidget(new QTextEdit(&window));
        prepare(window);
    }
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// The growth of resident memory from loading the long book, in this process alone.
int measureMemory(const QString& which)
{
    const long before = residentKiB();
    std::unique_ptr<QWidget> window;
    QTextEdit* edit = nullptr;
    if (which == QLatin1String("form")) {
        auto form = std::make_unique<TForm1>();
        edit = form->RichEdit1;
        window = std::move(form);
    } else {
        auto bare = std::make_unique<QMainWindow>();
        edit = new QTextEdit(bare.get());
        bare->setCentralWidget(edit);
        window = std::move(bare);
    }
    prepare(*window);
    fillSampleBook(edit->document(), longBook.paragraphs, longBook.paragraphLength,
                   longBook.longEvery);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_X);
    QCoreApplication::processEvents();
    std::printf("%ld\n", residentKiB() - before);
    return 0;
}

long memoryOf(const QString& program, const QString& which)
{
    QProcess child;
    child.start(program, {QStringLiteral("--memory"), which});
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toLong();
}

// Keeps every figure for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e6; // us -> s
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

struct Ratio {
    const char* what;
    std::string measured;
    std::string baseline;
    double bound;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--memory"))
        return measureMemory(args[2]);
    const bool huge = args.contains(QStringLiteral("--huge"));

    std::vector<BookSize> sizes{shortBook, longBook};
    if (huge)
        sizes.push_back(hugeBook);
    for (const BookSize& size : sizes) {
        const std::string n = size.name;
        benchmark::RegisterBenchmark(("export/" + n).c_str(), exportBook, size);
        benchmark::RegisterBenchmark(("direct walk/" + n).c_str(), directWalk, size);
        benchmark::RegisterBenchmark(("face and colour/" + n).c_str(), formatParagraph, size);
        benchmark::RegisterBenchmark(("keystroke/" + n).c_str(), keystroke, size);
    }
    benchmark::RegisterBenchmark("startup/TForm1", startupForm);
    benchmark::RegisterBenchmark("startup/bare QTextEdit", startupBare);

    std::vector<char*> benchArgs;
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]) != "--huge")
            benchArgs.push_back(argv[i]);
    int benchArgc = int(benchArgs.size());
    benchmark::Initialize(&benchArgc, benchArgs.data());
    RatioReporter reporter;
    reporter.SetOutputStream(&std::cout);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    editors.clear();

    const Ratio ratios[] = {
        {"export of the long book / direct walk", "export/long", "direct walk/long", 2},
        {"face and colour, long / short book", "face and colour/long", "face and colour/short", 2},
        {"keystroke, long / short book", "keystroke/long", "keystroke/short", 2},
        {"start-up, TForm1 / bare QTextEdit", "startup/TForm1", "startup/bare QTextEdit", 1.5},
    };
    std::printf("\n%-46s %10s %10s\n", "ratio", "value", "bound");
    bool allWithin = true;
    for (const Ratio& r : ratios) {
        const auto m = reporter.seconds.find(r.measured);
        const auto b = reporter.seconds.find(r.baseline);
        if (m == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0)
            continue; // filtered out
        const double value = m->second / b->second;
        allWithin = allWithin && value <= r.bound;
        std::printf("%-46s %10.2f %10.2f%s\n", r.what, value, r.bound,
                    value <= r.bound ? "" : "  MISSED");
    }
    if (!args.contains(QStringLiteral("--no-memory"))) {
        const long form = memoryOf(QCoreApplication::applicationFilePath(), QStringLiteral("form"));
        const long bare = memoryOf(QCoreApplication::applicationFilePath(), QStringLiteral("bare"));
        const double value = bare > 0 ? double(form) / double(bare) : 0;
        allWithin = allWithin && value <= 1.5;
        std::printf("%-46s %10.2f %10.2f%s   (%ld KiB / %ld KiB)\n",
                    "memory holding the long book, TForm1 / bare", value, 1.5,
                    value <= 1.5 ? "" : "  MISSED", form, bare);
    }
    return allWithin ? 0 : 1;
}
