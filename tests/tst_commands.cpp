/*
 * Runs the paragraph commands, the export and the caret status against FakeSurface, whose
 * positions count a paragraph break as two. A typical test builds a small book, places a selection
 * by anchor and caret, runs a command and reads back attributes, selection and the number of word
 * wrap switches. Face and colour reach only the paragraph in which the selection starts, alignment
 * reaches each paragraph the selection touches, and the caret is expected back where it was.
 * Functions ending in _data supply the rows that the test of the same name fetches.
 */
#include "book/book_export.h"
#include "book/caret_status.h"
#include "book/paragraph_commands.h"
#include "support/book_builder.h"
#include "support/fake_surface.h"

#include <QTest>

using namespace book;

namespace {

// "eins" 0..4, "zwei drei" 6..15, "" 17, "vier" 19..23.
const BookSpec fourParagraphs{para("eins"), para("zwei drei"), emptyPara(), para("vier")};

// The surface keeps one entry per character, so comparing with a list of nine names checks that
// all nine characters of "zwei drei" got the face.
QList<QString> facesOf(const FakeSurface& s, int paragraph)
{
    QList<QString> faces;
    for (const FakeSurface::Attributes& a : s.paragraphs()[paragraph].attributes)
        faces << a.face;
    return faces;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void paragraphRule_data();
    void paragraphRule();
    void paragraphRuleOnAWrappedParagraph();
    void faceAndColourFormatOnlyTheirParagraph();
    void emptyParagraphsTakeTheValueForWhatIsTypedNext();
    void alignmentReachesEveryTouchedParagraphAndKeepsTheSelection();
    void notificationsDuringAFaceCommand();
    void exportWritesWhatTheCommandsSet();
    void status_data();
    void status();
    void statusClassifiesFaceAndAlignment();
};

// Anchor and caret are offsets into fourParagraphs; start and length describe the selection
// expected afterwards, which leaves out the paragraph's break. The smaller offset decides: a
// selection made from 12 back to 2 starts at 2, inside "eins", so 0 and 4 are expected.
void TestCommands::paragraphRule_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("inside") << 8 << 8 << 6 << 9;
    // Offset 4 still belongs to "eins"; its break takes 4 and 5, and the next paragraph begins at
    // 6.
    QTest::newRow("end of text, before the break") << 4 << 4 << 0 << 4;
    QTest::newRow("just after a break") << 6 << 6 << 6 << 9;
    QTest::newRow("end of a last paragraph without break") << 23 << 23 << 19 << 4;
    QTest::newRow("empty paragraph") << 17 << 17 << 17 << 0;
    QTest::newRow("made backwards") << 12 << 2 << 0 << 4;
    QTest::newRow("spanning several") << 7 << 21 << 6 << 9;
    QTest::newRow("from the end of one into the next") << 4 << 8 << 0 << 4;
}

void TestCommands::paragraphRule()
{
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, start);
    QFETCH(int, length);
    FakeSurface s;
    buildBook(s, fourParagraphs);
    s.select(anchor, caret);
    selectParagraphAtSelStart(s);
    QCOMPARE(s.selStart(), start);
    QCOMPARE(s.selEnd() - s.selStart(), length);
    QVERIFY(s.wordWrap());
    // Two switches with wrap on at the end mean it was turned off once and restored. A command
    // that returned early without restoring it would leave the page unwrapped.
    QCOMPARE(s.wordWrapSwitches(), 2);
}

void TestCommands::paragraphRuleOnAWrappedParagraph()
{
    // "aaaa bbbb cccc" shows as three display lines of 5; the caret on the third.
    FakeSurface s(5);
    buildBook(s, {para("x"), para("aaaa bbbb cccc")});
    s.setSelStart(3 + 11);
    QCOMPARE(s.caretPosition(), (CaretPosition{3, 1}));
    applyColour(s, clRed);
    for (const FakeSurface::Attributes& a : s.paragraphs()[1].attributes)
        QCOMPARE(a.colour, clRed);
    // The caret is where the player left it.
    QCOMPARE(s.selStart(), 3 + 11);
    QCOMPARE(s.selEnd(), 3 + 11);
}

