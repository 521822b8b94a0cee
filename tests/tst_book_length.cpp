// A book cannot grow past what Qt can lay out: whatever would pass the limit is refused
// whole, with a message, and the book stays as it was.
#include "bars/notice.h"
#include "bars/refusals.h"
#include "editor/book_text_edit.h"
#include "support/questions.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/book_length.h"
#include "window/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

class TestBookLength : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pasteTypingAndImageTagPastTheLimitAreRefused();
    void manyParagraphsAreRefusedBeforeTheLayoutHangs();
    void noParagraphPassesItsLimit();
    void aTextFarTooLongIsRefusedUnread();

private:
    // Pastes `text` with Ctrl+V; returns the message shown, empty if none.
    QString paste(const QString& text);
    // What the notice says after `key`, which must open no box.
    QString refusedKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
    std::unique_ptr<TForm1> form;
};

void TestBookLength::init()
{
    form = openWindow();
    QVERIFY(form);
}

void TestBookLength::cleanup()
{
    form.reset();
}

QString TestBookLength::refusedKey(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                   const QString& text)
{
    QuestionAnswerer noBox(QMessageBox::Ok);
    if (text.isEmpty())
        QTest::keyClick(form->RichEdit1, key, modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, form->RichEdit1, key, text, modifiers);
    QCoreApplication::processEvents();
    [&] { QVERIFY2(noBox.asked.isEmpty(), qPrintable(noBox.asked)); }();
    return form->NoticeLine->isVisible() ? form->NoticeLine->text() : QString();
}

QString TestBookLength::paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    QuestionAnswerer ok(QMessageBox::Ok);
    QTest::keyClick(form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
    return ok.asked.trimmed();
}

void TestBookLength::pasteTypingAndImageTagPastTheLimitAreRefused()
{
    // A book 100 characters short of the limit, in paragraphs of a thousand.
    const QString paragraph(999, QLatin1Char('a'));
    const qsizetype paragraphs = (BookLength::maxCharacters - 100) / 1000;
    QStringList book(paragraphs, paragraph);
    book << QString(BookLength::maxCharacters - 100 - paragraphs * 1000, QLatin1Char('b'));
    form->RichEdit1->setPlainText(book.join(QLatin1Char('\n')));
    QTextDocument* document = form->RichEdit1->document();
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters - 100);
    const QString before = form->RichEdit1->toPlainText();
    form->RichEdit1->moveCursor(QTextCursor::End);

    const QString refused = paste(QString(101, QLatin1Char('x')));
    QCOMPARE(refused, bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                              bookwindow::Attempt::Insertion));
    QVERIFY(refused.contains(QStringLiteral("1.048.576 Zeichen")));
    QCOMPARE(form->RichEdit1->toPlainText(), before);

    // Up to the limit it goes in, as one undo step.
    QCOMPARE(paste(QString(95, QLatin1Char('y'))), QString());
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters - 5);
    // The image tag is longer than what is left.
    QString shown;
    {
        QuestionAnswerer ok(QMessageBox::Ok);
        form->ToolButton5->trigger();
        shown = ok.asked.trimmed();
    }
    QCOMPARE(shown, bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                            bookwindow::Attempt::Insertion));
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters - 5);
    // Typing fills the book up to the last character, and no further.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abcde"));
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters);
    // A key refused takes no keyboard: a notice over the page, not a box.
    QCOMPARE(refusedKey(Qt::Key_Return), bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                                                 bookwindow::Attempt::Insertion));
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters);
    // The editor goes on working: deleting makes room again.
    QTest::keyClick(form->RichEdit1, Qt::Key_Backspace);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("z"));
    QVERIFY(form->RichEdit1->toPlainText().endsWith(QStringLiteral("yabcdz")));
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->RichEdit1->toPlainText(), before);
}

void TestBookLength::manyParagraphsAreRefusedBeforeTheLayoutHangs()
{
    // Empty paragraphs are short in characters but each takes a line: the height limit
    // refuses them long before the character limit would.
    const BookLength* length = &form->RichEdit1->bookLength();
    const QString block(20'000, QLatin1Char('\n'));
    int pasted = 0;
    QString refused;
    while (refused.isEmpty() && pasted < 100) {
        refused = paste(block);
        ++pasted;
    }
    QCOMPARE(refused, bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                              bookwindow::Attempt::Insertion));
    QVERIFY(form->RichEdit1->document()->characterCount() < BookLength::maxCharacters / 2);
    QVERIFY(length->lines() <= length->maxLines());

    // At the narrowest window the book is still laid out a page wide, and the whole layout
    // finishes well below the height at which Qt's would not.
    form->resize(form->minimumSizeHint().width(), form->height());
    QTRY_VERIFY(form->RichEdit1->width() < BookLength::minLayoutWidth);
    QTextDocument* document = form->RichEdit1->document();
    const QRectF last = document->documentLayout()->blockBoundingRect(document->lastBlock());
    const QSizeF size = document->documentLayout()->documentSize();
    QVERIFY(last.bottom() <= size.height());
    qDebug() << "laid out" << size << "for" << document->blockCount() << "paragraphs";
    QVERIFY(size.width() >= BookLength::minLayoutWidth);
    QVERIFY2(size.height() < 8'000'000, qPrintable(QString::number(size.height())));
}

