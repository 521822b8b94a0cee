// Speed and memory of the editor on a long book, each against a baseline from the same run.
//
//   bench_bucheditor                     all benchmarks, then the ratios
//   bench_bucheditor --huge              also a 10 MiB book, for the growth table
//   bench_bucheditor --no-processes      without the start-up and memory runs
//   bench_bucheditor --smoke             one quick pass of everything in-process, no bounds
//   bench_bucheditor --memory form|bare  (internal) resident memory of one editor
//   bench_bucheditor --startup form|form-unchecked|bare
//                                        (internal) start to a shown window, then quit
//   bench_bucheditor --keys editor|unchecked|bare LENGTH
//                                        200 keys in a paragraph of LENGTH characters,
//                                        for valgrind --tool=callgrind --collect-atstart=no
#include "bench/sample_book.h"
#include "spelling/spell_checker.h"
#include "surface/book_length.h"
#include "surface/rich_edit_surface.h"
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/book_text_edit.h"
#include "window/page_look.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Switches callgrind's counting on or off; nothing outside callgrind.
#define BUCH_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define BUCH_TOGGLE_COUNTING()
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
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
    for (auto _ : state) {
        form.Exportieren1Click(nullptr);
        // Back to the text, as the user goes on writing before the next export.
        state.PauseTiming();
        form.Bearbeiten1Click(nullptr);
        state.ResumeTiming();
    }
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

// The least any export can do for the same result: the string, shown in a plain text view
// and put on the clipboard.
void directWalkShownAndCopied(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    QPlainTextEdit view;
    view.setReadOnly(true);
    view.setUndoRedoEnabled(false);
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    for (auto _ : state) {
        const QString markup = directMarkup(form.RichEdit1->document());
        view.setPlainText(markup);
        QGuiApplication::clipboard()->setText(markup);
    }
}

void formatParagraph(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    bool flip = false;
    for (auto _ : state) {
        placeCaretInParagraph(form, size.paragraphs - 1);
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

// A book as long as the editor lets it grow, with room for one more typed character.
TForm1& bookAtTheLimit()
{
    auto& form = editors["at the limit"];
    if (!form) {
        form = std::make_unique<TForm1>();
        prepare(*form);
        QTextDocument* document = form->RichEdit1->document();
        fillSampleBook(document, longBook.paragraphs, longBook.paragraphLength, longBook.longEvery);
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        QString rest;
        while (document->characterCount() - 1 + rest.size() + 1 < BookLength::maxCharacters) {
            rest += rest.size() % 200 == 199 ? QChar(QChar::ParagraphSeparator)
                                             : QChar(char16_t(u'a' + rest.size() % 26));
        }
        end.insertText(QStringLiteral("\n") + rest.left(rest.size() - 1));
        QCoreApplication::processEvents();
    }
    return *form;
}

enum class Where { Start, Middle, End };
enum class Action { Key, Backspace, Face, Colour, CtrlEnd, Click };

// One keystroke-level action at the start, middle or end of a book at the length limit;
// every one of them must fit in a frame (16 ms).
void atTheLimit(benchmark::State& state, Where where, Action action)
{
    TForm1& form = bookAtTheLimit();
    QTextEdit* edit = form.RichEdit1;
    QTextDocument* document = edit->document();
    edit->setFocus();
    const int blocks = document->blockCount();
    const int block = where == Where::Start ? 0 : where == Where::Middle ? blocks / 2 : blocks - 1;
    const auto placeCaret = [&] {
        QTextCursor cursor(document->findBlockByNumber(block));
        cursor.movePosition(QTextCursor::EndOfWord);
        edit->setTextCursor(cursor);
    };
    placeCaret();
    edit->ensureCursorVisible();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        flip = !flip;
        if (action == Action::Backspace) // the character that the Backspace takes
            QTest::keyClick(edit, Qt::Key_X);
        if (action == Action::CtrlEnd || action == Action::Click)
            placeCaret();
        const QPoint caret = edit->cursorRect().center();
        state.ResumeTiming();
        switch (action) {
        case Action::Key:
            QTest::keyClick(edit, flip ? Qt::Key_X : Qt::Key_Backspace);
            break;
        case Action::Backspace:
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case Action::Face:
            flip ? form.ToolButton11Click(nullptr) : form.ToolButton10Click(nullptr);
            break;
        case Action::Colour:
            flip ? form.Rot1Click(nullptr) : form.Blau1Click(nullptr);
            break;
        case Action::CtrlEnd:
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            break;
        case Action::Click:
            QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                              caret + QPoint(flip ? 3 : -3, 0));
            break;
        }
    }
    if (action == Action::Key && flip) // leave room for the next one's character
        QTest::keyClick(edit, Qt::Key_Backspace);
}

