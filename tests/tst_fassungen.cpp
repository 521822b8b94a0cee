/*
 * Drives a real TForm1 window through typing, saving, comparing and restoring, and checks what
 * history::Shelf then holds for the book. Every test begins with an emptied shelves folder, a new
 * temporary directory and a new window, made by init(). The helpers read the shelf and the book
 * from the disk, so the checks see what was written and not what the window remembers. That holds
 * only once a save has ended, so the tests wait for it before they look. The newest Fassung comes
 * first in the lists: index 0 is the latest.
 */
#include "bars/fassungen_window.h"
#include "bars/notice.h"
#include "books/book_file.h"
#include "editor/book_text_edit.h"
#include "history/shelf.h"
#include "support/questions.h"
#include "support/small_disk.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "userfiles/private_file.h"
#include "userfiles/user_data.h"
#include "window/Unit1.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

using history::Fassung;
using history::Kind;

namespace {

// A file that can't be opened gives a marker text instead of empty bytes, so a missing file can't
// pass for an empty one in a comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

QList<Fassung> fassungenOf(const QString& bookPath)
{
    return history::Shelf(history::Shelf::folderOf(bookPath)).list();
}

// The shelf gives an optional; the fallback lets a Fassung without markup fail the caller's
// comparison instead of ending the test run on an empty optional.
QByteArray markupOf(const QString& bookPath, const Fassung& fassung)
{
    return history::Shelf(history::Shelf::folderOf(bookPath)).markup(fassung.id).value_or("");
}

// Writes the book anew and saves it, waiting until it is on the disk; a book without a file
// is saved as `path`.
void rewriteAndSave(TForm1& form, const QString& text, const QString& path = {})
{
    // Ctrl+A selects the old text, so the first key typed replaces it. Going by key events makes
    // the change one that the editor itself has seen, and the document counts as modified.
    QTest::keyClick(form.RichEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form.RichEdit1, text);
    // Made before the save is triggered, because a book without a file asks for its name on the
    // way. It lives to the end of the function and so outlasts waitForSave().
    FileDialogAnswerer answer(path);
    form.Speichern1->trigger();
    form.bookFile().waitForSave();
}

// The Fassungen window opened from the menu item, the compare of its first Fassung shown.
bookwindow::FassungenWindow* openFassungen(TForm1& form)
{
    // The spy has to exist before the menu item is triggered: a compare that ends within trigger()
    // is then already counted. wait() sees only signals that come after it is called, hence the
    // look at isEmpty() first. After five seconds without a signal the caller gets nullptr and
    // must check for it.
    QSignalSpy compared(&form.fassungenWindow(), &bookwindow::FassungenWindow::compared);
    form.Fassungen1->trigger();
    if (compared.isEmpty() && !compared.wait(5000))
        return nullptr;
    return &form.fassungenWindow();
}

} // namespace

class TestFassungen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aSaveKeepsOneAndTheFileItOverwrote();
    void aNamedFassungKeepsTheTextUnsaved();
    void comparedAndRestoredInOneUndoStep();
    void savedUnderAnotherNameTheHistoryGoesAlong();
    void aDamagedFassungIsListedAsUnreadable();
    void aFullDiskNeverFailsTheSave();

private:
    // Held by pointer so that a test can end the window and open another one in the middle.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
    // Lies inside `dir`. No file is there until a test writes or saves one.
    QString path;
};

void TestFassungen::init()
{
    // The shelves lie in the user data and not in the temporary directory, so they would outlive
    // it. Fassungen left by an earlier test would upset the counts checked here.
    QDir(userfiles::userDataPath(history::shelvesFolder)).removeRecursively();
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath(QStringLiteral("Die Chronik.buch"));
    form = openWindow();
    QVERIFY(form);
}

void TestFassungen::cleanup()
{
    // Also reaches windows that a test opened by way of the editor and holds no pointer to. A
    // changed book asks a question when it is closed, which would wait here for an answer; marking
    // the document unmodified first prevents that. `form` is not closed in the loop, since the
    // unique_ptr ends it below.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* other = qobject_cast<TForm1*>(w)) {
            other->RichEdit1->document()->setModified(false);
            if (other != form.get())
                other->close();
        }
    form.reset();
}

