/*
 * Times what the editor does with sample books, in two forms. Registered benchmarks loop over a
 * state, several of them on windows cached by name, so one leaves its text and caret to the next;
 * those that empty or replace the text make a window of their own. The paired functions build both
 * sides first and hand two callables to medianOfTurns, each returning the nanoseconds of one turn.
 * Set-up stays out of the figures, through a paused state or because only an inner lambda is
 * timed. dropEditors ends the cached windows and has to come after the last registered benchmark.
 */
#include "bench/benchmarks.h"

#include "bars/find_panel.h"
#include "books/book_file.h"
#include "editor/book_text_edit.h"
#include "editor/thesaurus_view.h"
#include "files/book_file.h"
#include "surface/book_length.h"
#include "surface/finder.h"
#include "surface/markup_lines.h"
#include "window/markup_memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

namespace {

// Made once per size and kept for all benchmarks; dropped before the application ends.
std::map<std::string, std::unique_ptr<TForm1>> editors;

// Makes and fills the window at the first request and returns the same one afterwards. The name
// alone is the key, so two sizes with one name would share a book. The reference holds until
// dropEditors.
TForm1& editor(const BookSize& size)
{
    // Indexing inserts an empty pointer for a new name, and the reference lets the window be
    // stored in that same place.
    auto& form = editors[size.name];
    if (!form) {
        form = std::make_unique<TForm1>();
        prepare(*form);
        fillSampleBook(form->RichEdit1->document(), size.paragraphs, size.paragraphLength,
                       size.longEvery);
        // Events queued by the filling are handled here; otherwise the first timed iteration would
        // pay for them.
        QCoreApplication::processEvents();
    }
    return *form;
}

// The cursor starts at the beginning of the block and goes on to the next word, so the caret stays
// in this paragraph only if it has more than one word. The number counts from 0 and must belong to
// an existing block.
void placeCaretInParagraph(TForm1& form, int paragraph)
{
    const QTextBlock block = form.RichEdit1->document()->findBlockByNumber(paragraph);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextWord);
    form.RichEdit1->setTextCursor(cursor);
}

// A book as long as the editor lets it grow, with room for one more typed character.
TForm1& bookAtTheLimit()
{
    // Kept in the same map as the books by size, so no BookSize may bear this name.
    auto& form = editors["at the limit"];
    if (!form) {
        form = std::make_unique<TForm1>();
        prepare(*form);
        QTextDocument* document = form->RichEdit1->document();
        fillSampleBook(document, longBook.paragraphs, longBook.paragraphLength, longBook.longEvery);
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        QString rest;
        // characterCount() includes the final paragraph's separator, hence the - 1; the + 1 stands
        // for the line break put before the rest. Dropping the last character of the rest then
        // leaves one free. With a limit of 100 and 90 characters in the book, the rest grows to 9,
        // of which 8 and the break go in: 99.
        while (document->characterCount() - 1 + rest.size() + 1 < BookLength::maxCharacters) {
            // The characters at index 199, 399 and so on are separators, so the filler comes in
            // paragraphs of 199 letters instead of one huge paragraph, which would be slow for a
            // reason of its own.
            rest += rest.size() % 200 == 199 ? QChar(QChar::ParagraphSeparator)
                                             : QChar(char16_t(u'a' + rest.size() % 26));
        }
        end.insertText(QStringLiteral("\n") + rest.left(rest.size() - 1));
        QCoreApplication::processEvents();
    }
    return *form;
}

// A refused paste would be a bug in the benchmark, not a figure.
void refused()
{
    // Ends the whole run, since a paste that puts nothing in would otherwise pass as a very fast
    // one.
    std::fprintf(stderr, "the paste was refused\n");
    std::abort();
}