// The baseline editor: a bare QTextEdit in the book's first face, stand-in included, focused,
// as the editor's page starts.
QTextEdit* bareEditor(QWidget* parent)
{
    bookwindow::installStandInFaces();
    auto* edit = new QTextEdit(parent);
    edit->setFont(QFont(QStringLiteral("Magic Cards"), BookTextEdit::pointSize));
    edit->setFocus(); // with its caret, as the editor starts
    return edit;
}

// Text of a paragraph `length` characters long, in words as a book has them.
QString paragraphOf(int length)
{
    QString text;
    text.reserve(length);
    static const QString words =
        QStringLiteral("Das Buch der Wege, Kapitel Eins: Grüße aus dem Drachenhort. ");
    while (text.size() < length)
        text += words.at(text.size() % words.size());
    return text;
}

// Which editor a benchmark types into.
enum class Editor {
    Checked,   // the editor as it starts, checking the spelling
    Unchecked, // the editor without a dictionary
    Bare,      // a bare QTextEdit of the same face, wrap and size
};

// The window, its dictionary read where it is checked.
std::unique_ptr<TForm1> windowFor(Editor editor)
{
    auto form = editor == Editor::Unchecked ? std::make_unique<TForm1>(QStringList{})
                                            : std::make_unique<TForm1>();
    prepare(*form);
    if (editor == Editor::Checked &&
        !QTest::qWaitFor([&form] { return form->spelling().hasDictionary(); }, 10000))
        std::fprintf(stderr, "no German dictionary: the checked editor checks nothing\n");
    return form;
}

// An editor holding one paragraph of `length` characters, the caret in its middle.
struct KeyTarget {
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTextEdit> bare;
    QTextEdit* edit = nullptr;
};

KeyTarget keyTarget(Editor editor, int length)
{
    KeyTarget target{windowFor(editor), nullptr, nullptr};
    target.edit = target.form->RichEdit1;
    if (editor == Editor::Bare) {
        target.bare.reset(bareEditor(nullptr));
        target.bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        target.bare->resize(target.form->RichEdit1->size());
        target.bare->show();
        target.edit = target.bare.get();
    }
    target.edit->setPlainText(paragraphOf(length));
    QTextCursor middle(target.edit->document());
    middle.setPosition(length / 2);
    target.edit->setTextCursor(middle);
    target.edit->setFocus();
    QCoreApplication::processEvents();
    return target;
}