void TestFassungen::aSaveKeepsOneAndTheFileItOverwrote()
{
    // A book written by hand, not as the editor writes it: its bytes are kept as they were.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Ein altes Buch\n");
    file.close();
    QVERIFY(form->openBook(path));
    rewriteAndSave(*form, QStringLiteral("Der erste Satz."));
    QList<Fassung> fassungen = fassungenOf(path);
    // One save makes two Fassungen: the text just saved, and below it the bytes that the save
    // replaced.
    QCOMPARE(fassungen.size(), 2);
    QCOMPARE(fassungen.at(0).kind, Kind::Saved);
    QCOMPARE(markupOf(path, fassungen.at(0)), contents(path));
    QCOMPARE(fassungen.at(1).kind, Kind::BeforeOverwrite);
    QCOMPARE(markupOf(path, fassungen.at(1)), QByteArray("Ein altes Buch\n"));
    // Saved again at once: one Fassung for both, and the old bytes are not kept twice.
    rewriteAndSave(*form, QStringLiteral("Der erste Satz, neu."));
    fassungen = fassungenOf(path);
    QCOMPARE(fassungen.size(), 2);
    QCOMPARE(markupOf(path, fassungen.at(0)), contents(path));
    // "Der erste Satz, neu." has four words; the comma and the full stop add none. The count shows
    // that the Fassung now describes the second text and not the first, which had three.
    QCOMPARE(fassungen.at(0).words, 4);
    // The book opened again in a new run of the editor lists them as they are.
    form.reset();
    form = openWindow();
    QVERIFY(form->openBook(path));
    bookwindow::FassungenWindow* window = openFassungen(*form);
    QVERIFY(window);
    QCOMPARE(window->list()->topLevelItemCount(), 2);
    QVERIFY(window->list()->topLevelItem(0)->text(0).startsWith(u"heute "));
    QCOMPARE(window->list()->topLevelItem(0)->text(1), QStringLiteral("gespeichert"));
    QCOMPARE(window->list()->topLevelItem(1)->text(1), QStringLiteral("vor dem Überschreiben"));
    // The window opens on the first Fassung, whose text is that of the book just loaded, so there
    // is nothing to mark.
    QCOMPARE(window->state()->text(), QStringLiteral("Keine Unterschiede."));
}

void TestFassungen::aNamedFassungKeepsTheTextUnsaved()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Noch ohne Datei"));
    form->Fassungfesthalten1->trigger();
    // trigger() has come back with the dialog still open, so the test can look it up by its object
    // name and fill it in without a timer.
    auto* ask = form->findChild<QInputDialog*>(QStringLiteral("FassungName"));
    QVERIFY(ask);
    QTRY_VERIFY(ask->isVisible());
    // The spaces at both ends are there on purpose: the notice and the stored name must come
    // without them.
    ask->setTextValue(QStringLiteral("  Vor dem großen Umbau "));
    ask->accept();
    QVERIFY(form->NoticeLine->text().contains(QStringLiteral("„Vor dem großen Umbau“")));
    // The book has no file, so its shelf can't be worked out from a path as fassungenOf() does;
    // the folder is asked of the book file itself.
    const QList<Fassung> fassungen = history::Shelf(form->bookFile().fassungenFolder()).list();
    QCOMPARE(fassungen.size(), 1);
    QCOMPARE(fassungen.at(0).kind, Kind::Named);
    QCOMPARE(fassungen.at(0).name, QStringLiteral("Vor dem großen Umbau"));
    QCOMPARE(fassungen.at(0).words, 3);
    // Kept, not saved: the book still changed, and kept in the player's data only.
    QVERIFY(form->RichEdit1->document()->isModified());
    QVERIFY(form->bookFile().fassungenFolder().startsWith(
        userfiles::userDataPath(history::shelvesFolder)));
}

void TestFassungen::comparedAndRestoredInOneUndoStep()
{
    rewriteAndSave(*form, QStringLiteral("Der Drache ruht."), path);
    // Taken now to show further down that restoring leaves the file alone.
    const QByteArray saved = contents(path);
    QTest::keyClick(form->RichEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Der rote Drache wacht."));
    form->ToolButton3->trigger(); // centred
    bookwindow::FassungenWindow* window = openFassungen(*form);
    QVERIFY(window);
    // The saved one against the book as it is now.
    QCOMPARE(window->changes(), 1);
    const QString html = window->comparison()->toHtml();
    QVERIFY2(html.contains(u"rote"), qPrintable(html));
    QVERIFY(window->comparison()->toPlainText().contains(
        QStringLiteral("Ausrichtung: Links → Zentriert")));
    QTest::keyClick(window, Qt::Key_F3);
    // changeInView() counts from zero, the text shown to the user from one: 0 here is "Änderung 1
    // von 1".
    QCOMPARE(window->changeInView(), 0);
    QCOMPARE(window->state()->text(), QStringLiteral("Änderung 1 von 1"));

    // Brought back: the book as it was is kept first, and one Ctrl+Z undoes it all.
    window->restoreButton()->click();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Der Drache ruht."));
    QVERIFY(form->RichEdit1->document()->isModified());
    QCOMPARE(contents(path), saved); // the file is written by Ctrl+S alone
    const QList<Fassung> fassungen = fassungenOf(path);
    QCOMPARE(fassungen.at(0).kind, Kind::BeforeRestore);
    QVERIFY(markupOf(path, fassungen.at(0)).contains("Der rote Drache wacht."));
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Der rote Drache wacht."));

    // Opened as a new book: a window of its own, without a file, kept nowhere yet.
    QTRY_COMPARE(window->list()->topLevelItemCount(), 2);
    window->list()->setCurrentItem(window->list()->topLevelItem(1));
    window->openButton()->click();
    TForm1* opened = nullptr;
    // The click hands back no window. The new one is found as the visible TForm1 that isn't
    // `form`.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* other = qobject_cast<TForm1*>(w);
            other && other != form.get() && other->isVisible())
            opened = other;
    QVERIFY(opened);
    QCOMPARE(opened->RichEdit1->toPlainText(), QStringLiteral("Der Drache ruht."));
    QVERIFY(opened->bookFile().path().isEmpty());
    QVERIFY(opened->RichEdit1->document()->isModified());
    // Must stand before close(), as the changed book asks whether to discard it. The question may
    // come after close() has returned, so the check below waits for it.
    QuestionAnswerer discard(QMessageBox::Discard);
    opened->close();
    QTRY_VERIFY(!discard.asked.isEmpty());
}

