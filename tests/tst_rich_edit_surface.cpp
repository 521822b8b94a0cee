/*
 * Checks RichEditSurface over a plain QTextEdit: its logical positions, in which a paragraph break
 * counts as two, its display lines, its formatting calls and its selection notifications. Each
 * test builds a new Fixture, acts through the surface or directly on the edit, and reads the
 * result back from either side. Acting on the edit directly matters, because the surface must also
 * follow changes it did not make itself.
 */
#include "support/book_builder.h"
#include "surface/rich_edit_surface.h"

#include <QTest>
#include <QTextEdit>

using namespace book;

namespace {

// Wrapping by character count, so display lines do not depend on the machine's fonts.
struct Fixture {
    // With 0 columns the edit keeps its default wrapping at the widget's width; a positive number
    // wraps after that many characters.
    explicit Fixture(int columns = 0) : surface(&edit)
    {
        edit.setFont(QFont(QStringLiteral("Magic Cards"), 16));
        if (columns > 0) {
            edit.setLineWrapMode(QTextEdit::FixedColumnWidth);
            edit.setLineWrapColumnOrWidth(columns);
        }
        edit.resize(400, 300);
        // Set last, so the setup above is not counted. It captures this, so the fixture has to
        // stay where it was built.
        surface.setSelectionChangeHandler([this] { ++notifications; });
    }
    // Must stay declared before the surface, which receives its address in the constructor and is
    // destroyed first.
    QTextEdit edit;
    RichEditSurface surface;
    int notifications = 0;
};

} // namespace

class TestRichEditSurface : public QObject {
    Q_OBJECT
private slots:
    void positionsCountABreakAsTwo_data();
    void positionsCountABreakAsTwo();
    void selectionEnds();
    void linesAreParagraphsWhileWrapIsOff();
    void caretOnDisplayLines_data();
    void caretOnDisplayLines();
    void caretLineFollowsEditsAndWidthChanges();
    void oneNotificationPerSelectionChange();
    void colourReadsAndSets();
    void emptySelectionFormatsWhatIsTypedNext();
    void alignmentRoundTrip();
};

// "ab", "cd", "", "ef": logical starts 0, 4, 8, 10; document starts 0, 3, 6, 7.
void TestRichEditSurface::positionsCountABreakAsTwo_data()
{
    QTest::addColumn<int>("logical");
    QTest::addColumn<int>("document");
    // Differs from "logical" where that position has no place of its own in the document. Position
    // 3, between the two halves of the first break, becomes document 2 and reads back as 2; 100 is
    // held at the end, document 9, and reads back as 9 + 3 breaks = 12.
    QTest::addColumn<int>("backToLogical");
    QTest::newRow("start") << 0 << 0 << 0;
    QTest::newRow("end of first text") << 2 << 2 << 2;
    QTest::newRow("inside the break") << 3 << 2 << 2;
    QTest::newRow("second paragraph") << 4 << 3 << 4;
    QTest::newRow("empty paragraph") << 8 << 6 << 8;
    QTest::newRow("last paragraph") << 10 << 7 << 10;
    QTest::newRow("end of document") << 12 << 9 << 12;
    QTest::newRow("past the end") << 100 << 9 << 12;
    QTest::newRow("negative") << -5 << 0 << 0;
}

// The rounding happens when the position is set: selStart returns the adjusted value, not the one
// passed in.
void TestRichEditSurface::positionsCountABreakAsTwo()
{
    QFETCH(int, logical);
    QFETCH(int, document);
    QFETCH(int, backToLogical);
    Fixture f;
    f.edit.setPlainText(QStringLiteral("ab\ncd\n\nef"));
    QCOMPARE(f.surface.toDocument(logical), document);
    QCOMPARE(f.surface.toLogical(document), backToLogical);
    f.surface.setSelStart(logical);
    QCOMPARE(f.surface.selStart(), backToLogical);
    QCOMPARE(f.edit.textCursor().position(), document);
}

void TestRichEditSurface::selectionEnds()
{
    Fixture f;
    f.edit.setPlainText(QStringLiteral("ab\ncd"));
    // Made backwards: the start is still the lower end, the caret line at the higher end.
    QTextCursor c = f.edit.textCursor();
    c.setPosition(4);
    c.setPosition(1, QTextCursor::KeepAnchor);
    f.edit.setTextCursor(c);
    f.surface.setWordWrap(false);
    QCOMPARE(f.surface.selStart(), 1);
    QCOMPARE(f.surface.caretPosition(), (CaretPosition{1, 1}));

    f.surface.setSelStart(1);
    f.surface.setSelLength(4); // "b", the break, "c"
    // selectedText gives the break as a single U+2029, so three characters here match a logical
    // length of four.
    QCOMPARE(f.edit.textCursor().selectedText(), QStringLiteral("b\u2029c"));
    QCOMPARE(f.surface.caretPosition(), (CaretPosition{1, 1}));
}