// A key typed, and taken back by the next, each with its repaint as the user waits for it.
void typeKey(QTextEdit* edit, bool& flip)
{
    flip = !flip;
    QTest::keyClick(edit, flip ? Qt::Key_X : Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

// A key in the middle of a paragraph of `length` characters.
void keyInAParagraph(benchmark::State& state, Editor editor, int length)
{
    const KeyTarget target = keyTarget(editor, length);
    bool flip = false;
    for (auto _ : state)
        typeKey(target.edit, flip);
}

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

// Keys typed into one paragraph, counted under callgrind from the first key to the last:
// where the editor's instructions per key go, against the bare editor's.
int keysCounted(const QString& which, int length)
{
    const Editor editor = which == QLatin1String("bare")        ? Editor::Bare
                          : which == QLatin1String("unchecked") ? Editor::Unchecked
                                                                : Editor::Checked;
    const KeyTarget target = keyTarget(editor, length);
    bool flip = false;
    BUCH_TOGGLE_COUNTING();
    for (int i = 0; i < 200; ++i)
        typeKey(target.edit, flip);
    BUCH_TOGGLE_COUNTING();
    return 0;
}

// The same keys in two editors side by side, a batch at a time.
double pairedKeyRatio(Editor measured, Editor baseline, int length, int rounds)
{
    const KeyTarget a = keyTarget(measured, length);
    const KeyTarget b = keyTarget(baseline, length);
    const auto batch = [](QTextEdit* edit) {
        return [edit] {
            return nanosecondsOf([edit] {
                bool flip = false;
                for (int i = 0; i < 40; ++i)
                    typeKey(edit, flip);
            });
        };
    };
    return medianOfTurns(rounds, batch(a.edit), batch(b.edit));
}

// Pasting from the clipboard into an empty editor with a refusal that asks nobody.
void pasteFromClipboard(benchmark::State& state, QMimeData* (*make)())
{
    TForm1 form;
    prepare(form);
    form.RichEdit1->gate().setRefusalHandler([](const QString&) {});
    form.RichEdit1->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        form.RichEdit1->clear();
        QGuiApplication::clipboard()->setMimeData(make());
        state.ResumeTiming();
        form.RichEdit1->paste();
    }
}

// A book's worth of German prose, `size` characters in paragraphs of about 240; every fifth
// word is misspelt in a way of its own for each `seed`, so no lookup is remembered from
// before.
QString proseOf(qsizetype size, int seed)
{
    static const QStringList words =
        QStringLiteral(
            "Der Drache schläft seit hundert Jahren im Hort unter dem Berg, und niemand wagt sich "
            "über die Brücke, die zu seinem Tor führt. Nur die Wächterin geht jeden Morgen hinauf")
            .split(u' ');
    QString text;
    text.reserve(size + 300);
    for (qsizetype i = 0, line = 0; text.size() < size; ++i) {
        if (i % 5 == 4)
            text += words[i % words.size()] + QChar(char16_t(u'a' + seed % 26)) +
                    QChar(char16_t(u'q' + i % 7));
        else
            text += words[i % words.size()];
        text += text.size() - line > 240 ? (line = text.size() + 1, u'\n') : u' ';
    }
    return text;
}

// Just under the book's limit, so that it is taken.
constexpr qsizetype mebibyteOfProse = (1 << 20) - 1024;

// A refused paste would be a bug in the benchmark, not a figure.
void refused(const QString&)
{
    std::fprintf(stderr, "the paste was refused\n");
    std::abort();
}

// Empties the editor of `form` and puts new prose of 1 MiB on the clipboard.
void readyToPasteProse(TForm1& form, int seed)
{
    form.RichEdit1->gate().setRefusalHandler(refused);
    form.RichEdit1->clear();
    auto* data = new QMimeData;
    data->setText(proseOf(mebibyteOfProse, seed));
    QGuiApplication::clipboard()->setMimeData(data);
}

// The same paste in the editor that checks the spelling and in one that does not, with the
// repaint, in turns as the keys above.
double pairedPasteRatio(int rounds)
{
    const std::unique_ptr<TForm1> checked = windowFor(Editor::Checked);
    const std::unique_ptr<TForm1> unchecked = windowFor(Editor::Unchecked);
    int seed = 0;
    const auto paste = [&seed](TForm1& form) {
        return [&seed, &form] {
            readyToPasteProse(form, ++seed);
            return nanosecondsOf([&form] {
                form.RichEdit1->paste();
                form.RichEdit1->viewport()->repaint();
            });
        };
    };
    return medianOfTurns(rounds, paste(*checked), paste(*unchecked));
}

// From the end of that paste until every word shown is checked and marked.
void markAfterPaste(benchmark::State& state)
{
    const std::unique_ptr<TForm1> form = windowFor(Editor::Checked);
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        readyToPasteProse(*form, ++seed);
        form->RichEdit1->paste();
        state.ResumeTiming();
        form->RichEdit1->viewport()->repaint();
    }
}

QMimeData* plainKiB()
{
    auto* data = new QMimeData;
    data->setText(paragraphOf(1024));
    return data;
}

QMimeData* plain25MB()
{
    auto* data = new QMimeData;
    data->setText(paragraphOf(25'000'000));
    return data;
}

