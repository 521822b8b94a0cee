#include "bars/notice.h"
#include "books/book_file.h"
#include "books/book_guard.h"
#include "books/book_windows.h"
#include "books/hand_over.h"
#include "editor/book_text_edit.h"
#include "files/book_file.h"
#include "recovery/draft_file.h"
#include "spelling/dictionary.h"
#include "support/book_builder.h"
#include "support/questions.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "userfiles/user_data.h"
#include "window/Unit1.h"
#include "window/window_setup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <atomic>
#include <thread>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace book;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(fehlt)");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The windows the tests did not open themselves: opened for a book.
QList<TForm1*> bookWindows()
{
    QList<TForm1*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm1*>(w); form && form->isVisible())
            found << form;
    return found;
}

void activate(TForm1& form)
{
    QEvent active(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &active);
}

} // namespace

class TestBookFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedAndOpenedByteForByte();
    void savesWithoutDrafts_data();
    void savesWithoutDrafts();
    void opensHereWhenBlankElseInANewWindow();
    void aBookIsOpenInOneWindowOnly();
    void savingAsABookAnotherWindowHoldsIsRefused();
    void anImportIsSavedAsABookOfItsOwn_data();
    void anImportIsSavedAsABookOfItsOwn();
    void encodingsAssumedAreTold();
    void aBookKeptNowhereStaysMarkedThroughUndo_data();
    void aBookKeptNowhereStaysMarkedThroughUndo();
    void aCancelledLogoutLeavesTheQuestionArmed();
    void aSecondStartHandsItsBooksOver();
    void refusesWhatIsNoBookAndSaysWhich_data();
    void refusesWhatIsNoBookAndSaysWhich();
    void looseMarkupIsReadAndTold();
    void closeQuestionOffersToSave();
    void aFailedSaveKeepsTheBookAndTheWindow();
    void anotherProgramsChangeIsToldOnce();
    void booksOpenedLast();
    void aDroppedFileOpens();
    void aDraftTakenBackSavesToItsFile();
    void namedOnTheCommandLine();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
    QString path; // "Meine Bücher/Die Chronik.buch"
};

void TestBookFiles::init()
{
    // Windows that went without closing left their drafts.
    QDir(userfiles::userDataPath(userfiles::draftsFolder)).removeRecursively();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("Meine Bücher")));
    path = dir->filePath(QStringLiteral("Meine Bücher/Die Chronik.buch"));
    form = openWindow();
    QVERIFY(form);
}

void TestBookFiles::cleanup()
{
    for (TForm1* other : bookWindows()) {
        other->RichEdit1->document()->setModified(false);
        if (other != form.get())
            other->close();
    }
    form.reset();
    QFile::remove(userfiles::userDataPath(userfiles::settingsFile));
}

void TestBookFiles::savedAndOpenedByteForByte()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Vardenholm Bucheditor"));
    writeABook(*form);
    {
        FileDialogAnswerer name(dir->filePath(QStringLiteral("Meine Bücher/Die Chronik")));
        QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(name.asked);
        QCOMPARE(name.filters.first(), QStringLiteral("Vardenholm-Bücher (*.buch)"));
        form->bookFile().waitForSave();
    }
    // A new name gets ".buch"; the file is exactly the export.
    QCOMPARE(form->windowTitle(), QStringLiteral("Die Chronik.buch[*] – Vardenholm Bucheditor"));
    QVERIFY(!form->isWindowModified());
    const QString markup = exported(*form);
    QCOMPARE(contents(path), markup.toUtf8());

    QTest::keyClicks(form->RichEdit1, QStringLiteral("x"));
    QVERIFY(form->isWindowModified());
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!form->isWindowModified());

    form.reset(); // a book is open in one window only
    TForm1 again;
    QVERIFY(again.openBook(path));
    QCOMPARE(exported(again), markup);
    QVERIFY(!again.RichEdit1->document()->isModified());
    QCOMPARE(again.RichEdit1->document()->availableUndoSteps(), 0);
    again.bookFile().save(true);
    QCOMPARE(contents(path), markup.toUtf8());
}

