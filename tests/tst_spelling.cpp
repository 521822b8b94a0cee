/*
 * Drives the German spell checker through real editor windows with key presses, menus and the
 * mouse, and judges the result by page pixels, exported markup, undo steps and the files kept for
 * the player. init() gives each test a fresh window in `form` with the settings and word list
 * deleted, and cleanup() clears the modified flag before destroying it. A picture is taken by
 * page(), cut to a paragraph by band() and counted by changedPixels() or markPixels(). Menus are
 * fetched by openMenu(), which waits for the event loop. Windows can share one checker, so words
 * and the switch reach beyond the window that changed them.
 */
#include "bars/notice.h"
#include "bars/refusals.h"
#include "books/recent_books.h"
#include "editor/book_text_edit.h"
#include "editor/command_state.h"
#include "spelling/dictionary.h"
#include "spelling/marks.h"
#include "spelling/spell_checker.h"
#include "support/book_builder.h"
#include "support/small_disk.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "userfiles/user_data.h"
#include "window/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>

using spelling::SpellChecker;
using spelling::Word;

namespace {

// The editor's page as shown now.
QImage page(TForm1& form)
{
    // repaint() paints at once instead of queueing an update, so the picture does not depend on
    // the event loop having run since the last change.
    form.RichEdit1->viewport()->repaint();
    // The pixmap becomes a QImage because the comparisons read single pixels. A QImage also
    // outlives the window, which lets marksAreDisplayOnly() compare pages after both its windows
    // are gone.
    return form.RichEdit1->viewport()->grab().toImage();
}

// Declared ahead because the overload taking a paragraph index calls this one, which is defined
// further down.
int changedPixels(QRect band, const QImage& a, const QImage& b);

// The band of the page that paragraph `index` fills.
QRect band(TForm1& form, int index)
{
    // The rectangle is in document coordinates. It fits the grabbed viewport only while the page
    // is not scrolled, so test books must stay short enough to fit the window.
    const QTextBlock block = form.RichEdit1->document()->findBlockByNumber(index);
    return form.RichEdit1->document()->documentLayout()->blockBoundingRect(block).toAlignedRect();
}

// How many pixels of paragraph `index`'s band differ between two pictures of the page.
int changedPixels(TForm1& form, const QImage& a, const QImage& b, int index)
{
    // The band is measured in the window's present layout, not in the one the pictures were taken
    // with. Take both pictures and call this without changing the line layout in between.
    return changedPixels(band(form, index), a, b);
}

// Only `a` limits the band, so `b` must be at least as large as `a`. A band wholly outside the
// picture gives an empty rectangle and a count of 0.
int changedPixels(QRect band, const QImage& a, const QImage& b)
{
    band = band.intersected(a.rect());
    int changed = 0;
    // QRect's bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// How many pixels of `band` are of the hue of `mark` in `marked` and not in `unmarked`: a
// mark that can be seen, in its colour.
int markPixels(QRect band, const QImage& marked, const QImage& unmarked, QColor mark)
{
    // Compares hue rather than the exact colour, so the softened edge of a drawn line still
    // counts. The floors for saturation and value shut out grey, white and black pixels, whose hue
    // means nothing.
    const auto near = [mark](QRgb pixel) {
        const QColor colour = QColor::fromRgb(pixel);
        const int hue = std::abs(colour.hsvHue() - mark.hsvHue());
        // Hue is a circle of 360 degrees: for 350 and 10 the plain difference is 340, but 360 -
        // 340 = 20 is the true distance and still passes.
        return colour.hsvSaturation() >= 90 && colour.value() >= 150 &&
               std::min(hue, 360 - hue) <= 20;
    };
    band = band.intersected(marked.rect());
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += near(marked.pixel(x, y)) && !near(unmarked.pixel(x, y));
    return count;
}

QString exportedMarkup(TForm1& form)
{
    // The markup is read from the clipboard, so whatever a test had put there is lost. It is
    // copied into a string before Bearbeiten1 is triggered.
    form.Exportieren1->trigger();
    const QString markup = QGuiApplication::clipboard()->text();
    form.Bearbeiten1->trigger();
    return markup;
}

// The context menu open now, once the event loop has shown it.
QMenu* openMenu()
{
    QMenu* menu = nullptr;
    // QTRY_VERIFY leaves its function with a plain return, which a function returning a pointer
    // cannot contain; inside the lambda it only ends the wait. On a timeout the failure is already
    // recorded and nullptr comes back, so callers check the menu before using it.
    [&] { QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))); }();
    return menu;
}