// The refusals of `form`'s editor go to `tell` instead of a box.
template <typename Tell> void tellRefusals(TForm1& form, Tell tell)
{
    // With no receiver named, this cuts every connection of the signal, the window's own and the
    // one from an earlier call. So repeated calls, one for each round, do not pile up.
    QObject::disconnect(form.RichEdit1, &BookTextEdit::refused, nullptr, nullptr);
    QObject::connect(form.RichEdit1, &BookTextEdit::refused, form.RichEdit1, tell);
}

// Empties the editor of `form` and puts new prose of 1 MiB on the clipboard.
void readyToPasteProse(TForm1& form, int seed)
{
    tellRefusals(form, refused);
    form.RichEdit1->clear();
    auto* data = new QMimeData;
    data->setText(proseOf(mebibyteOfProse, seed));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Forty keys typed into `edit`, timed: one turn of a paired round.
auto keyBatch(QTextEdit* edit)
{
    // Returns a callable, not a time, so that medianOfTurns can run the batch again in each round.
    // It holds the bare pointer: the editor must outlive it.
    return [edit] {
        return nanosecondsOf([edit] {
            bool flip = false;
            for (int i = 0; i < 40; ++i)
                typeKey(edit, flip);
        });
    };
}

} // namespace

// Only the export itself is timed; the way back to the text is paused, and the size is read once
// after the loop.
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
    state.counters["bytes"] = double(form.Memo1()->markup().size());
}

// The baseline for an export's walk through the document alone. DoNotOptimize keeps the compiler
// from dropping a result that nobody reads.
void directWalk(benchmark::State& state, BookSize size)
{
    TForm1& form = editor(size);
    for (auto _ : state) {
        QString markup = directMarkup(form.RichEdit1->document());
        benchmark::DoNotOptimize(markup);
    }
}

// The baseline with all three parts of an export: walk, view and clipboard. The view here is never
// shown, unlike the one in pairedExportRatio, so nothing is painted.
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

// One iteration covers placing the caret, one face and one colour. The two branches take turns so
// that each iteration asks for something other than what the last one set.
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

// The Backspace takes the X away again, so the shared book keeps its length however many
// iterations run. The figure is for the caret's move and both keys together.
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

// The book has room for one more character, which sets the rule here: an X may be typed only if it
// is taken back before the next one. Key does so in the following iteration, Backspace within the
// same one.
void atTheLimit(benchmark::State& state, Where where, Action action)
{
    TForm1& form = bookAtTheLimit();
    QTextEdit* edit = form.RichEdit1;
    QTextDocument* document = edit->document();
    edit->setFocus();
    const int blocks = document->blockCount();
    // Block numbers count from 0: in a book of 5,001 blocks the middle is block 2500 and the end
    // is block 5000.
    const int block = where == Where::Start ? 0 : where == Where::Middle ? blocks / 2 : blocks - 1;
    const auto placeCaret = [&] {
        QTextCursor cursor(document->findBlockByNumber(block));
        cursor.movePosition(QTextCursor::EndOfWord);
        edit->setTextCursor(cursor);
    };
    placeCaret();
    // Brings the caret into the viewport, so that the point taken from cursorRect() below lies
    // where a click can reach it.
    edit->ensureCursorVisible();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        flip = !flip;
        if (action == Action::Backspace) // the character that the Backspace takes
            QTest::keyClick(edit, Qt::Key_X);
        // These two actions move the caret. Without putting it back, the second Ctrl+End would
        // start at the end and measure no jump at all.
        if (action == Action::CtrlEnd || action == Action::Click)
            placeCaret();
        // Taken after the caret is placed and before the clock runs, in viewport coordinates, as
        // mouseClick expects them.
        const QPoint caret = edit->cursorRect().center();
        state.ResumeTiming();
        switch (action) {
        case Action::Key:
            // flip is true in the first iteration, so X comes first and its Backspace second; the
            // figure is the mean of the two.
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
            // Three pixels right of the caret, then three left: with the caret at x = 40 the
            // clicks fall at 43 and 37, never twice running on the same point.
            QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                              caret + QPoint(flip ? 3 : -3, 0));
            break;
        }
    }
    // After an odd number of iterations the last X is still in the book.
    if (action == Action::Key && flip) // leave room for the next one's character
        QTest::keyClick(edit, Qt::Key_Backspace);
}

