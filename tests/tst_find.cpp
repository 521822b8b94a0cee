/*
 * Checks searching and replacing at two levels: finder::find is called on a bare QTextDocument
 * from a table of rows, and the find bar is driven by keys, actions and clicks in an open window.
 * The window tests share one path: text goes into RichEdit1, Ctrl+F, Suchen1 or Ersetzen1 opens
 * the bar, and a key or button starts the search. The outcome is read back from the editor's
 * selection, its text or the exported markup, and from what the bar or the status line says. The
 * window in form is made anew before each test that needs it and destroyed after it, so no test
 * sees another's text or search.
 */
#include "bars/find_panel.h"
#include "bars/refusals.h"
#include "editor/book_text_edit.h"
#include "support/book_builder.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/book_length.h"
#include "surface/finder.h"
#include "surface/rich_edit_surface.h"
#include "window/Unit1.h"
#include "window/markup_memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace book;
using finder::Match;

// QTest::addColumn and QFETCH carry their values in a QVariant, which needs this declaration for a
// type of our own. It has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<Match>)

namespace {

// Gives the markup expected for one exported paragraph, without the line end: callers add "\r\n"
// themselves. The four values go in through one arg call, so a percent sign and digit inside the
// text would not be taken for a placeholder.
QString line(const QString& align, const QString& colour, const QString& face, const QString& text)
{
    return QStringLiteral(R"(<DIV ALIGN="%1"><FONT COLOR="%2" FACE="%3">%4</FONT></DIV><BR>)")
        .arg(align, colour, face, text);
}

} // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each row of a
// table, not just around each function. A slot whose name ends in _data fills the table for the
// slot of the same name without it.
class TestFind : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void findsAsThePlayerReads_data();
    void findsAsThePlayerReads();
    void panelFindsByKeyboardAndSaysWhatItFound();
    void commandsBringTheBookBackFirst_data();
    void commandsBringTheBookBackFirst();
    void replaceKeepsEachParagraphsFaceAndColour();
    void replaceOneReplacesTheSelectedMatchAndGoesOn();
    void replacingPastALimitChangesNothing_data();
    void replacingPastALimitChangesNothing();
    void theBarLeavesTheMatchInSight();
    void roundTheBookWithTheBarClosedIsSaidInTheStatusLine();

private:
    [[nodiscard]] QString selected() const;
    // Stays null during findsAsThePlayerReads, so that test must not call selected().
    std::unique_ptr<TForm1> form;
};

void TestFind::init()
{
    // Finding in a document alone needs no window.
    if (QTest::currentTestFunction() == QLatin1String("findsAsThePlayerReads"))
        return;
    form = openWindow();
    // A failure here keeps Qt Test from running the test itself, which is why the window tests use
    // form without checking it.
    QVERIFY(form);
}

void TestFind::cleanup()
{
    // Null after a row of the finder table, for which init opened no window.
    if (!form)
        return;
    // Has to come before the reset: the window is then destroyed with a document that counts as
    // unmodified, whatever the test typed into it.
    form->RichEdit1->document()->setModified(false);
    form.reset();
}

QString TestFind::selected() const
{
    return form->RichEdit1->textCursor().selectedText();
}