// Gives the first `count` entries, or fewer when the menu is shorter, with a separator written as
// "|". The & of each shortcut letter stays in the text.
QStringList captions(const QMenu* menu, int count)
{
    QStringList texts;
    for (const QAction* action : menu->actions().mid(0, count))
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here, with init() before and
// cleanup() after each one; initTestCase() runs once, ahead of them all.
class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksAreDisplayOnly();
    void correctionKeepsFaceAndColourAndUndoesInOneStep();
    void ignoreAndSwitchRemoveMarks();
    void nextErrorGoesRoundTheBook();
    void nextErrorThenReturnTakesTheFirstCorrection();
    void withoutDictionary();
    void theGamesNamesAreKnown();
    void ownWordsAreKeptForGood();
    void ownWordsInAFolderThatCannotBeWritten();
    void aWordAddedInOneWindowIsKnownInEveryOther();
    void whatIsKeptForThePlayerOnAFullDisk();
    void theWordBeingTypedIsNotMarked();
    void theSwitchIsRemembered();

private:
    // The window with the dictionary read; `misspelt` marked in black, in every face and in
    // light and dark colours.
    void showBook(TForm1& form);

    // Made by init() and destroyed by cleanup(). A test may put a new window in its place, but
    // must first clear the old document's modified flag, because the assignment destroys the old
    // window.
    std::unique_ptr<TForm1> form;
};

void TestSpelling::initTestCase()
{
    // A failure here stops the whole run, so a machine without the dictionary gives one clear
    // message instead of a timeout in every test.
    if (!spelling::germanDictionary(QLocale(QLocale::German, QLocale::Germany),
                                    spelling::dictionaryFolders()))
        QFAIL("no German Hunspell dictionary in /usr/share/hunspell (hunspell-de-de)");
}

void TestSpelling::init()
{
    QGuiApplication::clipboard()->clear();
    // Each test starts as a player's first start: checking on, no words of their own.
    QFile::remove(userfiles::userDataPath(userfiles::settingsFile));
    // Both files go before the window is opened, so that it finds neither of them. A missing file
    // only makes remove() return false, which does not matter here.
    QFile::remove(userfiles::userDataPath(userfiles::wordListFile));
    form = openWindow();
    QVERIFY(form);
    // The dictionary may still be loading when the window appears, so this waits; without it a
    // test could look for marks too early.
    QTRY_VERIFY(form->spelling().hasDictionary());
}

void TestSpelling::cleanup()
{
    // Nothing of a test's book is asked about when its window goes.
    form->RichEdit1->document()->setModified(false);
    // Destroys the window now, so the next init() does not open its window beside this one.
    form.reset();
}

void TestSpelling::showBook(TForm1& window)
{
    // marksAreDisplayOnly() refers to these paragraphs by number, 0 to 5. Number 1 has no
    // misspelling and serves as the control that must not change; adding or moving a paragraph
    // means changing the numbers there.
    buildBook(
        window.surface(),
        {
            para(QStringLiteral("Der Drahce schläft.")),
            para(QStringLiteral("Alles ist gut.")),
            para(QStringLiteral("übber Magic Cards"), QStringLiteral("Magic Cards"), book::clWhite),
            para(QStringLiteral("gestren in Gothic"), QStringLiteral("Century Gothic"),
                 book::clBlue),
            para(QStringLiteral("Ostrelan Drahce"), QStringLiteral("Ostrelan"), book::clYellow),
            para(QStringLiteral("rote Drahce"), QStringLiteral("Ostrelan"), book::clRed),
        });
}