void TestCommands::faceAndColourFormatOnlyTheirParagraph()
{
    FakeSurface s;
    buildBook(s, fourParagraphs);
    s.select(7, 21); // from "zwei drei" into "vier"
    // The second command works on the selection the first one leaves, so the colour lands on "zwei
    // drei" only if the selection start has stayed in that paragraph.
    applyFace(s, Face::Ostrelan);
    applyColour(s, clGreen);
    QCOMPARE(facesOf(s, 1), QList<QString>(9, QStringLiteral("Ostrelan")));
    QCOMPARE(facesOf(s, 3), QList<QString>(4, QStringLiteral("Magic Cards")));
    QCOMPARE(facesOf(s, 0), QList<QString>(4, QStringLiteral("Magic Cards")));
    QCOMPARE(s.paragraphs()[1].attributes.last().colour, clGreen);
    QCOMPARE(s.paragraphs()[3].attributes.first().colour, clWindowText);
}

void TestCommands::emptyParagraphsTakeTheValueForWhatIsTypedNext()
{
    FakeSurface s;
    // There is no character to format here, so the face has to wait at the caret until text is
    // inserted; the three letters of "neu" then carry it.
    applyFace(s, Face::CenturyGothic); // an empty document
    QCOMPARE(s.selStart(), 0);
    QCOMPARE(s.selEnd(), 0);
    s.replaceSel(QStringLiteral("neu"));
    QCOMPARE(facesOf(s, 0), QList<QString>(3, QStringLiteral("Century Gothic")));

    buildBook(s, {para("a"), emptyPara()});
    // "a" ends at 1 and its break takes two positions, which puts the empty paragraph at 3.
    s.setSelStart(3);
    applyColour(s, clBlue);
    QCOMPARE(s.selStart(), 3);
    QCOMPARE(s.selColor(), clBlue);
}

void TestCommands::alignmentReachesEveryTouchedParagraphAndKeepsTheSelection()
{
    FakeSurface s;
    buildBook(s, fourParagraphs);
    s.select(21, 2); // backwards, from "vier" into "eins"
    int notifications = 0;
    // Installed after select(), so it counts only what applyAlignment causes. Alignment is
    // expected to work without moving the selection or switching word wrap, hence both counts of 0
    // below.
    s.setSelectionChangeHandler([&] { ++notifications; });
    applyAlignment(s, taCenter);
    for (const FakeSurface::Paragraph& p : s.paragraphs())
        QCOMPARE(p.alignment, taCenter);
    QCOMPARE(s.selStart(), 2);
    QCOMPARE(s.selEnd(), 21);
    QCOMPARE(notifications, 0);
    QCOMPARE(s.wordWrapSwitches(), 0);

    s.setSelStart(8);
    applyAlignment(s, taRightJustify);
    QCOMPARE(s.paragraphs()[1].alignment, taRightJustify);
    QCOMPARE(s.paragraphs()[0].alignment, taCenter);
}

void TestCommands::notificationsDuringAFaceCommand()
{
    FakeSurface s;
    buildBook(s, {para("eins"), para("zwei")});
    // "zwei" spans 6 to 10, so the caret sits in its middle. Each recorded entry is start+length
    // and the face read at that moment: "6+4" is the whole paragraph selected, "8+0" the bare
    // caret.
    s.setSelStart(8);
    QStringList seen;
    s.setSelectionChangeHandler([&] {
        seen << QStringLiteral("%1+%2 %3")
                    .arg(s.selStart())
                    .arg(s.selEnd() - s.selStart())
                    .arg(classifyFace(s.selFaceName()) == Face::MagicCards ? "MC" : "other");
    });
    applyFace(s, Face::CenturyGothic);
    // The paragraph selected with its face as it was before, then the caret given back with
    // the new face, which the status shows at once.
    QVERIFY(seen.size() >= 3);
    QCOMPARE(seen[seen.size() - 2], QStringLiteral("6+4 MC"));
    QCOMPARE(seen.last(), QStringLiteral("8+0 other"));
    QCOMPARE(caretStatus(s).face, Face::CenturyGothic); // read again now: the new face
}