// Positions count characters from 0, and each paragraph break counts as one. A Match holds the
// start, the place just after the last character, and whether the search had to go round the book:
// "Drache" in "Der Drache" is 4 to 10. An empty optional stands for nothing found.
void TestFind::findsAsThePlayerReads_data()
{
    QTest::addColumn<QStringList>("book");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<std::optional<Match>>("expected");
    const QStringList dragons{QStringLiteral("Der Drache und der drache")};
    QTest::newRow("case ignored") << dragons << "drache" << false << false << 0 << false
                                  << std::optional(Match{4, 10, false});
    // The capital D at 4 no longer fits, so the search goes on to the small one at 19.
    QTest::newRow("case kept") << dragons << "drache" << true << false << 0 << false
                               << std::optional(Match{19, 25, false});
    QTest::newRow("inside a longer word")
        << QStringList{"Drachenhort, Drache"} << "Drache" << false << false << 0 << false
        << std::optional(Match{0, 6, false});
    // The same text as in the row before: the hit at 0 is refused because "nhort" follows it, and
    // the one at 13, after the comma and the space, is taken.
    QTest::newRow("whole words only") << QStringList{"Drachenhort, Drache"} << "Drache" << false
                                      << true << 0 << false << std::optional(Match{13, 19, false});
    // A word as the spelling sees it: a soft hyphen inside it is of the word.
    QTest::newRow("whole words with a soft hyphen inside")
        << QStringList{QStringLiteral("Zau\u00ADber und ber")} << "ber" << false << true << 0
        << false << std::optional(Match{12, 15, false});
    // The hit is the first five letters of GRÜßEN, so Ü and ü count as equal while ß stands for
    // itself in both spellings.
    QTest::newRow("umlauts in either case")
        << QStringList{QStringLiteral("Aus GRÜßEN wurden Grüße")} << QStringLiteral("grüße")
        << false << false << 0 << false << std::optional(Match{4, 9, false});
    // Ignoring case must not change lengths: GRÜSSE has six letters and Grüße five.
    QTest::newRow("ß is not SS") << QStringList{QStringLiteral("Grüße")} << QStringLiteral("GRÜSSE")
                                 << false << false << 0 << false << std::optional<Match>();
    // Position 16 is in "Mitte", behind the only Held at 7, so the search starts over and sets the
    // flag.
    QTest::newRow("round the book")
        << QStringList{"Anfang Held", "Mitte", "Ende"} << "Held" << false << false << 16 << false
        << std::optional(Match{7, 11, true});
    // Both paragraphs hold a Held, at 0 and at 10. Going back from 18, the nearer one has to win.
    QTest::newRow("backward") << QStringList{"Held eins", "Held zwei"} << "Held" << false << false
                              << 18 << true << std::optional(Match{10, 14, false});
    // Nothing lies before position 0, so going backward continues from the end of the book and
    // reaches "eins" from behind.
    QTest::newRow("backward round the book")
        << QStringList{"eins", "Held zwei"} << "eins" << false << false << 0 << true
        << std::optional(Match{0, 4, true});
    QTest::newRow("not found") << dragons << "Greif" << false << false << 0 << false
                               << std::optional<Match>();
    // The words stand next to each other in the book, but the space searched for does not match
    // the break between them.
    QTest::newRow("never across a paragraph break")
        << QStringList{"Der alte", "Drache"} << "alte Drache" << false << false << 0 << false
        << std::optional<Match>();
}

void TestFind::findsAsThePlayerReads()
{
    QFETCH(QStringList, book);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(int, position);
    QFETCH(bool, backward);
    QFETCH(std::optional<Match>, expected);
    QTextDocument document;
    // setPlainText makes a paragraph of each line, so every string in the row becomes one block.
    document.setPlainText(book.join(QLatin1Char('\n')));
    QCOMPARE(finder::find(document, text, position, {caseSensitive, wholeWords}, backward),
             expected);
}