void TestSpelling::marksAreDisplayOnly()
{
    // The same session with checking on and off: each misspelt paragraph is drawn
    // differently, and nothing else differs.
    int statusRuns[2] = {0, 0};
    // These arrays are indexed by the bool `checking`: element 1 holds the session with checking
    // on, element 0 the one with it off.
    QString markup[2];
    int undoSteps[2] = {0, 0};
    QImage pages[2];
    QList<QRect> bands;
    // Checking on comes first. The switch is remembered between windows, so after a session that
    // turned it off the next window would not start with it on.
    for (const bool checking : {true, false}) {
        TForm1 window;
        QVERIFY(showActive(window));
        QTRY_VERIFY(window.spelling().hasDictionary());
        if (!checking)
            window.Rechtschreibungprfen1->trigger();
        QCOMPARE(window.spelling().isChecking(), checking);
        int& runs = statusRuns[checking];
        // Counts each selection change and then passes it on to RichEditChange(). `runs` refers
        // into an array declared outside the loop, so it outlives the window that holds the
        // handler.
        window.surface().setSelectionChangeHandler([&] {
            ++runs;
            window.RichEditChange(window.RichEdit1);
        });
        showBook(window);
        // The word is typed by key at the end of the last paragraph, so live typing is covered as
        // well as built text. Going back to the start then leaves the word, and puts the caret in
        // the same place in both pictures.
        QTest::keyClick(window.RichEdit1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window.RichEdit1, QStringLiteral(" Hexxe"));
        QTest::keyClick(window.RichEdit1, Qt::Key_Home, Qt::ControlModifier);
        pages[checking] = page(window);
        // Cleared on each pass, so the bands used after the loop are those of the session with
        // checking off. They fit both pictures because marks do not move the text.
        bands.clear();
        for (int i = 0; i < 6; ++i)
            bands << band(window, i);
        markup[checking] = exportedMarkup(window);
        // Read after the export, so a step added by drawing marks or by exporting with them would
        // show up as a difference between the sessions.
        undoSteps[checking] = window.RichEdit1->document()->availableUndoSteps();
        // Marks that come and go after an export change nothing the close asks about.
        window.spelling().ignore(QStringLiteral("Hexxe"));
        page(window);
        QVERIFY(!window.RichEdit1->document()->isModified());
        QVERIFY(window.close());
    }
    QCOMPARE(markup[true], markup[false]);
    QCOMPARE(undoSteps[true], undoSteps[false]);
    QCOMPARE(statusRuns[true], statusRuns[false]);
    // Red on the page, a lighter red and two pixels wide on the dark backdrop of light text,
    // blue under red text.
    const QColor red(0xf0, 0x10, 0x10);
    const QColor light(0xff, 0x70, 0x70);
    const QColor blue(0x10, 0x40, 0xf0);
    // Each entry is a paragraph number, the expected mark colour and the fewest pixels that count
    // as a visible mark. The light marks are two pixels wide and so must reach 16, twice the 8
    // asked of the others.
    for (const auto& [misspelt, colour, least] :
         {std::tuple{0, red, 8}, std::tuple{2, light, 16}, std::tuple{3, red, 8},
          std::tuple{4, light, 16}, std::tuple{5, blue, 8}})
        QVERIFY2(markPixels(bands[misspelt], pages[true], pages[false], colour) >= least,
                 qPrintable(QString::number(misspelt)));
    QCOMPARE(changedPixels(bands[1], pages[true], pages[false]), 0);
}