void TestCommands::exportWritesWhatTheCommandsSet()
{
    FakeSurface s;
    BookSpec book;
    for (std::size_t i = 0; i < palette.size() + faces.size(); ++i)
        book << para(QStringLiteral("p%1").arg(i));
    buildBook(s, book);
    QStringList expected;
    int position = 0; // "p0".."p9" take 4 positions with their break, "p10".. take 5
    // The step depends on the length of the text: ten colours advance the position to 40, exactly
    // where "p10" begins. A palette of another size would need other steps in both loops.
    for (std::size_t i = 0; i < palette.size(); ++i, position += 4) {
        // One past the start, between "p" and its digit. The export takes its values from the
        // first character, so the token appears only if the command formatted the whole paragraph.
        s.setSelStart(position + 1);
        applyColour(s, palette[i].value);
        expected << QStringLiteral(R"(<DIV ALIGN="LEFT"><FONT COLOR="%1" FACE="Magic Cards">p%2)"
                                   R"(</FONT></DIV><BR>)")
                        .arg(palette[i].token)
                        .arg(i);
    }
    for (std::size_t i = 0; i < faces.size(); ++i, position += 5) {
        s.setSelStart(position);
        applyFace(s, faces[i].face);
        applyAlignment(s, taCenter);
        expected << QStringLiteral(R"(<DIV ALIGN="CENTER"><FONT COLOR="000000" FACE="%1">p%2)"
                                   R"(</FONT></DIV><BR>)")
                        .arg(faces[i].name)
                        .arg(palette.size() + i);
    }
    RecordingExportView view;
    exportBook(s, view);
    QCOMPARE(view.lines, expected);
}

void TestCommands::status_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("text");
    // "aaaa bbbb cccc" over three display lines of 5, then "x".
    QTest::newRow("document start") << 0 << 0 << "Zeile: 1, Spalte: 1";
    QTest::newRow("third display line") << 10 << 10 << "Zeile: 3, Spalte: 1";
    QTest::newRow("second paragraph") << 16 << 16 << "Zeile: 4, Spalte: 1";
    // This row and the next expect the same column, so the status goes by the end of the
    // selection, not by the caret, which is at 0 in the backwards case.
    QTest::newRow("three selected") << 0 << 3 << "Zeile: 1, Spalte: 4";
    QTest::newRow("three selected backwards") << 3 << 0 << "Zeile: 1, Spalte: 4";
}

void TestCommands::status()
{
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, text);
    FakeSurface s(5);
    buildBook(s, {para("aaaa bbbb cccc"), para("x")});
    s.select(anchor, caret);
    QCOMPARE(caretStatus(s).text, text);
}

void TestCommands::statusClassifiesFaceAndAlignment()
{
    FakeSurface s;
    s.replaceSel(QStringLiteral("a"));
    QCOMPARE(caretStatus(s), (CaretStatus{"Zeile: 1, Spalte: 2", Face::MagicCards, taLeftJustify}));
    // "Arial" is not one of the book's faces and is reported as Ostrelan. The expected column 1
    // also relies on buildBook leaving the caret at the start.
    buildBook(s, {para("b", "Arial", std::nullopt, taRightJustify),
                  para("c", "", std::nullopt, taCenter)});
    QCOMPARE(caretStatus(s), (CaretStatus{"Zeile: 1, Spalte: 1", Face::Ostrelan, taRightJustify}));
    s.setSelStart(4);
    // The caret stands after "c", at 4, with nothing selected; an empty face name there is
    // classified as Ostrelan too.
    s.setSelFaceName(QString());
    QCOMPARE(caretStatus(s), (CaretStatus{"Zeile: 2, Spalte: 2", Face::Ostrelan, taCenter}));
}

// No application object is created, so tests in this program must stay clear of widgets and the
// clipboard.
QTEST_APPLESS_MAIN(TestCommands)
#include "tst_commands.moc"