void TestBookFiles::savesWithoutDrafts_data()
{
    QTest::addColumn<bool>("keepsDrafts");
    QTest::newRow("drafts switched off") << false;
    QTest::newRow("drafts failing") << true;
}

// A save takes the book's lines from the page, whatever the drafts do: none kept, or none
// that can be written because a file stands where their folder belongs.
void TestBookFiles::savesWithoutDrafts()
{
    QFETCH(bool, keepsDrafts);
    form.reset();
    const QString drafts = userfiles::userDataPath(userfiles::draftsFolder);
    QVERIFY(QDir(drafts).removeRecursively());
    QFile blocker(drafts);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto removeBlocker = qScopeGuard([&] { QFile::remove(drafts); });
    TForm1 window(spelling::dictionaryFolders(), keepsDrafts);
    QVERIFY(showActive(window));
    write(path, "<BR>\r\n");
    QVERIFY(window.openBook(path));
    writeABook(window);
    QTest::keyClick(window.RichEdit1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(window.RichEdit1, QStringLiteral(" und mehr"));
    if (keepsDrafts)
        QTRY_VERIFY_WITH_TIMEOUT(window.DraftSign && window.DraftSign->isVisible(), 5000);
    QVERIFY(window.bookFile().save(true));
    QVERIFY(!window.isWindowModified());
    QCOMPARE(contents(path), exported(window).toUtf8());
}

void TestBookFiles::opensHereWhenBlankElseInANewWindow()
{
    write(path, "<BR>\r\n");
    QVERIFY(form->openBook(path));
    QCOMPARE(bookWindows(), QList<TForm1*>{form.get()});
    const QString other = dir->filePath(QStringLiteral("Zweites.buch"));
    write(other, "Zweites Buch\r\n");
    QVERIFY(form->openBook(other));
    QCOMPARE(bookWindows().size(), 2);
    QCOMPARE(form->bookFile().path(), QFileInfo(path).absoluteFilePath());
}

void TestBookFiles::savingAsABookAnotherWindowHoldsIsRefused()
{
    write(path, "<BR>\r\n");
    QVERIFY(form->openBook(path));
    QVERIFY(showActive(*form));
    auto other = std::make_unique<TForm1>();
    QVERIFY(showActive(*other));
    QTest::keyClicks(other->RichEdit1, QStringLiteral("Ein anderes Buch"));
    {
        // The same file under another spelling of its path.
        FileDialogAnswerer answer(dir->filePath(QStringLiteral("Meine Bücher/./Die Chronik.buch")));
        // The dialog asks before replacing a file, then the refusal is told.
        QuestionsAnswerer told({QMessageBox::Yes, QMessageBox::Ok});
        other->Speichernunter1->trigger();
        QVERIFY(answer.asked);
        QTRY_COMPARE(told.asked.size(), 2);
        QVERIFY2(told.asked.last().contains(
                     QStringLiteral("im Fenster „Die Chronik.buch – Vardenholm Bucheditor“")),
                 qPrintable(told.asked.last()));
    }
    // Nothing written, the book still without a file, and the window that holds it in front.
    QCOMPARE(contents(path), QByteArray("<BR>\r\n"));
    QVERIFY(other->bookFile().path().isEmpty());
    QVERIFY(other->RichEdit1->document()->isModified());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(form.get()));
    other->RichEdit1->document()->setModified(false);
}