void TestSpelling::correctionKeepsFaceAndColourAndUndoesInOneStep()
{
    buildBook(form->surface(), {para(QStringLiteral("Ein Drahce fliegt."),
                                     QStringLiteral("Century Gothic"), book::clBlue)});
    const QString before = exportedMarkup(*form);
    // From the start, Ctrl+Right goes to position 4, before the "D", and the next Right to 5,
    // inside the word.
    QTest::keyClick(form->RichEdit1, Qt::Key_Right, Qt::ControlModifier); // into "Drahce"
    QTest::keyClick(form->RichEdit1, Qt::Key_Right);
    QTest::keyClick(form->RichEdit1, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    // Comparing exactly four entries also proves that "Drache" is the only correction offered,
    // since the ignore entry follows it directly.
    QCOMPARE(captions(menu, 4),
             (QStringList{"&Drache", "&Ignorieren", "&Zum Wörterbuch hinzufügen", "|"}));
    // Opened by the keyboard below the word's line, the first correction lit: Return.
    QVERIFY(
        menu->geometry().top() >=
        form->RichEdit1->viewport()->mapToGlobal(form->RichEdit1->cursorRect().bottomLeft()).y());
    // Return triggers the active entry of a menu, so this has to hold for the key press below to
    // choose the correction.
    QCOMPARE(menu->activeAction(), menu->actions().first());
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Ein Drache fliegt."));
    // The expected markup is the old one with only the word exchanged, so a lost face or colour,
    // or an extra run around the word, would fail here.
    QCOMPARE(exportedMarkup(*form),
             QString(before).replace(QStringLiteral("Drahce"), QStringLiteral("Drache")));
    // The mark goes with the misspelling, and comes back with it.
    const auto marked = [this] {
        const QImage checked = page(*form);
        form->Rechtschreibungprfen1->trigger();
        const QImage unchecked = page(*form);
        form->Rechtschreibungprfen1->trigger();
        return checked != unchecked;
    };
    QVERIFY(!marked());
    // A single Ctrl+Z has to bring back the whole earlier markup; a correction made of a deletion
    // and an insertion as separate steps would stop halfway.
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(exportedMarkup(*form), before);
    QVERIFY(marked());

    // A word elided with an apostrophe, corrected to the whole word, loses the apostrophe;
    // a quote closed after a misspelt word keeps it.
    for (const auto& [book, corrected] :
         {std::pair{QStringLiteral("heut' Abend"), QStringLiteral("heute Abend")},
          std::pair{QStringLiteral("'Drahce' rief er"), QStringLiteral("'Drache' rief er")}}) {
        form->RichEdit1->clear();
        buildBook(form->surface(), {para(book)});
        form->RichEdit1->moveCursor(QTextCursor::Start);
        // Two steps are needed for the quoted book: in "'Drahce'" position 1 is still before the
        // "D", while 2 is inside the word. In "heut'" position 2 is inside as well.
        QTest::keyClick(form->RichEdit1, Qt::Key_Right);
        QTest::keyClick(form->RichEdit1, Qt::Key_Right);
        QTest::keyClick(form->RichEdit1, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* corrections = openMenu();
        QVERIFY(corrections);
        QTest::keyClick(corrections, Qt::Key_Return);
        QTRY_COMPARE(form->RichEdit1->toPlainText(), corrected);
    }
}

void TestSpelling::ignoreAndSwitchRemoveMarks()
{
    buildBook(form->surface(),
              {para(QStringLiteral("Drahce und nochmals Drahce")), para(QStringLiteral("übber"))});
    const QImage marked = page(*form);
    // By the mouse, on the second "Drahce".
    const QTextBlock first = form->RichEdit1->document()->firstBlock();
    // Character 22 lies in the second "Drahce", which covers 20 to 25. The point is 8 pixels below
    // the paragraph's top, within its first line, and serves as a viewport position because the
    // page is not scrolled.
    const QPointF at =
        form->RichEdit1->document()->documentLayout()->blockBoundingRect(first).topLeft() +
        QPointF(first.layout()->lineAt(0).cursorToX(22), 8);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at.toPoint(),
                            form->RichEdit1->viewport()->mapToGlobal(at.toPoint()));
    QApplication::sendEvent(form->RichEdit1->viewport(), &click);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    // Looked up by caption because the number of corrections listed before it depends on the
    // dictionary.
    const auto ignore = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->text() == QStringLiteral("&Ignorieren");
    });
    QVERIFY(ignore != items.end());
    (*ignore)->trigger();
    // Triggering an action from code does not close its menu. Left open, it would remain the
    // active popup and take later input.
    menu->close();
    const QImage ignored = page(*form);
    QVERIFY(changedPixels(*form, marked, ignored, 0) > 0);
    QCOMPARE(changedPixels(*form, marked, ignored, 1), 0); // "übber" still marked

    form->Rechtschreibungprfen1->trigger();
    QVERIFY(!form->NchsterFehler1->isEnabled());
    const QImage off = page(*form);
    QVERIFY(changedPixels(*form, ignored, off, 1) > 0);
    form->Rechtschreibungprfen1->trigger();
    // The pages must match to the pixel: switching checking off and on brings back the mark of
    // "übber" but not those of the ignored word.
    QCOMPARE(page(*form), ignored);
}

void TestSpelling::nextErrorGoesRoundTheBook()
{
    QCOMPARE(form->NchsterFehler1->shortcut(), QKeySequence(Qt::Key_F7));
    buildBook(form->surface(), {para(QStringLiteral("Alles gut.")),
                                para(QStringLiteral("Der Drahce kam gestren."))});
    // Presses F7, closes the menu that opens and returns the word left selected. Escape keeps the
    // selection, so the next call searches on from there.
    const auto next = [this] {
        QTest::keyClick(form->RichEdit1, Qt::Key_F7);
        QMenu* menu = openMenu();
        if (menu)
            QTest::keyClick(menu, Qt::Key_Escape);
        return form->RichEdit1->textCursor().selectedText();
    };
    QCOMPARE(next(), QStringLiteral("Drahce"));
    QCOMPARE(next(), QStringLiteral("gestren"));
    // The third search finds nothing after "gestren" and starts again at the top of the book.
    QCOMPARE(next(), QStringLiteral("Drahce"));
}

