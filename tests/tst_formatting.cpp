/*
 * Checks that the formatting commands reach whole paragraphs, and that caret, selection, status
 * text and undo behave as the player expects around them. Each test types into RichEdit1 of a
 * fresh window, runs a command by a click on ToolBar1 or by triggering its action, and reads the
 * result from the document's formats or from the markup exported to Memo1. The window in form is
 * shared by the helpers and is opened with a width of ten columns, on which the line numbers of
 * the wrapping test depend.
 */
#include "editor/book_text_edit.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "surface/text_formats.h"
#include "window/Unit1.h"
#include "window/status_text.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <memory>

using namespace book;

class TestFormatting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyCommandReachesTheMarkup_data();
    void everyCommandReachesTheMarkup();
    void statusFollowsTheCaret();
    void wrappedParagraphIsFormattedWhole();
    void aFaceOrColourKeepsThePlayersCaretAndSelection();
    void alignmentButtonAlignsTheSelectedParagraphs();
    void oneUndoPerCommand();
    void formattingWhileTheExportCoversTheEditor();

private:
    // Clicks the real button, so it takes only actions that are on ToolBar1; widgetForAction gives
    // null for others.
    void click(QAction* button)
    {
        QTest::mouseClick(form->ToolBar1->widgetForAction(button), Qt::LeftButton);
    }
    // Keys go straight to the editor, whatever has the focus at that moment.
    void type(const QString& text) { QTest::keyClicks(form->RichEdit1, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(form->RichEdit1, k, m); }
    [[nodiscard]] QTextCharFormat formatAt(int documentPosition) const;

    std::unique_ptr<TForm1> form;
};

void TestFormatting::init()
{
    form = openWindow(10);
    QVERIFY(form);
}

void TestFormatting::cleanup()
{
    form.reset();
}

// Gives the format of the character at a position counted from 0. charFormat describes the
// character before the cursor, hence the step of one: for 0 the cursor stands at 1. The position
// must therefore be that of an existing character.
QTextCharFormat TestFormatting::formatAt(int documentPosition) const
{
    QTextCursor c(form->RichEdit1->document());
    c.setPosition(documentPosition + 1);
    return c.charFormat();
}

void TestFormatting::everyCommandReachesTheMarkup_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("face");
    // The names stand in the order of palette, whose index picks both the name and the expected
    // colour. The list must be at least as long as palette, and a change of order there has to be
    // repeated here.
    const char* items[] = {"Schwarz1", "Dunkelgrau1", "Hellgrau1", "Wei1",  "Rot1",
                           "Gelb1",    "Grn1",        "Cyan1",     "Blau1", "Violett1"};
    for (std::size_t i = 0; i < palette.size(); ++i)
        QTest::newRow(items[i]) << items[i] << palette[i].token.toString() << "Magic Cards";
    // The face buttons leave the colour black. This first one asks for the face the text already
    // has, so the markup must come out as if nothing had been pressed.
    QTest::newRow("ToolButton10") << "ToolButton10"
                                  << "000000"
                                  << "Magic Cards";
    QTest::newRow("ToolButton11") << "ToolButton11"
                                  << "000000"
                                  << "Century Gothic";
    QTest::newRow("ToolButton12") << "ToolButton12"
                                  << "000000"
                                  << "Ostrelan";
}

void TestFormatting::everyCommandReachesTheMarkup()
{
    QFETCH(QString, command);
    QFETCH(QString, colour);
    QFETCH(QString, face);
    type(QStringLiteral("oben"));
    key(Qt::Key_Return);
    type(QStringLiteral("Wort"));
    // Puts the caret inside the word with nothing selected: the command has to format all of
    // "Wort" and leave "oben" alone.
    key(Qt::Key_Left);
    QAction* action = form->findChild<QAction*>(command);
    QVERIFY(action);
    // Buttons are pressed with the mouse as a player would; an action that is not on the bar can
    // only be triggered.
    if (form->ToolBar1->actions().contains(action))
        click(action);
    else
        action->trigger();
    key(Qt::Key_E, Qt::ControlModifier);
    const QString expected =
        QStringLiteral(
            "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"000000\" FACE=\"Magic Cards\">oben"
            "</FONT></DIV><BR>\r\n"
            "<DIV ALIGN=\"LEFT\"><FONT COLOR=\"%1\" FACE=\"%2\">Wort</FONT></DIV><BR>\r\n")
            .arg(colour, face);
    QCOMPARE(form->Memo1()->markup(), expected);
}

void TestFormatting::statusFollowsTheCaret()
{
    type(QStringLiteral("a"));
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 1, Spalte: 2"));
    type(QStringLiteral("bc"));
    key(Qt::Key_Home);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 1, Spalte: 1"));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 1, Spalte: 4"));
    key(Qt::Key_End);
    // Selecting backward from the end puts the moving caret at the start of the line, yet the
    // column stays 4: the status shows the end of a selection, in whichever direction it was made.
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 1, Spalte: 4"));
    key(Qt::Key_End);
    key(Qt::Key_Return);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 2, Spalte: 1"));
}