void TestBookFiles::aBookIsOpenInOneWindowOnly()
{
    write(path, "<BR>\r\n");
    QVERIFY(form->openBook(path));
    form->show();
    QWidget* second = bookwindow::windowHolding(QStringLiteral("elsewhere"));
    QVERIFY(!second);
    // Öffnen, the books opened last and the command line all come to openBook; the same
    // file under another spelling of its path included.
    const QString roundabout = dir->filePath(QStringLiteral("Meine Bücher/../Meine Bücher/./Die "
                                                            "Chronik.buch"));
    auto other = std::make_unique<TForm1>();
    other->show();
    QVERIFY(other->openBook(roundabout));
    QVERIFY(other->bookFile().path().isEmpty());
    QCOMPARE(bookwindow::windowHolding(roundabout), static_cast<QWidget*>(form.get()));
    QCOMPARE(bookWindows().size(), 2);
    // A drop onto another window.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = other->RichEdit1->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other->RichEdit1->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(other->RichEdit1->viewport(), &drop);
    // The drop's files are opened once the drop has returned: on the next turn of the loop.
    QCoreApplication::sendPostedEvents();
    QVERIFY(other->bookFile().path().isEmpty());
    QCOMPARE(bookWindows().size(), 2);
    // Named twice on the command line, and already open here.
    const QString second2 = dir->filePath(QStringLiteral("Zweites.buch"));
    write(second2, "<BR>\r\n");
    const auto windows = bookwindow::openWindows({path, second2, second2});
    QCOMPARE(windows.size(), std::size_t(1));
    QCOMPARE(windows.front()->bookFile().path(), QFileInfo(second2).absoluteFilePath());
    // Closed, its window holds it no longer: what was given up there does not come back.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("verworfen"));
    {
        QuestionAnswerer discard(QMessageBox::Discard);
        QVERIFY(form->close());
    }
    QVERIFY(other->openBook(path));
    QCOMPARE(bookwindow::windowHolding(path), static_cast<QWidget*>(other.get()));
    QVERIFY(!other->RichEdit1->toPlainText().contains(QStringLiteral("verworfen")));
}

void TestBookFiles::anImportIsSavedAsABookOfItsOwn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << "Notizen.txt" << QByteArray("Erste Zeile\r\nZweite Zeile\r\n");
    QTest::newRow("page") << "Seite.html"
                          << QByteArray("<html><body><p style=\"color:red\">Rot <a "
                                        "href=\"x\">Verweis</a></p></body></html>");
}

void TestBookFiles::anImportIsSavedAsABookOfItsOwn()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString imported = dir->filePath(name);
    write(imported, bytes);
    QVERIFY(form->openBook(imported));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("%1 (importiert)[*] – Vardenholm Bucheditor").arg(name));
    QVERIFY(form->bookFile().path().isEmpty());
    // The books opened last know it as an import.
    emit form->Zuletztgeffnet1->aboutToShow();
    QVERIFY(form->Zuletztgeffnet1->actions().first()->text().endsWith(
        name + QStringLiteral(" (importiert)")));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Neu "));
    QVERIFY(form->isWindowModified());
    form->show();
    QApplication::setActiveWindow(form.get());
    // Ctrl+S asks for a book's name beside it, and never writes the text or the page.
    const QString book = QFileInfo(imported).completeBaseName() + QStringLiteral(".buch");
    {
        FileDialogAnswerer cancel{QString()};
        QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(cancel.asked);
        QCOMPARE(cancel.proposed, dir->filePath(book));
    }
    QCOMPARE(contents(imported), bytes);
    {
        FileDialogAnswerer answer(dir->filePath(book));
        QApplication::setActiveWindow(form.get()); // back from the dialog
        QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(answer.asked);
        form->bookFile().waitForSave();
    }
    QCOMPARE(contents(imported), bytes);
    QCOMPARE(contents(dir->filePath(book)), exported(*form).toUtf8());
    QCOMPARE(form->windowTitle(), book + QStringLiteral("[*] – Vardenholm Bucheditor"));
    // The page shows what the export gives: each paragraph in its one face and colour.
    for (QTextBlock block = form->RichEdit1->document()->begin(); block.isValid();
         block = block.next()) {
        const QTextCharFormat first = block.begin().fragment().charFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QCOMPARE(it.fragment().charFormat().foreground(), first.foreground());
            QCOMPARE(it.fragment().charFormat().fontFamilies(), first.fontFamilies());
        }
    }
}

void TestBookFiles::aBookKeptNowhereStaysMarkedThroughUndo_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("sameAsFile");
    QTest::newRow("taken back, its file older") << true << false;
    QTest::newRow("taken back, without a file") << false << false;
    QTest::newRow("taken back, the same as its file") << true << true;
}