// A large documentation page as a browser copies it: 30 MB of HTML, 3 MB of plain text.
QMimeData* html30MB()
{
    auto* data = new QMimeData;
    const QString text = paragraphOf(3'000'000);
    QString html;
    html.reserve(30'000'000);
    for (qsizetype at = 0; html.size() < 30'000'000; at = (at + 300) % text.size())
        html += QStringLiteral("<p style=\"margin: 0px; color: rgb(0, 0, 0); font-family: "
                               "sans-serif;\"><span class=\"token keyword\">") +
                text.mid(at, 300) + QStringLiteral("</span></p>\n");
    data->setHtml(html);
    data->setText(text);
    return data;
}

void constructForm(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        prepare(form);
    }
}

void constructBare(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.setCentralWidget(bareEditor(&window));
        prepare(window);
    }
}

// What the user waits for: the program started until its window is shown and painted.
int startUp(const QString& which)
{
    std::unique_ptr<QWidget> window;
    if (which.startsWith(QLatin1String("form"))) {
        bookwindow::prepareApplication(*qApp);
        window = which == QLatin1String("form") ? std::make_unique<TForm1>()
                                                : std::make_unique<TForm1>(QStringList{});
    } else {
        auto bare = std::make_unique<QMainWindow>();
        bare->setCentralWidget(bareEditor(bare.get()));
        window = std::move(bare);
    }
    window->show();
    // Exposed means painted: the widgets draw themselves into the backing store on exposure.
    const bool shown = QTest::qWaitForWindowExposed(window.get());
    // Counted up to here: what follows, work done after the window is up and the teardown,
    // the user does not wait for.
    BUCH_TOGGLE_COUNTING();
    return shown ? 0 : 1;
}

// Median wall time of `runs` start-ups of each kind, interleaved so both see the same machine.
std::pair<double, double> startUpSeconds(const QString& program, int runs)
{
    std::vector<double> form;
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        for (const auto& [which, times] : {std::pair{"form", &form}, std::pair{"bare", &bare}}) {
            QElapsedTimer timer;
            timer.start();
            QProcess child;
            child.start(program, {QStringLiteral("--startup"), QLatin1String(which)});
            child.waitForFinished(60000);
            times->push_back(double(timer.nsecsElapsed()) / 1e9);
        }
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(form), median(bare)};
}