void TestFormatting::wrappedParagraphIsFormattedWhole()
{
    // Three display lines of ten columns; the caret at the start of the third.
    type(QStringLiteral("aaaa bbbb cccc dddd eeee"));
    QTextCursor c = form->RichEdit1->textCursor();
    // Each word takes five columns with its space, so the display lines start at 0, 10 and 20.
    c.setPosition(20);
    form->RichEdit1->setTextCursor(c);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 3, Spalte: 1"));

    click(form->ToolButton12);
    // One character from each of the three display lines, as the paragraph and not the line is
    // what gets the face.
    for (const int p : {0, 12, 23})
        QCOMPARE(textformat::faceOf(formatAt(p), form->RichEdit1->font()),
                 QStringLiteral("Ostrelan"));
    // The caret is the player's again, where it was.
    QVERIFY(!form->RichEdit1->textCursor().hasSelection());
    QCOMPARE(form->RichEdit1->textCursor().position(), 20);
    QCOMPARE(form->StatusPanel->text(), QStringLiteral("Zeile: 3, Spalte: 1"));
}

void TestFormatting::aFaceOrColourKeepsThePlayersCaretAndSelection()
{
    // The first title of a book: a colour, then typing on adds to it and replaces nothing.
    type(QStringLiteral("Titel"));
    // The caret is behind "Titel". Were the paragraph left selected after colouring, the next
    // typing would replace it.
    form->Rot1->trigger();
    QVERIFY(!form->RichEdit1->textCursor().hasSelection());
    type(QStringLiteral(" eins"));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Titel eins"));
    QCOMPARE(textformat::colourOf(formatAt(2)), clRed);
    // The toolbar shows the new face at once.
    click(form->ToolButton11);
    QVERIFY(form->ToolButton11->isChecked());
    QVERIFY(!form->ToolButton10->isChecked());
    // A selection of the player's own stays selected.
    QTextCursor c = form->RichEdit1->textCursor();
    // Anchor 3 and position 1 make a selection that runs backward, so the checks below also catch
    // one restored the wrong way round.
    c.setPosition(3);
    c.setPosition(1, QTextCursor::KeepAnchor);
    form->RichEdit1->setTextCursor(c);
    form->Blau1->trigger();
    // The last letter of "Titel eins", outside the selection: the colour still goes to the whole
    // paragraph.
    QCOMPARE(textformat::colourOf(formatAt(9)), clBlue);
    QCOMPARE(form->RichEdit1->textCursor().anchor(), 3);
    QCOMPARE(form->RichEdit1->textCursor().position(), 1);
}

void TestFormatting::alignmentButtonAlignsTheSelectedParagraphs()
{
    type(QStringLiteral("eins"));
    key(Qt::Key_Return);
    type(QStringLiteral("zwei"));
    key(Qt::Key_Return);
    type(QStringLiteral("drei"));
    QTextCursor c = form->RichEdit1->textCursor();
    // The paragraphs start at 0, 5 and 10. From 7 back to 2 the selection touches the first two,
    // each only in part.
    c.setPosition(7);
    c.setPosition(2, QTextCursor::KeepAnchor);
    form->RichEdit1->setTextCursor(c);
    const QString status = form->StatusPanel->text();

    click(form->ToolButton4);
    QVERIFY(form->ToolButton4->isChecked());
    QCOMPARE(form->StatusPanel->text(), status);
    const QTextDocument* doc = form->RichEdit1->document();
    QCOMPARE(textformat::alignmentOf(doc->findBlockByNumber(0).blockFormat().alignment()),
             int(taRightJustify));
    QCOMPARE(textformat::alignmentOf(doc->findBlockByNumber(1).blockFormat().alignment()),
             int(taRightJustify));
    QCOMPARE(textformat::alignmentOf(doc->findBlockByNumber(2).blockFormat().alignment()),
             int(taLeftJustify));
    QCOMPARE(form->RichEdit1->textCursor().anchor(), 7);
    QCOMPARE(form->RichEdit1->textCursor().position(), 2);
}

void TestFormatting::oneUndoPerCommand()
{
    type(QStringLiteral("rot und blau"));
    form->Rot1->trigger();
    click(form->ToolButton11);
    QCOMPARE(textformat::colourOf(formatAt(5)), clRed);
    // The first undo takes back the face and must leave the red of the command before it; the
    // second takes the colour and must leave the typed text.
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(textformat::faceOf(formatAt(5), form->RichEdit1->font()),
             QStringLiteral("Magic Cards"));
    QCOMPARE(textformat::colourOf(formatAt(5)), clRed);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(textformat::colourOf(formatAt(5)), clWindowText);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("rot und blau"));
}

void TestFormatting::formattingWhileTheExportCoversTheEditor()
{
    // The command brings the book back and acts on it: the change is in view, and the next
    // export holds it.
    type(QStringLiteral("Text"));
    key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(form->Memo1()->isVisible());
    form->Blau1->trigger();
    QVERIFY(!form->Memo1()->isVisible());
    // After the command the player can type on at once, without clicking into the book.
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
    QCOMPARE(textformat::colourOf(formatAt(2)), clBlue);
    form->Exportieren1->trigger();
    QVERIFY(form->Memo1()->markup().contains(QStringLiteral("COLOR=\"0000FF\"")));
    form->ToolButton7->trigger(); // the help over the markup
    // Two views lie over the book here, and one command has to remove both.
    form->ToolButton4->trigger();
    QVERIFY(!form->RichEdit2()->isVisible() && !form->Memo1()->isVisible());
}

BUCH_TEST_MAIN(TestFormatting)

#include "tst_formatting.moc"