void TestSpelling::nextErrorThenReturnTakesTheFirstCorrection()
{
    buildBook(form->surface(), {para(QStringLiteral("Der Drahce kam."))});
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Der Drache kam."));
    // Nothing more to find: said without a box.
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    // These checks do not wait, so the search must have finished, and shown its notice, by the
    // time the key press returns.
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(form->NoticeLine->isVisible());
    QCOMPARE(form->NoticeLine->text(), QStringLiteral("Keine Rechtschreibfehler gefunden."));
}

void TestSpelling::theGamesNamesAreKnown()
{
    buildBook(form->surface(), {para(QStringLiteral("Im Baumeld von Vardenholm schreibt Haskerl "
                                                    "in Magic Cards, Century Gothic und "
                                                    "Ostrelan."))});
    // F7 would stop at the first unknown word, so the notice proves all the names known at once.
    // init() deleted the player's word list, so they cannot come from there.
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    QCOMPARE(form->NoticeLine->text(), QStringLiteral("Keine Rechtschreibfehler gefunden."));
}

void TestSpelling::ownWordsAreKeptForGood()
{
    const QString list = userfiles::userDataPath(userfiles::wordListFile);
    // Opens the context menu on the first word of the line and returns the entry with this
    // caption. When found, the menu is left open, because the action belongs to it; the caller
    // triggers the action and then closes the popup. Otherwise the menu is closed and nullptr
    // returned.
    const auto menuItem = [this](const QString& caption) -> QAction* {
        QTest::keyClick(form->RichEdit1, Qt::Key_Home);
        QTest::keyClick(form->RichEdit1, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = openMenu();
        if (!menu)
            return nullptr;
        for (QAction* item : menu->actions())
            if (item->text() == caption)
                return item;
        menu->close();
        return nullptr;
    };
    buildBook(form->surface(), {para(QStringLiteral("Quarzelbrand"))});
    QAction* add = menuItem(QStringLiteral("&Zum Wörterbuch hinzufügen"));
    QVERIFY(add);
    add->trigger();
    QApplication::activePopupWidget()->close();
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The list holds one word to a line, each ended by a newline.
    QCOMPARE(file.readAll(), QByteArray("Quarzelbrand\n"));
    // Closed so that the same QFile can be opened again below and read the list afresh from its
    // start.
    file.close();
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    QCOMPARE(form->NoticeLine->text(), QStringLiteral("Keine Rechtschreibfehler gefunden."));
    form->RichEdit1->document()->setModified(false);

    // Known at the next start, and suggested for its own misspellings.
    form = openWindow();
    QVERIFY(form);
    QTRY_VERIFY(form->spelling().hasDictionary());
    buildBook(form->surface(), {para(QStringLiteral("Quarzelbrand Quarzelbrnad"))});
    // The range {0, 12} covers all twelve letters of "Quarzelbrand".
    QVERIFY(!form->spelling().isMisspelt(QStringLiteral("Quarzelbrand"), {0, 12}));
    QVERIFY(form->spelling()
                .suggestions(QStringLiteral("Quarzelbrnad"))
                .contains(QStringLiteral("Quarzelbrand")));
    // Taken back out, it is marked again.
    QAction* remove = menuItem(QStringLiteral("Aus dem Wörterbuch &entfernen"));
    QVERIFY(remove);
    remove->trigger();
    QApplication::activePopupWidget()->close();
    QVERIFY(form->spelling().isMisspelt(QStringLiteral("Quarzelbrand"), {0, 12}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taking out the last word leaves an empty file, not a missing one: the open just above has to
    // succeed.
    QCOMPARE(file.readAll(), QByteArray());
}

void TestSpelling::ownWordsInAFolderThatCannotBeWritten()
{
    // A folder where the list should be: it cannot be written, whoever runs this.
    const QString list = userfiles::userDataPath(userfiles::wordListFile);
    // Opening a folder for writing fails even for the administrator, whom file permissions would
    // not stop.
    QVERIFY(QDir().mkpath(list));
    buildBook(form->surface(), {para(QStringLiteral("Quarzelbrand und Zwirbelmoos"))});
    for (const QString& word : {QStringLiteral("Quarzelbrand"), QStringLiteral("Zwirbelmoos")}) {
        // Each addition reports its own failure to the caller, the second as well as the first.
        QVERIFY(form->spelling().addOwnWord(word).failed());
    }
    // Known for this run all the same; the player was told once.
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    QCOMPARE(form->NoticeLine->text(), QStringLiteral("Keine Rechtschreibfehler gefunden."));
    // The folder has to go here, since the QFile::remove() in init() does not delete folders.
    QVERIFY(QDir(list).removeRecursively());
}

void TestSpelling::aWordAddedInOneWindowIsKnownInEveryOther()
{
    const std::unique_ptr<TForm1> second = openWindow();
    QVERIFY(second);
    // One dictionary for both: the second window finds it read.
    QVERIFY(second->spelling().hasDictionary());
    // Compares addresses: both windows use the very same checker object, not two that hold equal
    // words.
    QCOMPARE(&second->spelling(), &form->spelling());
    buildBook(form->surface(), {para(QStringLiteral("Grimbolt reitet."))});
    buildBook(second->surface(), {para(QStringLiteral("Grimbolt reitet."))});
    // Puts the caret at the end of the book, where it stays for both pictures and for the typing
    // further down.
    QTest::keyClick(form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
    const QImage marked = page(*form);

    // Added from the second window's context menu, as a player does.
    QTest::keyClick(second->RichEdit1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(second->RichEdit1, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    const QList<QAction*> items = menu->actions();
    const auto add = std::find_if(items.cbegin(), items.cend(), [](const QAction* item) {
        return item->text() == QStringLiteral("&Zum Wörterbuch hinzufügen");
    });
    QVERIFY(add != items.cend());
    (*add)->trigger();
    menu->close();

    // The first window's mark is gone at once, and the word typed there anew is not marked.
    const QImage unmarked = page(*form);
    // The earlier picture is passed as the marked one, so this counts red pixels that have since
    // gone. At least 8 must have vanished.
    QVERIFY(markPixels(band(*form, 0), marked, unmarked, QColor(0xf0, 0x10, 0x10)) >= 8);
    form->activateWindow();
    QVERIFY(showActive(*form));
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" Grimbolt."));
    // Back to the start, so that F7 goes over both the old "Grimbolt" and the one just typed.
    QTest::keyClick(form->RichEdit1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    QCOMPARE(form->NoticeLine->text(), QStringLiteral("Keine Rechtschreibfehler gefunden."));
    // cleanup() looks after `form` only; this window goes at the end of the function and needs its
    // flag cleared here.
    second->RichEdit1->document()->setModified(false);
}

void TestSpelling::whatIsKeptForThePlayerOnAFullDisk()
{
    const QString list = userfiles::userDataPath(userfiles::wordListFile);
    const QString settings = userfiles::userDataPath(userfiles::settingsFile);
    // Mounted before anything is written, so the first copies of the files already lie on the
    // small disk. It must live until the last comparison.
    const SmallDisk disk(QFileInfo(list).absolutePath(), 32);
    if (!disk.mounted())
        QSKIP("a small file system is mounted only as the administrator on Linux");
    // A file that cannot be opened reads as "(fehlt)", so that a lost file is told from an empty
    // one.
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
    };
    // The word list, the settings and the books opened last, each written once.
    QVERIFY(!form->spelling().addOwnWord(QStringLiteral("Quarzelbrand")).failed());
    form->Rechtschreibungprfen1->trigger();
    QVERIFY(!form->NoticeLine->isVisible());
    QVERIFY(!bookwindow::playersRecentBooks().add(QStringLiteral("/tmp/Eins.buch")).failed());
    const QByteArray keptList = bytesOf(list);
    const QByteArray keptSettings = bytesOf(settings);
    // Makes sure that the copy to compare with holds real content; two empty files would match
    // just as well. The switch and the list of books share this one file.
    QVERIFY(keptSettings.contains("pruefen=false"));
    QVERIFY(keptSettings.contains("Eins.buch"));

    QVERIFY(disk.fill());
    const userfiles::WriteFault word = form->spelling().addOwnWord(QStringLiteral("Grimbolt"));
    QCOMPARE(word.cause, userfiles::WriteCause::DiskFull);
    QVERIFY(bookwindow::ownWordsFailureText(word).contains(u"Der Datenträger ist voll."));
    form->Rechtschreibungprfen1->trigger();
    // The switch is on in the window while the file still says "pruefen=false", as the last
    // comparison confirms.
    QVERIFY(form->spelling().isChecking()); // for this run all the same
    QVERIFY2(form->NoticeLine->text().contains(u"Der Datenträger ist voll."),
             qPrintable(form->NoticeLine->text()));
    QCOMPARE(bookwindow::playersRecentBooks().add(QStringLiteral("/tmp/Zwei.buch")).cause,
             userfiles::WriteCause::DiskFull);
    // Every old file whole.
    QCOMPARE(bytesOf(list), keptList);
    QCOMPARE(bytesOf(settings), keptSettings);
}

void TestSpelling::theWordBeingTypedIsNotMarked()
{
    const QColor red(0xf0, 0x10, 0x10);
    // A white picture as large as the page stands in for the unmarked one, so each red pixel on
    // the page counts. That works because the text itself is not red.
    const QImage white = [this] {
        QImage blank = page(*form);
        blank.fill(Qt::white);
        return blank;
    }();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ein "));
    // Checked after each letter, since the unfinished forms are no words either and could be
    // marked for a moment on the way.
    for (const QChar letter : QStringLiteral("Drahce")) {
        QTest::keyClick(form->RichEdit1, letter.toLatin1());
        QVERIFY2(markPixels(band(*form, 0), page(*form), white, red) == 0,
                 qPrintable(form->RichEdit1->toPlainText()));
    }
    // Left by a blank, it is marked.
    QTest::keyClick(form->RichEdit1, Qt::Key_Space);
    QVERIFY(markPixels(band(*form, 0), page(*form), white, red) >= 8);
    // A word already marked keeps its mark while the caret goes into it.
    QTest::keyClick(form->RichEdit1, Qt::Key_Left);
    // The text is "Ein Drahce " with the caret at 11. The first step reaches 10, the word's end,
    // and the second 9, between "c" and "e".
    QTest::keyClick(form->RichEdit1, Qt::Key_Left);
    QVERIFY(markPixels(band(*form, 0), page(*form), white, red) >= 8);
    // Typing the next word, the one before stays marked.
    QTest::keyClick(form->RichEdit1, Qt::Key_End);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Wac"));
    QVERIFY(markPixels(band(*form, 0), page(*form), white, red) >= 8);
}

void TestSpelling::theSwitchIsRemembered()
{
    form->Rechtschreibungprfen1->trigger();
    QVERIFY(!form->spelling().isChecking());
    form->RichEdit1->document()->setModified(false);
    form = openWindow();
    QVERIFY(form);
    QTRY_VERIFY(form->spelling().hasDictionary());
    QVERIFY(!form->spelling().isChecking());
    // The menu item's tick has to agree with the checker, or the next trigger would seem to do the
    // opposite.
    QVERIFY(!form->Rechtschreibungprfen1->isChecked());
    form->Rechtschreibungprfen1->trigger();
    QVERIFY(form->spelling().isChecking());
}

void TestSpelling::withoutDictionary()
{
    // The list names the folders to search for a dictionary. `form` is still open with its
    // dictionary read, so this window must not be given that same checker.
    TForm1 window(QStringList{QDir::tempPath() + QStringLiteral("/no-such-folder")});
    QVERIFY(showActive(window));
    // The greyed items say why, once the search for a dictionary has ended.
    for (QAction* item : {window.Rechtschreibungprfen1, window.NchsterFehler1})
        QTRY_VERIFY2(bookwindow::hintOf(item).contains(QStringLiteral("Wörterbuch")),
                     qPrintable(bookwindow::hintOf(item)));
    QVERIFY(!window.spelling().hasDictionary());
    QVERIFY(!window.Rechtschreibungprfen1->isEnabled());
    QVERIFY(!window.NchsterFehler1->isEnabled());
    buildBook(window.surface(), {para(QStringLiteral("Drahce"))});
    QTest::keyClick(window.RichEdit1, Qt::Key_F7);
    QTest::keyClick(window.RichEdit1, Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    // With no corrections to offer, "&Ignorieren" would come first if the spelling entries were
    // there.
    QVERIFY(menu->actions().first()->text() != QStringLiteral("&Ignorieren"));
    menu->close();
    // F7 selects the word it finds, so an empty selection shows that the key did nothing.
    QVERIFY(window.RichEdit1->textCursor().selectedText().isEmpty());
    window.RichEdit1->document()->setModified(false);
}

BUCH_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