void TestFassungen::savedUnderAnotherNameTheHistoryGoesAlong()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Entwurf"));
    QVERIFY(!form->bookFile().keepFassung(Kind::Named, QStringLiteral("Einfall")).failed());
    // Noted before the save, because the history leaves this folder once the book has a file.
    const QString unsaved = form->bookFile().fassungenFolder();
    {
        // The block ends this answerer before the next one is made, so that two never wait for the
        // same dialog.
        FileDialogAnswerer answer(path);
        form->Speichernunter1->trigger();
        form->bookFile().waitForSave();
    }
    // The Fassung named "Einfall" and the one made by this save. The old folder must be gone too:
    // the history is moved, not copied.
    QCOMPARE(fassungenOf(path).size(), 2);
    QVERIFY(!QFileInfo::exists(unsaved));
    // Moved as well as renamed.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("Neu")));
    const QString other = dir->filePath(QStringLiteral("Neu/Umbenannt.buch"));
    {
        FileDialogAnswerer answer(other);
        form->Speichernunter1->trigger();
        form->bookFile().waitForSave();
    }
    QVERIFY(fassungenOf(path).isEmpty());
    const QList<Fassung> moved = fassungenOf(other);
    QCOMPARE(moved.size(), 2); // the two saves within seconds are one
    QCOMPARE(moved.last().name, QStringLiteral("Einfall"));
}

void TestFassungen::aDamagedFassungIsListedAsUnreadable()
{
    rewriteAndSave(*form, QStringLiteral("Gut"), path);
    QVERIFY(!form->bookFile().keepFassung(Kind::Named, QStringLiteral("Zweite")).failed());
    const QString folder = history::Shelf::folderOf(path);
    // The named Fassung was kept after the save, so it is the first in the list.
    const Fassung named = fassungenOf(path).first();
    QFile index(QDir(folder).filePath(named.id + QStringLiteral(".json")));
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("\x00kaputt");
    index.close();
    bookwindow::FassungenWindow* window = openFassungen(*form);
    QVERIFY(window);
    QCOMPARE(window->list()->topLevelItem(0)->text(1), QStringLiteral("unlesbar"));
    QVERIFY(!window->restoreButton()->isEnabled());
    QVERIFY(!window->openButton()->isEnabled());
    QVERIFY(window->comparison()->toPlainText().contains(QStringLiteral("nicht gelesen")));
    // The others work.
    window->list()->setCurrentItem(window->list()->topLevelItem(1));
    QVERIFY(window->restoreButton()->isEnabled());
    QTRY_COMPARE(window->state()->text(), QStringLiteral("Keine Unterschiede."));
    // Kept through the saves that come after it.
    rewriteAndSave(*form, QStringLiteral("Besser"));
    QVERIFY(index.exists());
    QCOMPARE(window->list()->topLevelItem(0)->text(1), QStringLiteral("gespeichert"));
    QCOMPARE(window->list()->topLevelItem(1)->text(1), QStringLiteral("unlesbar"));
}

void TestFassungen::aFullDiskNeverFailsTheSave()
{
    rewriteAndSave(*form, QStringLiteral("Erster Stand"), path);
    const QString shelf = history::Shelf::folderOf(path);
    // Only the folder of the shelf lies on the small disk; the book is in the temporary directory.
    // So the Fassung finds no room while the book itself can still be written.
    const SmallDisk disk(shelf, 32);
    if (!disk.mounted())
        QSKIP("a small file system is mounted only as the administrator on Linux");
    QVERIFY(disk.fill());
    rewriteAndSave(*form,
                   QStringLiteral("Zweiter Stand, der auf die volle Platte nicht mehr passt"));
    QVERIFY(contents(path).contains("Zweiter Stand"));
    // An unmodified document means that the editor counts the save as done, though the notice must
    // still tell of the Fassung that was not kept.
    QVERIFY(!form->RichEdit1->document()->isModified());
    QVERIFY2(form->NoticeLine->text().contains(QStringLiteral("Der Datenträger ist voll.")),
             qPrintable(form->NoticeLine->text()));
    QVERIFY(form->NoticeLine->text().contains(QStringLiteral("Fassung")));
}

BUCH_TEST_MAIN(TestFassungen)
#include "tst_fassungen.moc"
