/*
 * Runs real editor windows against the drafts folder on disk. A typical test types into a window,
 * waits for the keeper to write a draft-*.txt, then closes the window or merely destroys it, which
 * stands for a crash. What survives is checked by listing the folder and by calling
 * bookwindow::openWindows() as the next start would. All tests share that one folder, so init and
 * cleanup clear it around each of them. Drafts are written some time after a change, so the tests
 * poll for them instead of looking once.
 */
#include "bars/notice.h"
#include "books/book_guard.h"
#include "editor/book_text_edit.h"
#include "recovery/draft_file.h"
#include "recovery/draft_folder.h"
#include "recovery/draft_keeper.h"
#include "support/book_builder.h"
#include "support/questions.h"
#include "support/small_disk.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "userfiles/user_data.h"
#include "window/Unit1.h"
#include "window/markup_memo.h"
#include "window/window_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace book;

namespace {

QString folder()
{
    return userfiles::userDataPath(userfiles::draftsFolder);
}

// Hidden files count too, so the checks with "*" also see leftovers a plain listing would omit. A
// folder that does not exist gives an empty list, which lets tests ask before the first draft has
// been written.
QStringList filesLike(const QString& pattern)
{
    return QDir(folder()).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// Matches neither the lock files nor the drafts set aside as "unlesbar-*", so its size is the
// number of drafts a next start could find.
QStringList drafts()
{
    return filesLike(QStringLiteral("draft-*.txt"));
}

// A file that cannot be opened reads as empty. Polling relies on this: with no draft there,
// drafts().value(0) is an empty name, the folder itself cannot be read as a file, and contains()
// is simply false until the next round.
QByteArray bytesOf(const QString& name)
{
    QFile file(QDir(folder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY leaves only this helper; the test is marked as failed but its body runs on.
// The file is closed on return, so the bytes are on disk before the caller opens a window.
void putDraft(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder());
    QFile file(QDir(folder()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void bookComesBackAfterAnUnexpectedEnd();
    void keptWhileThePlayerTypesOn();
    void keepingADraftTouchesNothingOfTheBook();
    void normalCloseRemovesTheDraft_data();
    void normalCloseRemovesTheDraft();
    void draftOfARunningEditorIsNotTaken();
    void unreadableDraftIsSetAsideNotLost_data();
    void unreadableDraftIsSetAsideNotLost();
    void unreadableDraftsOpenNoWindowOfTheirOwn();
    void unwritableFolderLosesNothingAndSaysSoOnce();
    void draftsFailingAfterAGoodStartAreToldAndShown();
    void aFullDiskKeepsTheLastGoodDraftForACrash();
};

// Runs before each test and before each data row. Two removals are needed because the path can
// hold either a folder or, after the tests that block it, a plain file; the call that does not fit
// changes nothing.
void TestRecovery::init()
{
    QDir(folder()).removeRecursively();
    QFile::remove(folder());
}

// Also runs after a failed test, whose early return may have left the blocking file in place of
// the folder.
void TestRecovery::cleanup()
{
    QDir(folder()).removeRecursively();
    QFile::remove(folder());
}

// The inner block plays the first run of the editor, the rest the second. Markup and caret are
// declared outside it because they must outlive the window they are compared against.
void TestRecovery::bookComesBackAfterAnUnexpectedEnd()
{
    QString markup;
    int caret = 0;
    {
        auto form = openWindow();
        QVERIFY(form);
        writeABook(*form);
        // Started after the book is written, so slightly later than the keeper can notice the last
        // change. The time measured may therefore fall a little short of the full pause, which is
        // why 100 ms are taken off the lower bound below.
        QElapsedTimer sinceChange;
        sinceChange.start();
        caret = form->RichEdit1->textCursor().position();
        markup = exported(*form);
        QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
        // Soon after the pause, not with every change.
        QVERIFY2(sinceChange.elapsed() >= recovery::DraftKeeper::pauseMilliseconds - 100,
                 qPrintable(QString::number(sinceChange.elapsed())));
        // Only its own editor reads it: the folder and the draft are the player's alone.
#ifdef Q_OS_UNIX
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QString draft = QDir(folder()).filePath(drafts().first());
        // Masks out the owner's bits: a file with mode 0600 leaves nothing, while 0644 would leave
        // ReadGroup and ReadOther and fail.
        QCOMPARE(QFile::permissions(draft) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(folder()) & others, QFile::Permissions());
#endif
        // The editor ends without closing, as in a crash: its lock goes with it.
    }
    // Destroying the window must not count as closing it; only a close through the menu removes
    // the draft.
    QCOMPARE(drafts().size(), 1);

    const auto windows = bookwindow::openWindows();
    // The recovered book takes the place of the usual empty window instead of opening beside it.
    QCOMPARE(windows.size(), std::size_t(1));
    TForm1& back = *windows.front();
    QVERIFY(showActive(back));
    QCOMPARE(back.RichEdit1->textCursor().position(), caret);
    // The recovered text has not been exported, so it must still count as changed.
    QVERIFY(back.RichEdit1->document()->isModified());
    // With no undo step, the player cannot undo the recovery itself and end up with an empty page.
    QCOMPARE(back.RichEdit1->document()->availableUndoSteps(), 0);
    QVERIFY(back.NoticeLine->isVisible());
    QCOMPARE(back.NoticeLine->text(),
             QStringLiteral("Das Buch wurde nach einem unerwarteten Ende wiederhergestellt."));
    // A bar above the page: the first paragraph is in sight below it.
    QVERIFY(back.NoticeLine->geometry().bottom() < back.RichEdit1->geometry().top());
    // A key in another window leaves it; a click on it closes it and moves no caret.
    {
        QLineEdit elsewhere;
        elsewhere.show();
        QTest::keyClick(&elsewhere, Qt::Key_A);
    }
    QVERIFY(back.NoticeLine->isVisible());
    QTest::mouseClick(back.NoticeLine, Qt::LeftButton);
    QVERIFY(!back.NoticeLine->isVisible());
    QCOMPARE(back.RichEdit1->textCursor().position(), caret);
    // The notice takes no key: the next one is typed.
    back.NoticeLine->tell(QStringLiteral("Noch einmal."));
    QTest::keyClick(back.RichEdit1, Qt::Key_X);
    QVERIFY(!back.NoticeLine->isVisible());
    // Takes back the X typed just before; otherwise the export could not equal the markup from
    // before the crash.
    QTest::keyClick(back.RichEdit1, Qt::Key_Backspace);
    QCOMPARE(exported(back), markup);
    // Taken: another start does not take it again while this editor runs.
    QVERIFY(recovery::DraftFolder(folder()).claimOrphans().empty());
    back.RichEdit1->document()->setModified(false);
}

// Checks the upper limit: with a key every 250 ms until the draft appears, the keeper must write
// after longestMilliseconds at the latest and not wait for the typing to rest.
void TestRecovery::keptWhileThePlayerTypesOn()
{
    auto form = openWindow();
    QVERIFY(form);
    // Declared after the window and so destroyed before it; the window is also the connection's
    // context, so no tick can reach a window that is gone.
    QTimer typing;
    QObject::connect(&typing, &QTimer::timeout, form.get(),
                     [&form] { QTest::keyClick(form->RichEdit1, Qt::Key_A); });
    // Runs from the start of the timer, not from the first key, which comes 250 ms later. Of the
    // 600 ms allowed beyond the limit, 250 go to that delay and 350 remain for writing and
    // polling.
    QElapsedTimer sinceFirstKey;
    sinceFirstKey.start();
    typing.start(250);
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 7000);
    QVERIFY(typing.isActive());
    QVERIFY2(sinceFirstKey.elapsed() <= recovery::DraftKeeper::longestMilliseconds + 600,
             qPrintable(QString::number(sinceFirstKey.elapsed())));
    typing.stop();
    form->RichEdit1->document()->setModified(false);
}

// Takes the undo count and revision after the typing, lets the keeper write, and compares. Writing
// a draft must read the document without leaving a trace in it.
void TestRecovery::keepingADraftTouchesNothingOfTheBook()
{
    auto form = openWindow();
    QVERIFY(form);
    int statusRuns = 0;
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Heldenbuch"));
    // Set after the typing, so the count covers only the time in which the draft is written.
    form->surface().setSelectionChangeHandler([&statusRuns] { ++statusRuns; });
    QTextDocument* document = form->RichEdit1->document();
    const int undoSteps = document->availableUndoSteps();
    const int revision = document->revision();
    // Makes sure the draft is still to come. Had it been written already, the comparisons below
    // would cover no write at all.
    QVERIFY(drafts().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    QCOMPARE(document->availableUndoSteps(), undoSteps);
    // Checked along with the undo count, since an edit that leaves one of them unchanged can still
    // show in the other.
    QCOMPARE(document->revision(), revision);
    QVERIFY(document->isModified());
    QCOMPARE(statusRuns, 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->RichEdit1));
    document->setModified(false);
}

// The value in "how" picks the branch in the test; "emptied" and "exported" share the close that
// expects no question.
void TestRecovery::normalCloseRemovesTheDraft_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("unexported, the player agreed") << "agreed";
    QTest::newRow("unexported, the player cancelled") << "cancelled";
    QTest::newRow("exported") << "exported";
    QTest::newRow("emptied") << "emptied";
}

// Whatever way the window is closed, the folder must end up empty, locks included. The draft has
// to exist first, or its removal would prove nothing.
void TestRecovery::normalCloseRemovesTheDraft()
{
    QFETCH(QString, how);
    auto form = openWindow();
    QVERIFY(form);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ein Buch"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    if (how == QLatin1String("exported")) {
        exported(*form);
        // The player may write on: the draft stays, and the next pass of the keeper after
        // the export keeps it up to date rather than removing it.
        QCOMPARE(drafts().size(), 1);
        QTest::keyClicks(form->RichEdit1, QStringLiteral(" mehr"));
        QTRY_VERIFY_WITH_TIMEOUT(bytesOf(drafts().value(0)).contains("mehr"), 5000);
        QCOMPARE(drafts().size(), 1);
        // Typing " mehr" made the book unexported again. The close below has no QuestionAnswerer
        // ready for this row, so the book must be exported once more to close without a question.
        exported(*form);
    } else if (how == QLatin1String("emptied")) {
        // Selects all and deletes it. An empty book is closed without a question, though it was
        // changed.
        QTest::keyClick(form->RichEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->RichEdit1, Qt::Key_Delete);
    }
    if (how == QLatin1String("cancelled")) {
        // The window stays, and so does the draft of the book still in it.
        QuestionAnswerer cancel(QMessageBox::Cancel);
        form->Beenden1->trigger();
        QVERIFY(!cancel.asked.isEmpty());
        QVERIFY(form->isVisible());
        QCOMPARE(drafts().size(), 1);
        QTest::keyClicks(form->RichEdit1, QStringLiteral(" geht weiter"));
        // "weiter" occurs only in the text typed after the cancelled close, so finding it proves
        // that the keeper went on writing.
        QTRY_VERIFY_WITH_TIMEOUT(bytesOf(drafts().value(0)).contains("weiter"), 3000);
        QuestionAnswerer discard(QMessageBox::Discard);
        form->Beenden1->trigger();
    } else if (how == QLatin1String("agreed")) {
        QuestionAnswerer discard(QMessageBox::Discard);
        form->Beenden1->trigger();
        QVERIFY(!discard.asked.isEmpty());
    } else {
        form->Beenden1->trigger();
    }
    QVERIFY(!form->isVisible());
    QVERIFY(filesLike(QStringLiteral("*")).isEmpty());
    // Destroying the closed window must not bring a draft or lock back, hence the same check
    // again.
    form.reset();
    QVERIFY(filesLike(QStringLiteral("*")).isEmpty());
}

// Both editors live in one process here. That works because a second QLockFile on a path that is
// already locked fails even within the same process.
void TestRecovery::draftOfARunningEditorIsNotTaken()
{
    auto running = openWindow();
    QVERIFY(running);
    QTest::keyClicks(running->RichEdit1, QStringLiteral("Noch offen"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    // Another editor started meanwhile begins with an empty book.
    const auto windows = bookwindow::openWindows();
    QCOMPARE(windows.size(), std::size_t(1));
    QVERIFY(windows.front()->RichEdit1->document()->isEmpty());
    // isHidden asks for the notice's own state. isVisible would also be false merely because the
    // window around it is not on screen.
    QVERIFY(windows.front()->NoticeLine->isHidden());
    QCOMPARE(drafts().size(), 1);
    // A lock held by some other running editor holds as well.
    putDraft(QStringLiteral("draft-other.txt"), recovery::draftBytes({QStringLiteral("<BR>")}, 0));
    // Draft and lock share the name before the suffix. The draft is well formed, so the lock alone
    // keeps it from being claimed.
    QLockFile other(QDir(folder()).filePath(QStringLiteral("draft-other.lock")));
    // A timeout of 0 tries once and does not wait.
    QVERIFY(other.tryLock(0));
    QVERIFY(recovery::DraftFolder(folder()).claimOrphans().empty());
    running->RichEdit1->document()->setModified(false);
}

void TestRecovery::unreadableDraftIsSetAsideNotLost_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A well-formed draft of two paragraphs with the caret at 3, from which the damaged rows are
    // made, so each of those differs from a readable draft in one respect.
    const QByteArray whole = recovery::draftBytes(
        {QStringLiteral(R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">Ein )"
                        R"(Kapitel</FONT></DIV><BR>)"),
         QStringLiteral("<BR>")},
        3);
    // The last 20 bytes are missing, as when writing stopped midway.
    QTest::newRow("cut short") << whole.left(whole.size() - 20);
    QTest::newRow("not markup") << QByteArray("Einkaufsliste: Brot, Milch\r\n");
    // The bytes FF, FE and FD occur in no valid UTF-8 text.
    QTest::newRow("not UTF-8") << QByteArray(whole).replace("Ein", "\xff\xfe\xfd");
    // 20000 characters in one paragraph. draftBytes writes the row itself, so its form is right
    // and only the length can have it refused.
    const QString tooLong(20000, u'x');
    QTest::newRow("a paragraph longer than the editor allows")
        << recovery::draftBytes({QStringLiteral(R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" )"
                                                R"(FACE="Ostrelan">)") +
                                 tooLong + QStringLiteral("</FONT></DIV><BR>")},
                                0);
}

// The draft has no lock beside it, so the start takes it for one left by an ended editor. It must
// then be renamed with its bytes unchanged, and the notice must name the new file so the player
// can find it.
void TestRecovery::unreadableDraftIsSetAsideNotLost()
{
    QFETCH(QByteArray, bytes);
    putDraft(QStringLiteral("draft-20260101-000000-000-1.txt"), bytes);
    const auto windows = bookwindow::openWindows();
    QCOMPARE(windows.size(), std::size_t(1));
    TForm1& form = *windows.front();
    QVERIFY(showActive(form));
    QVERIFY(form.RichEdit1->document()->isEmpty());
    QVERIFY(form.NoticeLine->isVisible());
    QVERIFY2(form.NoticeLine->text().contains(QStringLiteral("nicht gelesen")),
             qPrintable(form.NoticeLine->text()));
    // Kept as it was, out of the way of the next start.
    QCOMPARE(drafts(), QStringList());
    const QStringList aside = filesLike(QStringLiteral("unlesbar-*"));
    QCOMPARE(aside.size(), 1);
    QCOMPARE(bytesOf(aside.first()), bytes);
    QVERIFY(form.NoticeLine->text().contains(aside.first()));
    // The editor works and keeps its own draft.
    QTest::keyClicks(form.RichEdit1, QStringLiteral("Neu"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    // Compared again after the editor has written its own draft, which must not replace the one
    // set aside.
    QCOMPARE(bytesOf(aside.first()), bytes);
    form.RichEdit1->document()->setModified(false);
}

void TestRecovery::unreadableDraftsOpenNoWindowOfTheirOwn()
{
    putDraft(QStringLiteral("draft-20260101-000000-000-1.txt"), "kein Entwurf");
    putDraft(QStringLiteral("draft-20260101-000000-000-2.txt"), "auch keiner");
    const auto windows = bookwindow::openWindows();
    // One window, which tells of both.
    QCOMPARE(windows.size(), std::size_t(1));
    TForm1& form = *windows.front();
    QVERIFY(showActive(form));
    for (const QString& aside : filesLike(QStringLiteral("unlesbar-*")))
        QVERIFY2(form.NoticeLine->text().contains(aside), qPrintable(form.NoticeLine->text()));
    // Needed besides the loop, which would pass without checking anything if no file had been set
    // aside.
    QCOMPARE(filesLike(QStringLiteral("unlesbar-*")).size(), 2);
}

void TestRecovery::unwritableFolderLosesNothingAndSaysSoOnce()
{
    // A file where the folder should be: no folder can be made there, whoever runs this.
    QDir().mkpath(QFileInfo(folder()).path());
    {
        // Opening for writing is enough to create the file; the block closes it before the window
        // starts.
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    auto form = openWindow();
    QVERIFY(form);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Wichtig"));
    QTRY_VERIFY_WITH_TIMEOUT(form->NoticeLine->isVisible(), 3000);
    QVERIFY2(form->NoticeLine->text().contains(QStringLiteral("nicht")),
             qPrintable(form->NoticeLine->text()));
    // Typing goes on; the notice goes with the key and does not come back with each try.
    QSignalSpy tried(form->bookGuard().drafts(), &recovery::DraftKeeper::tried);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" und mehr"));
    QVERIFY(!form->NoticeLine->isVisible());
    // The spy was made after the first failure, so this is a second, later try. It must have
    // happened before the hidden notice means anything: without a try there would be nothing to
    // tell.
    QTRY_COMPARE_WITH_TIMEOUT(tried.size(), 1, 5000);
    QCOMPARE(tried.first().first().toBool(), false);
    QVERIFY(!form->NoticeLine->isVisible());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Wichtig und mehr"));
    // Once the folder can be made, the next change is kept.
    QVERIFY(QFile::remove(folder()));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    form->RichEdit1->document()->setModified(false);
}

// Unlike the test before, a draft has been written before the folder fails. The notice is a
// message that goes with the next key, while DraftSign shows the state and stays until a draft is
// kept again.
void TestRecovery::draftsFailingAfterAGoodStartAreToldAndShown()
{
    auto form = openWindow();
    QVERIFY(form);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Gut"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    // DraftSign can still be null while no try has failed, so the pointer is checked first.
    QVERIFY(!form->DraftSign || !form->DraftSign->isVisible());
    // The folder goes while the editor runs, and a file takes its place.
    QVERIFY(QDir(folder()).removeRecursively());
    {
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" und"));
    QTRY_VERIFY_WITH_TIMEOUT(form->NoticeLine->isVisible(), 3000);
    QVERIFY(form->DraftSign && form->DraftSign->isVisible());
    // Told once; the sign stays while every try fails.
    QSignalSpy tried(form->bookGuard().drafts(), &recovery::DraftKeeper::tried);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" mehr"));
    QTRY_COMPARE_WITH_TIMEOUT(tried.size(), 1, 5000);
    QVERIFY(!form->NoticeLine->isVisible());
    QVERIFY(form->DraftSign->isVisible());
    // Kept again once the folder can be made: the sign goes.
    QVERIFY(QFile::remove(folder()));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("!"));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
    QTRY_VERIFY(!form->DraftSign->isVisible());
    form->RichEdit1->document()->setModified(false);
}

void TestRecovery::aFullDiskKeepsTheLastGoodDraftForACrash()
{
    // Declared before the windows and so destroyed after them, when they no longer hold drafts or
    // locks in that folder.
    const SmallDisk disk(folder(), 16);
    if (!disk.mounted())
        QSKIP("a small file system is mounted only as the administrator on Linux");
    QString good;
    {
        auto form = openWindow();
        QVERIFY(form);
        QTest::keyClicks(form->RichEdit1, QStringLiteral("Der erste Absatz"));
        QTRY_VERIFY_WITH_TIMEOUT(!drafts().isEmpty(), 3000);
        // Exported while only the first paragraph exists; this is the state the restart must bring
        // back.
        good = exported(*form);
        const QString draft = QDir(folder()).filePath(drafts().first());
        const QByteArray kept = [&] {
            QFile file(draft);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Uses up the remaining space after the first draft is safely written, so the next write
        // is the one that fails.
        QVERIFY(disk.fill());
        QTest::keyClick(form->RichEdit1, Qt::Key_Return);
        QTest::keyClicks(form->RichEdit1, QStringLiteral("Der zweite, der keinen Platz findet"));
        // Said at once as it is, and the sign shows that no draft is kept.
        QTRY_VERIFY_WITH_TIMEOUT(form->NoticeLine->isVisible(), 3000);
        QVERIFY2(form->NoticeLine->text().contains(QStringLiteral("Der Datenträger ist voll.")),
                 qPrintable(form->NoticeLine->text()));
        // The notice must give the real cause, not report the file as locked.
        QVERIFY(!form->NoticeLine->text().contains(QStringLiteral("gesperrt")));
        QVERIFY(form->DraftSign && form->DraftSign->isVisible());
        QFile file(draft);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old draft must be byte for byte the same after the failed write. Emptying it before
        // writing the new one would lose both.
        QCOMPARE(file.readAll(), kept);
        // The editor ends without closing, as in a crash.
    }
    const auto windows = bookwindow::openWindows();
    QCOMPARE(windows.size(), std::size_t(1));
    // The second paragraph never reached the disk, so the first alone comes back. Nothing here
    // frees space before the restart.
    QCOMPARE(exported(*windows.front()), good);
    windows.front()->RichEdit1->document()->setModified(false);
}

BUCH_TEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