void TestBookFiles::aBookKeptNowhereStaysMarkedThroughUndo()
{
    QFETCH(bool, withFile);
    QFETCH(bool, sameAsFile);
    const QString line = QStringLiteral(
        "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Magic Cards\">Weiter</FONT></DIV><BR>");
    write(path, sameAsFile ? (line + "\r\n").toUtf8() : QByteArray("Gespeichert\r\n"));
    const files::Stamp stamp = files::stampOf(path);
    const QString drafts = userfiles::userDataPath(userfiles::draftsFolder);
    QDir().mkpath(drafts);
    QFile draft(QDir(drafts).filePath(QStringLiteral("draft-20260101-000000-000-1.txt")));
    QVERIFY(draft.open(QIODevice::WriteOnly));
    draft.write(
        recovery::draftBytes({line}, 6,
                             withFile ? recovery::BookFileOfDraft{path, stamp.size, stamp.modified}
                                      : recovery::BookFileOfDraft{}));
    draft.close();
    const auto windows = bookwindow::openWindows();
    TForm1& back = *windows.front();
    QTextDocument* book = back.RichEdit1->document();
    QCOMPARE(book->isModified(), !sameAsFile);
    // A typo and its Ctrl+Z, and a redo of it, do not make the book kept.
    QTest::keyClicks(back.RichEdit1, QStringLiteral("x"));
    QTest::keyClick(back.RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(back.RichEdit1->toPlainText(), QStringLiteral("Weiter"));
    QCOMPARE(book->isModified(), !sameAsFile);
    QTest::keyClick(back.RichEdit1, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(back.RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(book->isModified(), !sameAsFile);
    QCOMPARE(back.isWindowModified(), withFile && !sameAsFile);
    // So the close asks, and nothing is lost.
    {
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QCOMPARE(back.close(), sameAsFile);
        QCOMPARE(cancel.asked.isEmpty(), sameAsFile);
    }
    book->setModified(false);
}

void TestBookFiles::aCancelledLogoutLeavesTheQuestionArmed()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ungesichert"));
    {
        QuestionAnswerer discard(QMessageBox::Discard);
        QVERIFY(form->bookGuard().mayLogOut());
        QVERIFY(!discard.asked.isEmpty());
    }
    // Another program cancelled the logout, and the player goes on: the next close asks.
    QTest::keyClick(form->RichEdit1, Qt::Key_End);
    {
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QVERIFY(!form->close());
        QVERIFY(!cancel.asked.isEmpty());
    }
    // A logout that goes on closes the window without asking again.
    {
        QuestionAnswerer discard(QMessageBox::Discard);
        QVERIFY(form->bookGuard().mayLogOut());
    }
    {
        QuestionAnswerer none(QMessageBox::Cancel);
        QVERIFY(form->close());
        QVERIFY(none.asked.isEmpty());
    }
}

void TestBookFiles::aSecondStartHandsItsBooksOver()
{
    // Where the editors meet: a socket left by an editor that was killed lies there first.
    const QString meeting = dir->filePath(QStringLiteral("editor.socket"));
#if defined(Q_OS_UNIX)
    {
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(meeting);
        QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(stale);
        QVERIFY(QFileInfo::exists(meeting));
    }
#endif
    const QString lock = dir->filePath(QStringLiteral("editor.lock"));
    bookwindow::HandOver running;
    running.setName(meeting, lock);
    QSignalSpy handed(&running, &bookwindow::HandOver::handedOver);
    QVERIFY(!running.toRunningEditor({})); // the first start: nobody took its books
    // A later start, on a thread of its own as it would be in a process of its own.
    std::atomic<bool> taken = false;
    std::atomic<bool> waiting = false;
    std::thread later([&] {
        bookwindow::HandOver second;
        second.setName(meeting, lock);
        QObject::connect(&second, &bookwindow::HandOver::stillWaiting, [&] { waiting = true; });
        taken = second.toRunningEditor({path});
    });
    // The running editor is busy, its loop turning no more, until the later start says it
    // waits on: that start has neither given up nor taken the editor's socket.
    QDeadlineTimer deadline(20000);
    while (!waiting && !taken && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QVERIFY(waiting);
    QVERIFY(!taken);
#if defined(Q_OS_UNIX)
    QVERIFY(QFileInfo::exists(meeting));
#endif
    QTRY_COMPARE(handed.size(), 1);
    later.join();
    QVERIFY(taken);
    QCOMPARE(handed.first().first().toStringList(), QStringList{path});

    // The running editor opens what it was handed: a book open already comes forward, any
    // other in a window of its own.
    write(path, "<BR>\r\n");
    QVERIFY(form->openBook(path));
    form->show();
    bookwindow::openHandedOver({path});
    QCOMPARE(bookWindows(), QList<TForm1*>{form.get()});
    const QString other = dir->filePath(QStringLiteral("Zweites.buch"));
    write(other, "<BR>\r\n");
    bookwindow::openHandedOver({other});
    QCOMPARE(bookWindows().size(), 2);
    QWidget* opened = bookwindow::windowHolding(other);
    QVERIFY(opened && opened != static_cast<QWidget*>(form.get()));
    // Closed, it is gone with all it holds, as every window the player closes is.
    const QPointer<QWidget> closed = opened;
    opened->close();
    QTRY_VERIFY(!closed);
    QVERIFY(!bookwindow::windowHolding(other));
}

void TestBookFiles::encodingsAssumedAreTold()
{
    // UTF-8 with one line from an older tool in the Windows code page.
    write(path, QByteArray("<BR>\r\n") +
                    "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Ostrelan\">Gr\xFC\xDF"
                    "e</FONT></DIV><BR>\r\n" +
                    QStringLiteral("<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" "
                                   "FACE=\"Ostrelan\">Grüße</FONT></DIV><BR>\r\n")
                        .toUtf8());
    QVERIFY(form->openBook(path));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("\nGrüße\nGrüße"));
    QVERIFY2(form->NoticeLine->text().contains(QStringLiteral("Zeile 2 war nicht in UTF-8")),
             qPrintable(form->NoticeLine->text()));
    QVERIFY(form->NoticeLine->text().contains(QStringLiteral("in UTF-8 geschrieben")));
}

void TestBookFiles::refusesWhatIsNoBookAndSaysWhich_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QTest::newRow("a picture") << "Bild.buch" << QByteArray::fromHex("89504e470d0a1a0a0000")
                               << "enthält keinen Text";
    QTest::newRow("gone") << "fehlt.buch" << QByteArray() << "gibt es nicht";
    QTest::newRow("a paragraph too long")
        << "lang.txt" << QByteArray(BookLength::maxParagraphCharacters + 1, 'a')
        << "Ein Absatz ist zu lang";
}

void TestBookFiles::refusesWhatIsNoBookAndSaysWhich()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    const QString file = dir->filePath(name);
    if (!bytes.isEmpty())
        write(file, bytes);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Mein Buch"));
    QuestionsAnswerer ok({QMessageBox::Ok, QMessageBox::Ok});
    // Refused in place too, as when a changed file is loaded again: the book stays.
    QVERIFY(!form->bookFile().open(file, bookwindow::readBook(file), form.get()));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Mein Buch"));
    QVERIFY(!form->openBook(file));
    QCOMPARE(ok.asked.size(), 2);
    QVERIFY2(ok.asked.last().contains(said), qPrintable(ok.asked.last()));
    QVERIFY2(ok.asked.last().contains(QDir::toNativeSeparators(file)), qPrintable(ok.asked.last()));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Mein Buch"));
    QCOMPARE(bookWindows().size(), 1);
    if (!bytes.isEmpty())
        QCOMPARE(contents(file), bytes);
}