// Instructions executed by one start-up under callgrind, which counts the same on every run;
// 0 where valgrind is not installed.
double startUpInstructions(const QString& program, const QString& which)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return 0;
    QProcess child;
    child.start(valgrind, {QStringLiteral("--tool=callgrind"),
                           QStringLiteral("--callgrind-out-file=/dev/null"), program,
                           QStringLiteral("--startup"), which});
    child.waitForFinished(600000);
    static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
    const QRegularExpressionMatch m =
        collected.match(QString::fromLocal8Bit(child.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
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
        edit = bareEditor(bare.get());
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
                // By the name it was registered under: a fixed count of iterations would
                // otherwise add "/iterations:N" and the ratio would not find its row.
                milliseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / 1e6; // ns -> ms
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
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
    if (args.size() >= 3 && args[1] == QLatin1String("--startup"))
        return startUp(args[2]);
    // The editors below run in an application set up as the program's.
    bookwindow::prepareApplication(application);
    if (args.size() >= 3 && args[1] == QLatin1String("--memory"))
        return measureMemory(args[2]);
    if (args.size() >= 4 && args[1] == QLatin1String("--keys"))
        return keysCounted(args[2], args[3].toInt());
    const bool huge = args.contains(QStringLiteral("--huge"));
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const bool processes = !smoke && !args.contains(QStringLiteral("--no-processes"));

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
    const std::pair<const char*, Where> wheres[] = {
        {"start", Where::Start}, {"middle", Where::Middle}, {"end", Where::End}};
    const std::pair<const char*, Action> actions[] = {
        {"typed key", Action::Key}, {"Backspace", Action::Backspace}, {"face", Action::Face},
        {"colour", Action::Colour}, {"Ctrl+End", Action::CtrlEnd},    {"click", Action::Click}};
    std::vector<std::string> atLimit;
    for (const auto& [action, a] : actions)
        for (const auto& [where, w] : wheres) {
            atLimit.push_back(std::string("at the limit/") + action + "/" + where);
            benchmark::RegisterBenchmark(atLimit.back().c_str(), atTheLimit, w, a);
        }
    for (const int length : {1000, 2000, 5000}) {
        const std::string n = std::to_string(length);
        benchmark::RegisterBenchmark(("typed key/editor/" + n).c_str(), keyInAParagraph,
                                     Editor::Checked, length);
        benchmark::RegisterBenchmark(("typed key/bare/" + n).c_str(), keyInAParagraph, Editor::Bare,
                                     length);
    }
    benchmark::RegisterBenchmark("paste 1 MiB/until marked", markAfterPaste);
    // Where a key in one paragraph of a bare QTextEdit passes a frame: the paragraph limit.
    const int paragraphLengths[] = {8192, 16384, 24576, 32768};
    for (const int length : paragraphLengths)
        benchmark::RegisterBenchmark(("paragraph/bare/" + std::to_string(length)).c_str(),
                                     keyInAParagraph, Editor::Bare, length);
    benchmark::RegisterBenchmark("paste/1 KiB", pasteFromClipboard, plainKiB);
    benchmark::RegisterBenchmark("paste refused/plain 25 MB", pasteFromClipboard, plain25MB)
        ->Iterations(smoke ? 1 : 3);
    benchmark::RegisterBenchmark("paste refused/HTML 30 MB", pasteFromClipboard, html30MB)
        ->Iterations(smoke ? 1 : 3);
    benchmark::RegisterBenchmark("construct and show/TForm1", constructForm);
    benchmark::RegisterBenchmark("construct and show/bare QTextEdit", constructBare);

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
    editors.clear();

    // Bound 0: shown for information, not held to a bound.
    const Ratio ratios[] = {
        {"export, long book / walk+view+clipboard", "export/long",
         "direct walk, shown and copied/long", 2},
        {"export, long book / walk alone", "export/long", "direct walk/long", 0},
        {"face and colour, long / short book", "face and colour/long", "face and colour/short", 2},
        {"keystroke, long / short book", "keystroke/long", "keystroke/short", 2},
        {"export, huge / long book", "export/huge", "export/long", 0},
        {"face and colour, huge / short book", "face and colour/huge", "face and colour/short", 0},
        {"keystroke, huge / short book", "keystroke/huge", "keystroke/short", 0},
        {"construct and show, TForm1 / bare", "construct and show/TForm1",
         "construct and show/bare QTextEdit", 0},
        {"plain 25 MB refused / 1 KiB pasted", "paste refused/plain 25 MB", "paste/1 KiB", 10},
        {"HTML 30 MB refused / 1 KiB pasted", "paste refused/HTML 30 MB", "paste/1 KiB", 10},
    };
    bool allWithin = true;
    const auto report = [&](const char* what, double value, double bound, const QString& note) {
        const bool within = bound <= 0 || value <= bound;
        allWithin = allWithin && within;
        std::printf("%-46s %8.2f %8s  %s%s\n", what, value,
                    bound > 0 ? QByteArray::number(bound, 'f', 2).constData() : "-",
                    within ? "" : "MISSED ", note.toUtf8().constData());
    };
    std::printf("\n%-46s %8s %8s\n", "ratio", "value", "bound");
    for (const Ratio& r : ratios) {
        const auto m = reporter.milliseconds.find(r.measured);
        const auto b = reporter.milliseconds.find(r.baseline);
        if (m == reporter.milliseconds.end() || b == reporter.milliseconds.end() ||
            b->second <= 0) {
            // Left out by a filter, or a bound that was never measured: the latter fails.
            if (r.bound > 0 && !filtered) {
                std::printf("%-46s %8s %8.2f  MISSED (not measured)\n", r.what, "-", r.bound);
                allWithin = false;
            }
            continue;
        }
        report(r.what, m->second / b->second, r.bound, {});
    }
    // A key in a paragraph, against the bare editor and against the editor that checks no
    // spelling, in paired rounds.
    const struct {
        const char* what;
        Editor measured;
        Editor baseline;
        int length;
        double bound;
    } pairs[] = {
        {"typed key in 1,000 characters, editor / bare", Editor::Checked, Editor::Bare, 1000, 1.1},
        {"typed key in 2,000 characters, editor / bare", Editor::Checked, Editor::Bare, 2000, 1.1},
        {"typed key in 5,000 characters, editor / bare", Editor::Checked, Editor::Bare, 5000, 1.1},
        {"typed key in 2,000 characters, checked / not", Editor::Checked, Editor::Unchecked, 2000,
         1.2},
    };
    for (const auto& pair : pairs)
        report(pair.what, pairedKeyRatio(pair.measured, pair.baseline, pair.length, smoke ? 1 : 31),
               pair.bound, QStringLiteral("(median of paired rounds)"));
    report("paste of 1 MiB, checked / not", pairedPasteRatio(smoke ? 1 : 9), 1.1,
           QStringLiteral("(median of paired rounds)"));
    // Absolute: a keystroke-level action on the longest book the editor allows fits a frame.
    std::printf("\n%-46s %8s %8s\n", "at the length limit, ms", "value", "bound");
    for (const std::string& name : atLimit) {
        const auto m = reporter.milliseconds.find(name);
        if (m != reporter.milliseconds.end())
            report(name.c_str() + std::strlen("at the limit/"), m->second, 16, {});
    }
    // The paragraph limit is the longest paragraph in which a bare editor's key fits a frame.
    std::printf("\n%-46s %8s %8s\n", "key in one paragraph, bare QTextEdit, ms", "value", "bound");
    for (const int length : paragraphLengths) {
        const auto m = reporter.milliseconds.find("paragraph/bare/" + std::to_string(length));
        if (m == reporter.milliseconds.end())
            continue;
        const bool limit = length == BookLength::maxParagraphCharacters;
        report(QByteArray::number(length).constData(), m->second, limit ? 16 : 0,
               limit ? QStringLiteral("(the paragraph limit)") : QString());
    }
    if (const auto m = reporter.milliseconds.find("paste 1 MiB/until marked");
        m != reporter.milliseconds.end())
        report("after a paste of 1 MiB, until all shown is marked, ms", m->second, 0, {});
    if (processes) {
        const QString self = QCoreApplication::applicationFilePath();
        // Held to its bound in instructions, which do not vary from run to run; the wall
        // clock is shown beside them.
        const double formInstructions = startUpInstructions(self, QStringLiteral("form"));
        const double bareInstructions = startUpInstructions(self, QStringLiteral("bare"));
        if (formInstructions > 0 && bareInstructions > 0)
            report("start-up, instructions, TForm1 / bare", formInstructions / bareInstructions,
                   1.2,
                   QStringLiteral("(%1 / %2 million, callgrind)")
                       .arg(formInstructions / 1e6, 0, 'f', 1)
                       .arg(bareInstructions / 1e6, 0, 'f', 1));
        else
            std::printf("start-up in instructions: valgrind is not installed\n");
        const double uncheckedInstructions =
            startUpInstructions(self, QStringLiteral("form-unchecked"));
        if (formInstructions > 0 && uncheckedInstructions > 0)
            report("start-up, instructions, checked / not",
                   formInstructions / uncheckedInstructions, 1.05,
                   QStringLiteral("(%1 / %2 million, callgrind)")
                       .arg(formInstructions / 1e6, 0, 'f', 1)
                       .arg(uncheckedInstructions / 1e6, 0, 'f', 1));
        const auto [form, bare] = startUpSeconds(self, 21);
        report("start-up to a shown window, TForm1 / bare", form / bare, 0,
               QStringLiteral("(%1 ms / %2 ms, medians of 21)")
                   .arg(form * 1000, 0, 'f', 1)
                   .arg(bare * 1000, 0, 'f', 1));
        const long formKiB = memoryOf(self, QStringLiteral("form"));
        const long bareKiB = memoryOf(self, QStringLiteral("bare"));
        report("memory holding the long book, TForm1 / bare",
               bareKiB > 0 ? double(formKiB) / double(bareKiB) : 0, 1.5,
               QStringLiteral("(%1 KiB / %2 KiB)").arg(formKiB).arg(bareKiB));
    }
    return allWithin || smoke ? 0 : 1;
}