// The parameter hides the function editor() above, so what is timed is the editor that keyTarget
// gives, not a cached book.
void keyInAParagraph(benchmark::State& state, Editor editor, int length)
{
    const KeyTarget target = keyTarget(editor, length);
    bool flip = false;
    for (auto _ : state)
        typeKey(target.edit, flip);
}

// Both editors are made before the first round, so no turn includes their making.
double pairedKeyRatio(Editor measured, Editor baseline, int length, int rounds)
{
    const KeyTarget a = keyTarget(measured, length);
    const KeyTarget b = keyTarget(baseline, length);
    return medianOfTurns(rounds, keyBatch(a.edit), keyBatch(b.edit));
}

// The window is local because its text is emptied in each iteration. make is called anew every
// time, since the clipboard owns, and later deletes, what it was given before. Refusals are
// swallowed: for the oversized pastes the refusal is the very thing being timed.
void pasteFromClipboard(benchmark::State& state, QMimeData* (*make)())
{
    TForm1 form;
    prepare(form);
    tellRefusals(form, [] {});
    form.RichEdit1->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        form.RichEdit1->clear();
        QGuiApplication::clipboard()->setMimeData(make());
        state.ResumeTiming();
        form.RichEdit1->paste();
    }
}

double pairedPasteRatio(int rounds)
{
    const std::unique_ptr<TForm1> checked = windowFor(Editor::Checked);
    const std::unique_ptr<TForm1> unchecked = windowFor(Editor::Unchecked);
    int seed = 0;
    // Both sides count up the same seed, so no two pastes of a run share one. The outer lambda
    // binds the window, the inner one is the turn; filling the clipboard falls outside the time.
    const auto paste = [&seed](TForm1& form) {
        return [&seed, &form] {
            readyToPasteProse(form, ++seed);
            return nanosecondsOf([&form] {
                form.RichEdit1->paste();
                // Paints at once instead of in a later turn of the event loop, so the cost of
                // showing the text counts too.
                form.RichEdit1->viewport()->repaint();
            });
        };
    };
    return medianOfTurns(rounds, paste(*checked), paste(*unchecked));
}

// The counterpart to pairedPasteRatio: the paste itself is paused, and only the painting after it
// is timed.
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

// The window is destroyed at the end of each iteration, so the figure holds its destruction as
// well; the same is true of constructBare, which keeps the two comparable.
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
        // The window owns its central widget, so the editor goes with it.
        window.setCentralWidget(bareEditor(&window));
        prepare(window);
    }
}

double pairedBookKeyRatio(Editor measured, Editor baseline, int rounds)
{
    // Makes one side of the comparison: a filled window with the caret at the book's end, its
    // pending events already handled before the first round.
    const auto target = [](Editor editor) {
        std::unique_ptr<TForm1> form = windowFor(editor);
        fillSampleBook(form->RichEdit1->document(), longBook.paragraphs, longBook.paragraphLength,
                       longBook.longEvery);
        form->RichEdit1->moveCursor(QTextCursor::End);
        form->RichEdit1->setFocus();
        QCoreApplication::processEvents();
        return form;
    };
    const std::unique_ptr<TForm1> a = target(measured);
    const std::unique_ptr<TForm1> b = target(baseline);
    const double ratio = medianOfTurns(rounds, keyBatch(a->RichEdit1), keyBatch(b->RichEdit1));
    // The typed keys marked both books as changed; this is taken back before their windows go.
    a->RichEdit1->document()->setModified(false);
    b->RichEdit1->document()->setModified(false);
    return ratio;
}