void TestBookFiles::looseMarkupIsReadAndTold()
{
    write(path, "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"008000\" FACE=\"Ostrelan\">Wald</FONT></DIV>"
                "<BR>\r\n<BR>\r\n<DIV ALIGN=\"CENTER\"><FONT COLOR=\"FF0000\" FACE=\"Os");
    QVERIFY(form->openBook(path));
    QCOMPARE(form->NoticeLine->text(),
             QStringLiteral("2 Zeilen waren nicht genau so geschrieben, wie der Editor Bücher "
                            "schreibt, und wurden so gut wie möglich gelesen; die erste ist "
                            "Zeile 1."));
    QCOMPARE(exported(*form).section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" "
                            "FACE=\"Ostrelan\">Wald</FONT></DIV><BR>"));
}

void TestBookFiles::closeQuestionOffersToSave()
{
    write(path, "Alt\r\n");
    QVERIFY(form->openBook(path));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Neu "));
    {
        QuestionAnswerer cancel(QMessageBox::Cancel);
        QVERIFY(!form->close());
        QCOMPARE(cancel.asked, QStringLiteral("Das Buch „Die Chronik.buch“ wurde seit dem letzten "
                                              "Speichern geändert.\nSollen die Änderungen "
                                              "gespeichert werden?"));
    }
    {
        QuestionAnswerer save(QMessageBox::Save);
        QVERIFY(form->close());
    }
    QCOMPARE(contents(path), QByteArray("<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Magic "
                                        "Cards\">Neu Alt</FONT></DIV><BR>\r\n"));

    // Not saved: the file stays as it was.
    form = openWindow();
    QVERIFY(form->openBook(path));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("verworfen"));
    {
        QuestionAnswerer discard(QMessageBox::Discard);
        QVERIFY(form->close());
    }
    QVERIFY(!contents(path).contains("verworfen"));

    // A book without a file is saved under a name asked for; cancelling that keeps it open.
    form = openWindow();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ohne Datei"));
    {
        QuestionAnswerer save(QMessageBox::Save);
        FileDialogAnswerer none{QString()};
        QVERIFY(!form->close());
        QCOMPARE(save.asked.section(u'\n', 0, 0),
                 QStringLiteral("Das Buch wurde weder gespeichert noch exportiert."));
        QVERIFY(none.asked);
        // A new book is proposed under its first words.
        QCOMPARE(QFileInfo(none.proposed).fileName(), QStringLiteral("Ohne Datei.buch"));
    }
    const QString named = dir->filePath(QStringLiteral("Neues Buch.buch"));
    {
        QuestionAnswerer save(QMessageBox::Save);
        FileDialogAnswerer name(named);
        QVERIFY(form->close());
    }
    QVERIFY2(contents(named).contains("Ohne Datei"), contents(named).constData());
}

