// A book cannot grow past what Qt can lay out: whatever would pass the limit is refused
// whole, with a message, and the book stays as it was.
#include "Unit1.h"
#include "book_length.h"
#include "book_text_edit.h"
#include "questions.h"
#include "test_main.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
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

private:
    // Pastes `text` with Ctrl+V; returns the message shown, empty if none.
    QString paste(const QString& text);
    std::unique_ptr<TForm1> form;
};

void TestBookLength::init()
{
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->RichEdit1->setFocus();
}

void TestBookLength::cleanup()
{
    form.reset();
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
    QCOMPARE(refused, BookLength::refusal());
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
    QCOMPARE(shown, BookLength::refusal());
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters - 5);
    // Typing fills the book up to the last character, and no further.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abcde"));
    QCOMPARE(document->characterCount() - 1, BookLength::maxCharacters);
    {
        QuestionAnswerer ok(QMessageBox::Ok);
        QTest::keyClick(form->RichEdit1, Qt::Key_Return);
        QCOMPARE(ok.asked.trimmed(), BookLength::refusal());
    }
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
    QCOMPARE(refused, BookLength::refusal());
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

BUCH_TEST_MAIN(TestBookLength)

#include "tst_book_length.moc"