// With everything changed, each iteration starts from a new MarkupLines. Otherwise one object
// lives through the loop and has given its lines once beforehand, so the figure is what a further
// call costs after a single insertion.
void markupLinesOfTheLongBook(benchmark::State& state, bool allChanged)
{
    TForm1& form = editor(longBook);
    QTextDocument* document = form.RichEdit1->document();
    MarkupLines kept(document);
    benchmark::DoNotOptimize(kept.lines());
    QTextCursor last(document->lastBlock());
    for (auto _ : state) {
        if (allChanged) {
            MarkupLines fresh(document);
            benchmark::DoNotOptimize(fresh.lines());
        } else {
            state.PauseTiming();
            // The cursor moves along with its insertion, so the last paragraph grows by one
            // character per iteration.
            last.insertText(QStringLiteral("x"));
            state.ResumeTiming();
            benchmark::DoNotOptimize(kept.lines());
        }
    }
}

namespace {

// A word of the long book found 10,117 times as a whole word, and one as long to put in
// its place, so the book stays within its limit.
const QString replacedWord = QStringLiteral("Nacht");
const QString replacement = QStringLiteral("Abend");

} // namespace

// The word sought is appended once as the last word, so a search from the start has to pass
// through the whole book.
void findNextInTheLongBook(benchmark::State& state)
{
    const std::unique_ptr<TForm1> form = windowFor(Editor::Checked);
    QTextDocument* document = form->RichEdit1->document();
    fillSampleBook(document, longBook.paragraphs, longBook.paragraphLength, longBook.longEvery);
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" Zauberspruch"));
    bookwindow::FindPanel& panel = form->findPanel();
    panel.SearchText->setText(QStringLiteral("Zauberspruch"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        // The search before left the caret at its match; from there the next one would not cross
        // the book.
        form->RichEdit1->moveCursor(QTextCursor::Start);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        panel.findNext();
    }
    // Moving to the start clears the selection in each iteration, so a selection now can only come
    // from the last search.
    if (!form->RichEdit1->textCursor().hasSelection())
        std::fprintf(stderr, "the word was not found\n");
    document->setModified(false);
}

// The thesaurus may still be loading, so this waits up to ten seconds for it. If it is not ready
// by then, the benchmark is skipped with an error before its loop and yields no figure.
void synonyms(benchmark::State& state, bool menu)
{
    const std::unique_ptr<TForm1> form = windowFor(Editor::Checked);
    if (!QTest::qWaitFor([&form] { return form->thesaurus().isReady(); }, 10000)) {
        state.SkipWithError("no German thesaurus");
        return;
    }
    form->RichEdit1->setPlainText(QStringLiteral("Das Wetter ist schön."));
    for (auto _ : state) {
        if (!menu) {
            benchmark::DoNotOptimize(form->thesaurus().lookUp(QStringLiteral("Häusern")));
            continue;
        }
        QMenu context;
        // Position 16 lies inside the last word: "Das Wetter ist " takes up 0 to 14, and "schön"
        // begins at 15.
        form->thesaurus().addToMenu(&context, 16);
        // Found by object name, so the submenu must bear exactly this one; with another, the
        // pointer would be null and the next line would fail.
        auto* submenu = context.findChild<QMenu*>(QStringLiteral("Synonyme"));
        // popup() returns at once, where exec() would wait for a choice; the events handled next
        // let the menu appear within the time.
        submenu->popup(form->mapToGlobal(QPoint(100, 100)));
        QCoreApplication::processEvents();
        submenu->hide();
    }
    form->RichEdit1->document()->setModified(false);
}