void TestBookFiles::aFailedSaveKeepsTheBookAndTheWindow()
{
    write(path, "Alt\r\n");
    QVERIFY(form->openBook(path));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Neu "));
    // The file became a folder meanwhile.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    // Asked to save, asked whether to write over what is there now, told it failed.
    QuestionsAnswerer answers({QMessageBox::Save, QMessageBox::Save, QMessageBox::Ok});
    QVERIFY(!form->close());
    QCOMPARE(answers.asked.size(), 3);
    QVERIFY2(answers.asked.last().contains(QStringLiteral("ist ein Ordner")),
             qPrintable(answers.asked.last()));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Neu Alt"));
    QVERIFY(form->isWindowModified());
}

void TestBookFiles::anotherProgramsChangeIsToldOnce()
{
    write(path, "Erste Fassung\r\n");
    QVERIFY(form->openBook(path));
    // The editor's own save is no change of another program.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Meine "));
    form->Speichern1->trigger();
    form->bookFile().waitForSave();
    activate(*form);
    QVERIFY(form->NoticeLine->isHidden());

    write(path, "Zweite Fassung\r\n");
    activate(*form);
    QVERIFY(form->NoticeLine->isVisible());
    QVERIFY(form->NoticeLine->text().contains(QStringLiteral("anderen Programm geändert")));
    // It waits for an answer while the player types on.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("\t"));
    QTest::keyClick(form->RichEdit1, Qt::Key_Backspace);
    QVERIFY(form->NoticeLine->isVisible());
    // Escape on the page declines it, and is not taken for anything else.
    const QString typed = form->RichEdit1->toPlainText();
    QTest::keyClick(form->RichEdit1, Qt::Key_Escape);
    QVERIFY(form->NoticeLine->isHidden());
    QCOMPARE(form->RichEdit1->toPlainText(), typed);
    activate(*form);
    QVERIFY(form->NoticeLine->isHidden()); // told once

    // A save over it asks first.
    {
        QuestionAnswerer cancel(QMessageBox::Cancel);
        form->Speichern1->trigger();
        QVERIFY(cancel.asked.contains(QStringLiteral("von einem anderen Programm geändert")));
    }
    QCOMPARE(contents(path), QByteArray("Zweite Fassung\r\n"));

    // Loaded again from the notice, by its access key, which types nothing into the book.
    // The book has changes kept nowhere: it asks first, and "Abbrechen" keeps them.
    const QString mine = form->RichEdit1->toPlainText();
    form->show();
    QApplication::setActiveWindow(form.get());
    write(path, "Dritte Fassung\r\n");
    activate(*form);
    QVERIFY(form->NoticeLine->actionButton()->isVisible());
    {
        QuestionAnswerer keep(QMessageBox::Cancel);
        QTest::keyClick(form->RichEdit1, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(keep.asked.contains(QStringLiteral("neu laden")));
    }
    QCOMPARE(form->RichEdit1->toPlainText(), mine);
    QVERIFY(form->isWindowModified());
    // Loaded, the book it replaced is one Ctrl+Z away.
    write(path, "Die vierte Fassung\r\n");
    QApplication::setActiveWindow(form.get()); // back from the question
    activate(*form);
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
    {
        QuestionAnswerer load(QMessageBox::Yes);
        QTest::keyClick(form->RichEdit1, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Die vierte Fassung"));
    }
    QVERIFY(!form->isWindowModified());
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), mine);
    QVERIFY(form->isWindowModified());
    QTest::keyClick(form->RichEdit1, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Die vierte Fassung"));
    QVERIFY(!form->isWindowModified());

    // Removed: the book is kept nowhere else now.
    QVERIFY(QFile::remove(path));
    activate(*form);
    QVERIFY(form->NoticeLine->text().contains(QStringLiteral("gelöscht oder verschoben")));
    QVERIFY(form->RichEdit1->document()->isModified());
}

void TestBookFiles::booksOpenedLast()
{
    QStringList paths;
    for (int i = 0; i < 11; ++i) {
        paths.prepend(dir->filePath(QStringLiteral("Buch %1.buch").arg(i)));
        write(paths.first(), "Text\r\n");
        QVERIFY(form->openBook(paths.first()));
    }
    for (TForm1* other : bookWindows())
        if (other != form.get())
            other->close();
    emit form->Zuletztgeffnet1->aboutToShow();
    const QList<QAction*> items = form->Zuletztgeffnet1->actions();
    QCOMPARE(items.size(), 9 + 2);
    QCOMPARE(items.first()->text(),
             QStringLiteral("&1 ") +
                 QDir::toNativeSeparators(QFileInfo(paths[0]).absoluteFilePath()));
    QCOMPARE(items.at(8)->text().left(3), QStringLiteral("&9 "));

    // One that has gone is said and taken off.
    QVERIFY(QFile::remove(paths[0]));
    {
        QuestionAnswerer ok(QMessageBox::Ok);
        items.first()->trigger();
        QVERIFY(ok.asked.contains(QStringLiteral("von der Liste genommen")));
    }
    emit form->Zuletztgeffnet1->aboutToShow();
    QVERIFY(
        form->Zuletztgeffnet1->actions().first()->text().endsWith(QStringLiteral("Buch 9.buch")));
    form->findChild<QAction*>(QStringLiteral("Listeleeren1"))->trigger();
    emit form->Zuletztgeffnet1->aboutToShow();
    QCOMPARE(form->Zuletztgeffnet1->actions().first()->text(), QStringLiteral("(keine)"));
}

void TestBookFiles::aDroppedFileOpens()
{
    write(path, "Vom Dateimanager\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = form->RichEdit1->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->RichEdit1->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->RichEdit1->viewport(), &drop);
    // Opened once the drop has returned, so that no box appears while the drag goes on.
    QVERIFY(form->RichEdit1->toPlainText().isEmpty());
    QTRY_COMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Vom Dateimanager"));
    QCOMPARE(form->bookFile().path(), QFileInfo(path).absoluteFilePath());
}

void TestBookFiles::aDraftTakenBackSavesToItsFile()
{
    write(path, "Gespeichert\r\n");
    const files::Stamp stamp = files::stampOf(path);
    const QString line = QStringLiteral(
        "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Magic Cards\">Weiter</FONT></DIV><BR>");
    const auto putDraft = [&](const files::Stamp& when) {
        const QString drafts = userfiles::userDataPath(userfiles::draftsFolder);
        QDir().mkpath(drafts);
        QFile file(QDir(drafts).filePath(QStringLiteral("draft-20260101-000000-000-1.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(recovery::draftBytes({line}, 3, {path, when.size, when.modified}));
    };
    putDraft(stamp);
    {
        const auto windows = bookwindow::openWindows();
        TForm1& back = *windows.front();
        QCOMPARE(back.windowTitle(), QStringLiteral("Die Chronik.buch[*] – Vardenholm Bucheditor"));
        QVERIFY(back.isWindowModified());
        QVERIFY(!back.NoticeLine->actionButton()->isVisible());
        back.Speichern1->trigger();
        back.bookFile().waitForSave();
        QCOMPARE(contents(path), (line + "\r\n").toUtf8());
        back.close();
    }
    // The file changed after the draft was taken: the player is told and may load it.
    putDraft(stamp);
    const auto windows = bookwindow::openWindows();
    TForm1& back = *windows.front();
    QVERIFY(back.NoticeLine->text().contains(QStringLiteral("nachdem der Entwurf")));
    {
        // The book from the draft is kept nowhere else: loading the file asks first.
        QuestionAnswerer load(QMessageBox::Yes);
        back.NoticeLine->actionButton()->click();
        QVERIFY(load.asked.contains(QStringLiteral("neu laden")));
    }
    QCOMPARE(back.RichEdit1->toPlainText(), QStringLiteral("Weiter"));
    back.RichEdit1->document()->setModified(false);
    back.close();

    // The file has gone since: the book is only here now.
    QVERIFY(QFile::remove(path));
    putDraft(stamp);
    const auto again = bookwindow::openWindows();
    QVERIFY(again.front()->NoticeLine->text().contains(QStringLiteral("gibt es nicht mehr")));
    QVERIFY(again.front()->NoticeLine->actionButton()->isHidden());
    again.front()->RichEdit1->document()->setModified(false);
}

void TestBookFiles::namedOnTheCommandLine()
{
    // Qt's own options, with one dash or two, are Qt's; any other option is refused.
    const auto answer = [](std::vector<const char*> arguments) {
        return bookwindow::commandLineAnswer(int(arguments.size()), arguments.data());
    };
    QCOMPARE(answer({"prog", "--platform", "offscreen", "-style=fusion", "-reverse", "a.buch"}),
             bookwindow::CommandLine::Books);
    QCOMPARE(answer({"prog", "--platfrom", "offscreen"}), bookwindow::CommandLine::Wrong);
    QCOMPARE(answer({"prog", "--", "--platfrom"}), bookwindow::CommandLine::Books);
    QCOMPARE(bookwindow::booksNamed({"prog", "-style", "fusion", "Die Chronik.buch", "--session",
                                     "s1", "-reverse", "--", "-x.buch"}),
             (QStringList{"Die Chronik.buch", "-x.buch"}));
    write(path, "Erstes\r\n");
    const QString second = dir->filePath(QStringLiteral("Zweites.buch"));
    write(second, "Zweites\r\n");
    QuestionAnswerer ok(QMessageBox::Ok);
    // Each in a window of its own; one that cannot be opened is told and leaves none.
    const auto windows =
        bookwindow::openWindows({path, dir->filePath(QStringLiteral("fehlt.buch")), second});
    QVERIFY(ok.asked.contains(QStringLiteral("fehlt.buch")));
    QCOMPARE(windows.size(), std::size_t(2));
    QCOMPARE(windows[0]->RichEdit1->toPlainText(), QStringLiteral("Erstes"));
    QCOMPARE(windows[1]->RichEdit1->toPlainText(), QStringLiteral("Zweites"));
    QCOMPARE(windows[1]->windowTitle(), QStringLiteral("Zweites.buch[*] – Vardenholm Bucheditor"));
}

BUCH_TEST_MAIN(TestBookFiles)

#include "tst_book_files.moc"
