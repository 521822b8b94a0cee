#include "bench/child_modes.h"

#include "bench/harness.h"
#include "bench/sample_book.h"
#include "editor/book_text_edit.h"
#include "editor/thesaurus_view.h"
#include "spelling/dictionary.h"
#include "spelling/spell_checker.h"
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/window_setup.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Switches callgrind's counting on or off; nothing outside callgrind.
#define BUCH_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define BUCH_TOGGLE_COUNTING()
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

namespace {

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

} // namespace

int startUp(const QString& which)
{
    std::unique_ptr<QWidget> window;
    if (which.startsWith(QLatin1String("form"))) {
        bookwindow::prepareApplication(*qApp);
        if (which == QLatin1String("form")) {
            // As the program starts: the drafts left behind looked for first.
            auto windows = bookwindow::openWindows();
            window = std::move(windows.front());
        } else {
            window =
                which == QLatin1String("form-unchecked") ? std::make_unique<TForm1>(QStringList{})
                : which == QLatin1String("form-thesaurus")
                    ? std::make_unique<TForm1>(spelling::dictionaryFolders(), true)
                : which == QLatin1String("form-without-thesaurus")
                    ? std::make_unique<TForm1>(spelling::dictionaryFolders(), true, QStringList{})
                    : std::make_unique<TForm1>(spelling::dictionaryFolders(), false);
        }
    } else {
        auto bare = std::make_unique<QMainWindow>();
        QTextEdit* edit = bareEditor(bare.get());
        // As the book's page always shows its scroll bar, and as the key benchmarks' bare
        // editor does.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        bare->setCentralWidget(edit);
        // As large as the editor's window opens, fitted to the screen the same way: the first
        // paint fills every pixel of it.
        bare->resize(designedSize);
        bookwindow::fitToScreen(*bare);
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

int measureBooks(int count)
{
    // Measured from an application that already shows a window, so the first window's share
    // of Qt's own set-up counts in neither run.
    QMainWindow first;
    first.show();
    if (!QTest::qWaitForWindowExposed(&first))
        return 1;
    const long before = residentKiB();
    std::vector<std::unique_ptr<TForm1>> forms;
    for (int i = 0; i < count; ++i) {
        auto form = std::make_unique<TForm1>();
        prepare(*form);
        fillSampleBook(form->RichEdit1->document(), shortBook.paragraphs, shortBook.paragraphLength,
                       shortBook.longEvery);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return 1;
        forms.push_back(std::move(form));
    }
    // The dictionary and the thesaurus read, as a player has them a moment after the start.
    TForm1& last = *forms.back();
    if (!QTest::qWaitFor(
            [&last] { return last.spelling().hasDictionary() && last.thesaurus().isReady(); },
            20000))
        return 1;
    QCoreApplication::processEvents();
    std::printf("%ld\n", residentKiB() - before);
    return 0;
}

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

long memoryOf(const QString& program, const QString& which, const QString& books)
{
    QProcess child;
    child.start(program, books.isEmpty() ? QStringList{QStringLiteral("--memory"), which}
                                         : QStringList{QStringLiteral("--books"), books});
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toLong();
}

} // namespace bench