// Compares an export with the same three steps done by hand, in a window of its own rather than
// the cached one.
double pairedExportRatio(int rounds)
{
    const std::unique_ptr<TForm1> window = windowFor(Editor::Checked);
    TForm1& form = *window;
    fillSampleBook(form.RichEdit1->document(), longBook.paragraphs, longBook.paragraphLength,
                   longBook.longEvery);
    QCoreApplication::processEvents();
    const auto exported = [&form] {
        const double ns = nanosecondsOf([&form] { form.Exportieren1Click(nullptr); });
        // Back to the text after the clock has stopped, so that the next turn again starts from
        // the editor.
        form.Bearbeiten1Click(nullptr);
        return ns;
    };
    // Shown as the markup view is, where it is and as large: the markup is seen. A hidden view
    // has no place in the window's layout, so its size is taken while it is shown.
    QPlainTextEdit view;
    view.setReadOnly(true);
    view.setUndoRedoEnabled(false);
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.setFont(form.Memo1()->font());
    form.Exportieren1Click(nullptr);
    view.setGeometry(form.Memo1()->geometry());
    form.Bearbeiten1Click(nullptr);
    view.show();
    const auto least = [&form, &view] {
        return nanosecondsOf([&form, &view] {
            const QString markup = directMarkup(form.RichEdit1->document());
            view.setPlainText(markup);
            QGuiApplication::clipboard()->setText(markup);
        });
    };
    return medianOfTurns(rounds, exported, least);
}

namespace {

// The long book in a window, typed into once and its file in a folder of its own.
struct SavedLongBook {
    // Fills the book first and then writes its markup as UTF-8, so file, markup and window agree
    // at the start. A failed write is only reported, and the run goes on.
    SavedLongBook() : window(windowFor(Editor::Checked))
    {
        fillSampleBook(window->RichEdit1->document(), longBook.paragraphs, longBook.paragraphLength,
                       longBook.longEvery);
        window->RichEdit1->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        markup = directMarkup(window->RichEdit1->document());
        QFile file(path());
        if (!file.open(QIODevice::WriteOnly) || file.write(markup.toUtf8()) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path()));
    }
    [[nodiscard]] QString path() const { return folder.filePath(QStringLiteral("lang.buch")); }
    // A key at the end, as a player saves after writing.
    void typeOn()
    {
        // X and Backspace take turns, so the book changes before each save but is never more than
        // one character longer than at the start.
        flip = !flip;
        QTest::keyClick(window->RichEdit1, flip ? Qt::Key_X : Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    // Declared before the window and therefore destroyed after it: the folder and its files are
    // still there while the window goes.
    QTemporaryDir folder;
    std::unique_ptr<TForm1> window;
    QString markup;
    bool flip = false;
};

} // namespace

double pairedOpenRatio(int rounds)
{
    SavedLongBook book;
    TForm1& form = *book.window;
    // Each into the emptied window, as a book is opened into a new one.
    const auto opened = [&] {
        form.RichEdit1->clear();
        // readBook is called inside the timed lambda, so reading the file counts along with
        // showing it. In the other turn the markup is already on the clipboard when the clock
        // starts.
        return nanosecondsOf(
            [&] { form.bookFile().open(book.path(), bookwindow::readBook(book.path()), &form); });
    };
    const auto pasted = [&] {
        form.RichEdit1->clear();
        QGuiApplication::clipboard()->setText(book.markup);
        return nanosecondsOf([&form] { form.RichEdit1->paste(); });
    };
    return medianOfTurns(rounds, opened, pasted);
}

double pairedSaveRatio(int rounds)
{
    SavedLongBook book;
    TForm1& form = *book.window;
    // Opening ties the window to the file, so that the saves below have somewhere to write.
    form.bookFile().open(book.path(), bookwindow::readBook(book.path()), &form);
    const QString least = book.folder.filePath(QStringLiteral("kürzester Weg.buch"));
    const auto saved = [&] {
        book.typeOn();
        const double ns = nanosecondsOf([&form] { form.bookFile().save(true); });
        // What the player waits for is the book; its Fassung is kept after it, on a thread
        // of its own, and is let finish here, outside the time, not inside the next round.
        form.bookFile().waitForSave();
        return ns;
    };
    const auto written = [&] {
        return nanosecondsOf([&] {
            // QSaveFile writes to a temporary file and puts it in place at commit(), so the
            // baseline also replaces the book as a whole. The conditions run in order: commit() is
            // reached only after a complete write.
            QSaveFile file(least);
            const QByteArray bytes = directMarkup(form.RichEdit1->document()).toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
                !file.commit())
                std::fprintf(stderr, "cannot write %s\n", qPrintable(least));
        });
    };
    return medianOfTurns(rounds, saved, written);
}