void TestFind::panelFindsByKeyboardAndSaysWhatItFound()
{
    // The book now has Mara at 0 and 9, a break at 13 and a small mara at 18; the steps below walk
    // through these three places.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Mara sah Mara"));
    QTest::keyClick(form->RichEdit1, Qt::Key_Return);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("und mara"));
    // Typing left the caret at the end, from where the first search would already go round the
    // book.
    form->RichEdit1->moveCursor(QTextCursor::Start);
    QTest::keyClick(form->RichEdit1, Qt::Key_F, Qt::ControlModifier);
    bookwindow::FindPanel& panel = form->findPanel();
    QVERIFY(panel.isVisible());
    QVERIFY(!panel.isModal());
    // Focus arrives through the event loop, so this waits for it instead of checking once.
    QTRY_VERIFY(panel.SearchText->hasFocus());
    // Every field is named for a screen reader.
    QCOMPARE(panel.SearchText->accessibleName(), QStringLiteral("Suchen nach"));
    QVERIFY(panel.ReplaceText->isHidden());
    QTest::keyClicks(panel.SearchText, QStringLiteral("Mara"));
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 9);
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(selected(), QStringLiteral("mara"));
    QVERIFY(panel.Message->text().isEmpty());
    // Round the book, and said so.
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
    QCOMPARE(panel.Message->text(),
             QStringLiteral("Am Ende des Buches angekommen; vom Anfang an weitergesucht."));
    // Shift turns the direction: from the match at 0 the search goes back over the start to the
    // last one at 18.
    QTest::keyClick(panel.SearchText, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(selected(), QStringLiteral("mara"));
    // Whole words and case, by their access letters.
    QTest::keyClick(panel.SearchText, Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(panel.MatchCase->isChecked());
    // From the mara at 18 with case now counting, the next match is the Mara at 0, reached round
    // the end.
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
    // Not found: said in the panel, no box to answer.
    panel.SearchText->setText(QStringLiteral("Greif"));
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(panel.Message->text(), QStringLiteral("„Greif“ wurde nicht gefunden."));
    QCOMPARE(panel.Message->accessibleName(), panel.Message->text());
    QVERIFY(!QApplication::activeModalWidget());
    // A search that fails leaves the selection of the one before it as it was.
    QCOMPARE(selected(), QStringLiteral("Mara"));
    // F3 goes on from the book too; Escape gives the book the keys, the match selected.
    panel.SearchText->setText(QStringLiteral("sah"));
    // The new text has not been searched for yet, so the F3 below shows that the hidden bar's text
    // is what counts.
    QTest::keyClick(&panel, Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    QTRY_VERIFY(form->RichEdit1->hasFocus());
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    QCOMPARE(selected(), QStringLiteral("sah"));
    // The book has a single "sah", so going back from it comes round to the same place.
    QTest::keyClick(form->RichEdit1, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selected(), QStringLiteral("sah"));
}

// The two views that can lie over the book: the exported markup and the help.
void TestFind::commandsBringTheBookBackFirst_data()
{
    QTest::addColumn<QString>("cover");
    QTest::newRow("the export") << "export";
    QTest::newRow("the help") << "help";
}

void TestFind::commandsBringTheBookBackFirst()
{
    QFETCH(QString, cover);
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Ein Held"));
    // The selection is what the panel searches for.
    QTest::keyClick(form->RichEdit1, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    if (cover == QLatin1String("export"))
        form->Exportieren1->trigger();
    else
        form->ToolButton7->trigger();
    // Ersetzen comes first so that the pass with Suchen also shows the replace field being hidden
    // again.
    for (QAction* command : {form->Ersetzen1, form->Suchen1}) {
        command->trigger();
        // Both views are checked in each pass, whichever of them covered the book.
        QVERIFY(form->Memo1()->isHidden());
        QVERIFY(form->RichEdit2()->isHidden());
        QVERIFY(!form->ToolButton7->isChecked());
        QVERIFY(form->findPanel().isVisible());
        QCOMPARE(form->findPanel().SearchText->text(), QStringLiteral("Held"));
        QCOMPARE(form->findPanel().ReplaceText->isVisible(), command == form->Ersetzen1);
        // The command has just uncovered the book, so it is covered again for the next one to
        // start from the same state.
        if (cover == QLatin1String("export"))
            form->Exportieren1->trigger();
        else
            form->ToolButton7->trigger();
    }
}

// A character renamed everywhere in a book of three paragraphs in three faces, colours and
// alignments: each paragraph keeps its own, and one Ctrl+Z takes it all back.
void TestFind::replaceKeepsEachParagraphsFaceAndColour()
{
    // The third paragraph is given no face or colour and is expected below as Magic Cards in
    // black.
    buildBook(form->surface(),
              {para(QStringLiteral("Mara ritt los"), QStringLiteral("Century Gothic"), clRed),
               para(QStringLiteral("Mara und Mara"), QStringLiteral("Ostrelan"), clBlue),
               para(QStringLiteral("Mara schlief"))});
    // With the caret in the first paragraph, the button centres that one alone, which gives the
    // paragraphs different alignments.
    form->surface().setSelStart(0);
    form->ToolButton3->trigger();
    // Taken after the centring: the one undo further down must come back to this state and not go
    // past it.
    const QString before = exported(*form);
    form->Ersetzen1->trigger();
    bookwindow::FindPanel& panel = form->findPanel();
    panel.SearchText->setText(QStringLiteral("Mara"));
    panel.ReplaceText->setText(QStringLiteral("Lysander"));
    // Access letters work only in the active window, so Alt+A has to wait for it.
    QTRY_VERIFY(panel.isActiveWindow());
    QTest::keyClick(panel.SearchText, Qt::Key_A, Qt::AltModifier);
    // One match in the first paragraph, two in the second and one in the third.
    QTRY_COMPARE(panel.Message->text(), QStringLiteral("4 Stellen ersetzt"));
    QCOMPARE(exported(*form),
             line("CENTER", "FF0000", "Century Gothic", "Lysander ritt los") + "\r\n" +
                 line("LEFT", "0000FF", "Ostrelan", "Lysander und Lysander") + "\r\n" +
                 line("LEFT", "000000", "Magic Cards", "Lysander schlief") + "\r\n");
    form->RichEdit1->setFocus();
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(exported(*form), before);

    // A count of thousands is written as a German reads it.
    form->RichEdit1->setPlainText(QStringLiteral("x ").repeated(1200));
    panel.SearchText->setText(QStringLiteral("x"));
    panel.ReplaceText->setText(QStringLiteral("y"));
    panel.ReplaceAllButton->click();
    // The text held 1200 single x, each followed by a space, and the count is grouped with a dot.
    QCOMPARE(panel.Message->text(), QStringLiteral("1.200 Stellen ersetzt"));
}

void TestFind::replaceOneReplacesTheSelectedMatchAndGoesOn()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Mara, Mara, Mara"));
    form->RichEdit1->moveCursor(QTextCursor::Start);
    form->Ersetzen1->trigger();
    bookwindow::FindPanel& panel = form->findPanel();
    panel.SearchText->setText(QStringLiteral("Mara"));
    panel.ReplaceText->setText(QStringLiteral("Lys"));
    // Nothing selected yet: Ersetzen finds first.
    panel.ReplaceButton->click();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Mara, Mara, Mara"));
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
    // The match at 0 is selected now, so this press replaces it and moves on. Lys is a letter
    // shorter than Mara, which puts the next match at 5 instead of 6.
    panel.ReplaceButton->click();
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Lys, Mara, Mara"));
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 5);
    QCOMPARE(selected(), QStringLiteral("Mara"));
}

void TestFind::replacingPastALimitChangesNothing_data()
{
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("length");
    // The expected words come from refusalText itself, so the rows fix which limit is reported and
    // not how the sentence is phrased.
    QTest::addColumn<QString>("refusal");
    // One paragraph that would pass its limit; many that together would pass the book's.
    QTest::newRow("a paragraph") << 1 << 16000
                                 << bookwindow::refusalText(BookLength::Verdict::ParagraphTooLong,
                                                            bookwindow::Attempt::Replacement);
    // Each paragraph would grow from 5000 to 8900 characters, less than the 16000 the first row
    // starts with, so here it is the sum, 1,780,000 instead of 1,000,000, that has to be refused.
    QTest::newRow("the book") << 200 << 5000
                              << bookwindow::refusalText(BookLength::Verdict::BookTooLong,
                                                         bookwindow::Attempt::Replacement);
}

void TestFind::replacingPastALimitChangesNothing()
{
    QFETCH(int, paragraphs);
    QFETCH(int, length);
    QFETCH(QString, refusal);
    // Each paragraph with a Q in every fiftieth place.
    QString paragraph;
    // A length of 16000 gives 320 matches. Each Q replaced by forty Z adds 39 characters, so that
    // paragraph would end at 28480.
    for (int i = 0; i < length; ++i)
        paragraph += i % 50 == 0 ? u'Q' : u'a';
    QStringList book;
    for (int i = 0; i < paragraphs; ++i)
        book << paragraph;
    form->RichEdit1->setPlainText(book.join(QLatin1Char('\n')));
    const QString before = form->RichEdit1->toPlainText();
    // Read after the text is set, because setting it may itself change the number of steps.
    const int undoSteps = form->RichEdit1->document()->availableUndoSteps();
    form->Ersetzen1->trigger();
    bookwindow::FindPanel& panel = form->findPanel();
    panel.SearchText->setText(QStringLiteral("Q"));
    panel.ReplaceText->setText(QString(40, u'Z'));
    panel.ReplaceAllButton->click();
    QCOMPARE(panel.Message->text(), refusal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->RichEdit1->toPlainText(), before);
    // Equal text alone would also fit a replacement made and taken back; the unchanged step count
    // shows that nothing was added for Ctrl+Z to undo.
    QCOMPARE(form->RichEdit1->document()->availableUndoSteps(), undoSteps);
}

// The bar lies below the page across the window, so a match far down a long book is never
// under it; a message as long as the limit's fits it.
void TestFind::theBarLeavesTheMatchInSight()
{
    // None of these 200 lines contains the word searched for, so the one match lies in the last
    // paragraph, far below the first screen.
    QStringList book;
    for (int i = 0; i < 200; ++i)
        book << QStringLiteral("Zeile %1 mit etwas Text, damit die Seite voll wird.").arg(i);
    book << QStringLiteral("Hier schläft der Drache.");
    form->RichEdit1->setPlainText(book.join(u'\n'));
    form->RichEdit1->moveCursor(QTextCursor::Start);
    form->Ersetzen1->trigger();
    bookwindow::FindPanel& panel = form->findPanel();
    QTRY_VERIFY(panel.SearchText->hasFocus());
    QCOMPARE(panel.width(), form->centralWidget()->width());
    // Both rectangles are mapped to the window's coordinates, as positions relative to different
    // parents could not be compared.
    const QRect bar(panel.mapTo(form.get(), QPoint(0, 0)), panel.size());
    const QRect page(form->RichEdit1->mapTo(form.get(), QPoint(0, 0)), form->RichEdit1->size());
    QVERIFY(!bar.intersects(page));
    QVERIFY(bar.top() >= page.bottom());
    QTest::keyClicks(panel.SearchText, QStringLiteral("Drache"));
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    QCOMPARE(selected(), QStringLiteral("Drache"));
    // cursorRect is given in viewport coordinates, so lying inside the viewport's rectangle means
    // that the page was scrolled to the match.
    QVERIFY(form->RichEdit1->viewport()->rect().contains(form->RichEdit1->cursorRect()));
    // The limit's message, the longest the bar says, wraps within it and hides no field.
    panel.ReplaceText->setText(QString(16'000, u'Z'));
    // The one match would turn its paragraph of 24 characters into one of 16018.
    panel.ReplaceAllButton->click();
    QVERIFY(panel.Message->text().contains(QStringLiteral("ersetzt")));
    // heightForWidth is the height the wrapped text needs at the label's present width. The layout
    // may settle later, so this waits.
    QTRY_VERIFY(panel.Message->height() >= panel.Message->heightForWidth(panel.Message->width()));
    QVERIFY(panel.SearchText->height() >= panel.SearchText->minimumSizeHint().height());
    // Return with nothing to search for does nothing, whatever is selected in the book.
    panel.SearchText->clear();
    const QTextCursor before = form->RichEdit1->textCursor();
    QTest::keyClick(panel.SearchText, Qt::Key_Return);
    // The word still selected in the book must not be put into the empty field.
    QCOMPARE(panel.SearchText->text(), QString());
    QCOMPARE(form->RichEdit1->textCursor(), before);
}

// With the bar hidden its Message cannot be seen, so the same sentence has to appear in the status
// line.
void TestFind::roundTheBookWithTheBarClosedIsSaidInTheStatusLine()
{
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Held und Held"));
    form->Suchen1->trigger();
    bookwindow::FindPanel& panel = form->findPanel();
    QTRY_VERIFY(panel.SearchText->hasFocus());
    QTest::keyClicks(panel.SearchText, QStringLiteral("Held"));
    // Escape comes before any Return, so nothing has been searched for and the caret is still at
    // 13, behind both matches.
    QTest::keyClick(panel.SearchText, Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    QTRY_VERIFY(form->RichEdit1->hasFocus());
    // The caret at the end: the next Held is round the book.
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    QCOMPARE(form->RichEdit1->textCursor().selectionStart(), 0);
    QCOMPARE(form->StatusBar1->currentMessage(),
             QStringLiteral("Am Ende des Buches angekommen; vom Anfang an weitergesucht."));
    QVERIFY(!panel.isVisible());
}

BUCH_TEST_MAIN(TestFind)
#include "tst_find.moc"