// The fixture wraps at 5 columns, which setWordWrap(false) must override: the first text would
// otherwise take three lines.
void TestRichEditSurface::linesAreParagraphsWhileWrapIsOff()
{
    Fixture f(5);
    f.surface.setWordWrap(false);
    // An empty document has no lines, though Qt holds one empty paragraph for it.
    QCOMPARE(f.surface.lineCount(), 0);
    // Far longer than any other line here, to show that length alone never splits a paragraph.
    const QString longText = QString(9000, QLatin1Char('w'));
    f.edit.setPlainText(QStringLiteral("aaaa bbbb cccc\n") + longText + QStringLiteral("\n"));
    // The text ends with a break, which leaves a third, empty paragraph. It is not counted, and
    // asking for its text below gives an empty string.
    QCOMPARE(f.surface.lineCount(), 2);
    QCOMPARE(f.surface.lineText(0), QStringLiteral("aaaa bbbb cccc"));
    QCOMPARE(f.surface.lineText(1), longText);
    QCOMPARE(f.surface.lineText(2), QString());
}

void TestRichEditSurface::caretOnDisplayLines_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // "aaaa bbbb cccc" wraps at 5 columns into "aaaa ", "bbbb ", "cccc"; then "x".
    QTest::newRow("document start") << 0 << 0 << 0;
    QTest::newRow("inside first line") << 2 << 0 << 2;
    // A position at a wrap belongs to the line it starts, not to the end of the line before.
    QTest::newRow("start of second line") << 5 << 1 << 0;
    QTest::newRow("start of third line") << 10 << 2 << 0;
    QTest::newRow("end of paragraph") << 14 << 2 << 4;
    // The first paragraph has 14 characters and its break counts as two, so "x" starts at 16.
    QTest::newRow("next paragraph") << 16 << 3 << 0;
    QTest::newRow("end of document") << 17 << 3 << 1;
}

void TestRichEditSurface::caretOnDisplayLines()
{
    QFETCH(int, position);
    QFETCH(int, line);
    QFETCH(int, column);
    Fixture f(5);
    f.edit.setPlainText(QStringLiteral("aaaa bbbb cccc\nx"));
    f.surface.setSelStart(position);
    QCOMPARE(f.surface.caretPosition(), (CaretPosition{line, column}));
    QCOMPARE(f.surface.lineCount(), 4);
    // The space at the wrap can still belong to the line, hence trimmed().
    QCOMPARE(f.surface.lineText(1).trimmed(), QStringLiteral("bbbb"));
    QCOMPARE(f.surface.lineText(3), QStringLiteral("x"));
}

void TestRichEditSurface::caretLineFollowsEditsAndWidthChanges()
{
    // The display lines before the caret are counted once and kept; every change that
    // moves lines must be seen.
    Fixture f(5);
    f.edit.setPlainText(QStringLiteral("aaaa\nbbbb\nx"));
    // characterCount includes the final paragraph separator, so one less is the last caret
    // position: 12 - 1 = 11 for the first text. toLogical is needed because setSelStart counts
    // breaks as two.
    const auto lineOfX = [&] {
        f.surface.setSelStart(f.surface.toLogical(f.edit.document()->characterCount() - 1));
        return f.surface.caretPosition().line;
    };
    QCOMPARE(lineOfX(), 2);

    QTextCursor c(f.edit.document());
    c.insertText(QStringLiteral("cccc dddd ")); // the first paragraph now takes three lines
    QCOMPARE(lineOfX(), 4);
    // Position 14 is the end of "cccc dddd aaaa", so the new paragraph is empty and adds exactly
    // one line.
    c.setPosition(14);
    c.insertBlock(); // a new paragraph in the middle
    QCOMPARE(lineOfX(), 5);
    c.deletePreviousChar(); // and gone again
    QCOMPARE(lineOfX(), 4);
    f.edit.setLineWrapColumnOrWidth(20); // wider: "cccc dddd aaaa" fits one line
    QCOMPARE(lineOfX(), 2);
    f.edit.setLineWrapMode(QTextEdit::NoWrap);
    QCOMPARE(lineOfX(), 2);
    f.edit.setLineWrapMode(QTextEdit::FixedColumnWidth);
    f.edit.setLineWrapColumnOrWidth(5);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("yyyy zzzz")); // after the caret's paragraph start
    QCOMPARE(lineOfX(), 5);
}