// Takes the longest single stretch in which the user's thread was busy, over the call to save and
// every turn of the event loop until the saving ends. It is a maximum and no median, so one slow
// turn decides the figure.
double longestSaveStall(int saves)
{
    SavedLongBook book;
    TForm1& form = *book.window;
    form.bookFile().open(book.path(), bookwindow::readBook(book.path()), &form);
    double longest = 0;
    for (int i = 0; i < saves; ++i) {
        book.typeOn();
        longest = std::max(longest, nanosecondsOf([&form] { form.bookFile().save(); }));
        // The file is written meanwhile; the user's thread handles what comes, its end too.
        while (form.bookFile().isSaving())
            longest = std::max(longest, nanosecondsOf([] {
                                   // The 1 ms limits how long further events are taken up, but a
                                   // handler already running is not cut short: one of 12 ms counts
                                   // as 12 ms.
                                   QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                               }));
    }
    // From nanoseconds to milliseconds, the unit of its bound.
    return longest / 1e6;
}

double pairedReplaceAllRatio(int rounds)
{
    const std::unique_ptr<TForm1> form = windowFor(Editor::Checked);
    QTextDocument* document = form->RichEdit1->document();
    fillSampleBook(document, longBook.paragraphs, longBook.paragraphLength, longBook.longEvery);
    // Leaves the filling off the undo stack, so that undo() in each round can only reach the
    // replacing.
    document->clearUndoRedoStacks();
    bookwindow::FindPanel& panel = form->findPanel();
    panel.SearchText->setText(replacedWord);
    panel.ReplaceText->setText(replacement);
    panel.WholeWords->setChecked(true);
    // The caret at the book's start: its line for the status needs no layout of the book.
    form->RichEdit1->moveCursor(QTextCursor::Start);
    QCoreApplication::processEvents();
    const auto editor = [&] {
        const double ns = nanosecondsOf([&panel] { panel.replaceAll(); });
        // The message should open with the count, 10,117, hence the 1; only this first character
        // is looked at.
        if (!panel.Message->text().startsWith(u'1'))
            std::fprintf(stderr, "not replaced: %s\n", qPrintable(panel.Message->text()));
        // Puts the words back for the next round. This relies on replaceAll being a single undo
        // step; otherwise words would be missing in the round after.
        document->undo();
        form->RichEdit1->moveCursor(QTextCursor::Start);
        QCoreApplication::processEvents();
        return ns;
    };
    QTextDocument book;
    fillSampleBook(&book, longBook.paragraphs, longBook.paragraphLength, longBook.longEvery);
    // Found once and outside the time, so the baseline pays for the replacing alone. The positions
    // fit every round because each works on a new copy of the untouched book.
    const QList<finder::Match> matches = finder::findAll(book, replacedWord, {false, true});
    const auto bare = [&] {
        const std::unique_ptr<QTextDocument> copy(book.clone());
        return nanosecondsOf([&copy, &matches] {
            QTextCursor cursor(copy.get());
            // Gathers the replacements into one edit, so the document reports its change once at
            // the end, not for each word.
            cursor.beginEditBlock();
            // From the last match to the first, so that no replacement shifts a position still to
            // come. With matches at 10 and 40, working forwards with a word two letters longer
            // would move the second to 42.
            for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
                cursor.setPosition(it->from);
                cursor.setPosition(it->to, QTextCursor::KeepAnchor);
                cursor.insertText(replacement);
            }
            cursor.endEditBlock();
        });
    };
    const double ratio = medianOfTurns(rounds, editor, bare);
    document->setModified(false);
    return ratio;
}

// The map is static: left to itself it would destroy its windows after main has returned, when the
// QApplication they need is gone. References from editor() and bookAtTheLimit() are invalid from
// here on.
void dropEditors()
{
    editors.clear();
}

} // namespace bench