void TestBookLength::noParagraphPassesItsLimit()
{
    const qsizetype limit = BookLength::maxParagraphCharacters;
    const QString paragraphRefused = bookwindow::refusalText(BookLength::Verdict::ParagraphTooLong,
                                                             bookwindow::Attempt::Insertion);
    QVERIFY(paragraphRefused.contains(QStringLiteral("16.384 Zeichen")));
    QTextDocument* document = form->RichEdit1->document();

    // One character below the limit a key goes in; at the limit it is refused.
    form->RichEdit1->setPlainText(QString(limit - 1, QLatin1Char('a')) + QStringLiteral("\nb"));
    form->RichEdit1->moveCursor(QTextCursor::Start);
    form->RichEdit1->moveCursor(QTextCursor::EndOfBlock);
    QCOMPARE(refusedKey(Qt::Key_X), QString());
    QCOMPARE(document->firstBlock().length() - 1, limit);
    const QString atTheLimit = form->RichEdit1->toPlainText();
    QCOMPARE(refusedKey(Qt::Key_Y), paragraphRefused);
    // AltGr arrives on Windows as Ctrl+Alt, and still types.
    QCOMPARE(refusedKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@")),
             paragraphRefused);
    QCOMPARE(form->RichEdit1->toPlainText(), atTheLimit);
    // Joining "b" to it, by Delete at its end or Backspace at the start of the next, too.
    const QString joiningRefused = bookwindow::refusalText(BookLength::Verdict::ParagraphTooLong,
                                                           bookwindow::Attempt::Joining);
    QCOMPARE(refusedKey(Qt::Key_Delete), joiningRefused);
    form->RichEdit1->moveCursor(QTextCursor::Down);
    form->RichEdit1->moveCursor(QTextCursor::StartOfBlock);
    QCOMPARE(refusedKey(Qt::Key_Backspace), joiningRefused);
    QCOMPARE(form->RichEdit1->toPlainText(), atTheLimit);
    // Return splits it, which is always allowed.
    QCOMPARE(refusedKey(Qt::Key_Return), QString());

    // A paste or a drop with one paragraph past the limit is refused whole.
    form->RichEdit1->setPlainText(QStringLiteral("kurz"));
    const QString over = QStringLiteral("eins\n") + QString(limit + 1, QLatin1Char('z'));
    QCOMPARE(paste(over), paragraphRefused);
    auto* dropped = new QMimeData;
    dropped->setHtml(QStringLiteral("<p>eins</p><p>") + QString(limit + 1, QLatin1Char('z')) +
                     QStringLiteral("</p>"));
    QString droppedAnswer;
    {
        QuestionAnswerer ok(QMessageBox::Ok);
        QWidget* viewport = form->RichEdit1->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        droppedAnswer = ok.asked.trimmed();
    }
    delete dropped;
    QCOMPARE(droppedAnswer, paragraphRefused);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("kurz"));

    // A book of paragraphs at the limit, exported, pastes back whole.
    form->RichEdit1->setPlainText(QString(limit, QLatin1Char('m')) + QStringLiteral("\n") +
                                  QString(limit, QLatin1Char('n')));
    form->Exportieren1->trigger();
    const QString markup = form->Memo1()->markup();
    form->Bearbeiten1->trigger();
    form->RichEdit1->clear();
    QCOMPARE(paste(markup), QString());
    form->Exportieren1->trigger();
    QCOMPARE(form->Memo1()->markup(), markup);
}

void TestBookLength::aTextFarTooLongIsRefusedUnread()
{
    form->RichEdit1->setPlainText(QStringLiteral("bleibt"));
    // Refused by its length alone; twice the book's limit cannot fit however it is broken.
    const QString huge(2 * BookLength::maxCharacters + 4, QLatin1Char('w'));
    QCOMPARE(paste(huge), bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                                  bookwindow::Attempt::Insertion));
    auto* page = new QMimeData;
    page->setText(huge);
    page->setHtml(QStringLiteral("<p>") + huge + QStringLiteral("</p>"));
    QApplication::clipboard()->setMimeData(page);
    {
        QuestionAnswerer ok(QMessageBox::Ok);
        QTest::keyClick(form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ok.asked.trimmed(), bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                                             bookwindow::Attempt::Insertion));
    }
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("bleibt"));
}

BUCH_TEST_MAIN(TestBookLength)

#include "tst_book_length.moc"