void TestRichEditSurface::oneNotificationPerSelectionChange()
{
    Fixture f;
    f.edit.setPlainText(QStringLiteral("abc\ndef"));
    f.surface.setSelStart(0);
    // Drops what the setup above has counted.
    f.notifications = 0;

    // The steps share one fixture and build on each other, so their order is part of the test;
    // "same place", for one, only works after "move".
    struct Step {
        const char* what;
        std::function<void()> act;
        int expected;
    };
    const Step steps[] = {
        {"move", [&] { f.surface.setSelStart(5); }, 1},
        {"same place", [&] { f.surface.setSelStart(5); }, 0},
        {"select", [&] { f.surface.setSelLength(2); }, 1},
        // A new face is shown at once; a colour, which the status does not show, is no change.
        {"face", [&] { f.surface.setSelFaceName(QStringLiteral("Ostrelan")); }, 1},
        {"colour", [&] { f.surface.setSelColor(clRed); }, 0},
        {"alignment", [&] { f.surface.setParaAlignment(taCenter); }, 0},
        {"word wrap", [&] { f.surface.setWordWrap(false); }, 0},
        {"replace", [&] { f.surface.replaceSel(QStringLiteral("XY")); }, 1},
        {"arrow key", [&] { QTest::keyClick(&f.edit, Qt::Key_Left); }, 1},
        {"shift arrow", [&] { QTest::keyClick(&f.edit, Qt::Key_Right, Qt::ShiftModifier); }, 1},
        {"typing", [&] { QTest::keyClick(&f.edit, Qt::Key_Q); }, 1},
    };
    for (const Step& step : steps) {
        f.notifications = 0;
        step.act();
        QVERIFY2(f.notifications == step.expected, step.what);
    }
    // "de" was selected and replaced, giving "XYf" with the caret after "Y". Left and shift-right
    // then select "Y", and the typed "q" replaces it.
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("abc\nXqf"));
}

void TestRichEditSurface::colourReadsAndSets()
{
    Fixture f;
    buildBook(f.surface, {para("abc")});
    f.surface.setSelStart(0);
    QCOMPARE(f.surface.selColor(), clWindowText);
    QCOMPARE(f.surface.selFaceName(), QStringLiteral("Magic Cards"));

    // Selects the whole text first, since with an empty selection the colour and face would apply
    // only to what is typed next.
    f.surface.setSelLength(3);
    f.surface.setSelColor(clSilver);
    f.surface.setSelFaceName(QStringLiteral("Century Gothic"));
    f.surface.setSelStart(0);
    QCOMPARE(f.surface.selColor(), clSilver); // shown as C0C0C0, whatever the token says
    f.surface.setSelLength(3);
    // Must read back as clWindowText itself and leave the face set before untouched.
    f.surface.setSelColor(clWindowText);
    f.surface.setSelStart(0);
    QCOMPARE(f.surface.selColor(), clWindowText);
    QCOMPARE(f.surface.selFaceName(), QStringLiteral("Century Gothic"));
}

void TestRichEditSurface::emptySelectionFormatsWhatIsTypedNext()
{
    Fixture f;
    buildBook(f.surface, {para("ab", "Century Gothic", clBlue)});
    f.surface.setSelStart(1);
    f.surface.setSelFaceName(QStringLiteral("Ostrelan"));
    f.surface.setSelColor(clRed);
    // The pending face is already reported before a character with it exists.
    QCOMPARE(f.surface.selFaceName(), QStringLiteral("Ostrelan"));
    QTest::keyClick(&f.edit, Qt::Key_X);

    f.surface.setSelStart(2); // after "aX": reads the character before the caret
    QCOMPARE(f.surface.selFaceName(), QStringLiteral("Ostrelan"));
    QCOMPARE(f.surface.selColor(), clRed);
    f.surface.setSelStart(0); // a paragraph's first position reads its first character
    QCOMPARE(f.surface.selFaceName(), QStringLiteral("Century Gothic"));
    QCOMPARE(f.surface.selColor(), clBlue);
}

void TestRichEditSurface::alignmentRoundTrip()
{
    Fixture f;
    buildBook(f.surface, {para("a"), para("b"), para("c")});
    QCOMPARE(f.surface.paraAlignment(), taLeftJustify);
    // Each value differs from the one before, starting from left, so no pass succeeds without a
    // real change. Ending on left also restores the start for the last check.
    for (const TAlignment value : {taRightJustify, taCenter, taLeftJustify}) {
        f.surface.setSelStart(3); // "b" up to the start of "c": both touched
        // The paragraphs start at 0, 3 and 6, each being one character plus a break of two. Three
        // units from 3 therefore end exactly at the start of "c".
        f.surface.setSelLength(3);
        f.surface.setParaAlignment(value);
        // The paragraph before the selection must keep its alignment.
        f.surface.setSelStart(0);
        QCOMPARE(f.surface.paraAlignment(), taLeftJustify);
        f.surface.setSelStart(3);
        QCOMPARE(f.surface.paraAlignment(), value);
        f.surface.setSelStart(6);
        QCOMPARE(f.surface.paraAlignment(), value);
    }
    // Justified text can only come from outside; it reads as what the export writes for it.
    QTextCursor c(f.edit.document());
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    // A new cursor stands at position 0, so only the first paragraph becomes justified.
    c.mergeBlockFormat(justified);
    f.surface.setSelStart(0);
    QCOMPARE(f.surface.paraAlignment(), taRightJustify);
}

// Creates the QApplication that the QTextEdit in each fixture needs.
QTEST_MAIN(TestRichEditSurface)
#include "tst_rich_edit_surface.moc"
