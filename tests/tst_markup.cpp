/*
 * Checks how text from outside becomes the lines of a book, and that written lines read back the
 * same. The strict parser takes a line only in the exact exported form, while the tolerant reader
 * also accepts damaged lines and reports how many there were and where they start. Other tests
 * split pasted text into paragraphs and whole texts into lines. The table-driven tests take input
 * and expected result from the _data() function of the same name and pass them to free functions,
 * so the tests share no state.
 */
#include "book/markup.h"
#include "book/pasted_text.h"
#include "book/plain_text.h"
#include "book/text_lines.h"

#include <QTest>

using namespace book;
using book::markup::Line;

// Lets these optionals be columns of the data tables. The macro has to stand in the global
// namespace, so it can't move into the unnamed one below.
Q_DECLARE_METATYPE(std::optional<Line>)
Q_DECLARE_METATYPE(std::optional<markup::Reading>)

namespace {

// A second textLine() further down takes the text last, and the order of the arguments picks the
// overload. Line{} is an empty paragraph, so empty has to be cleared for a line with text.
Line textLine(const QString& text, TAlignment alignment, std::optional<TColor> colour, Face face)
{
    Line line;
    line.empty = false;
    line.alignment = alignment;
    line.colour = colour;
    line.face = face;
    line.text = text;
    return line;
}

} // namespace

class TestMarkup : public QObject {
    Q_OBJECT
private slots:
    void parseLine_data();
    void parseLine();
    void parseWholeText();
    void readLineByLine_data();
    void readLineByLine();
    void parseWhateverLineEndsTheClipboardBrings_data();
    void parseWhateverLineEndsTheClipboardBrings();
    void paragraphsOfOutsideText_data();
    void paragraphsOfOutsideText();
    void linesOfAWholeText_data();
    void linesOfAWholeText();
};

namespace {

Line textLine(TAlignment a, std::optional<TColor> colour, Face f, const QString& text)
{
    // Fills the fields by position, so a field inserted before text in Line would shift the
    // values. The other overload sets them by name.
    return Line{false, a, colour, f, text};
}

} // namespace

void TestMarkup::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<Line>>("expected");
    // An empty optional marks input that the strict parser must refuse.
    const auto no = std::optional<Line>();
    QTest::newRow("empty paragraph") << "<BR>" << std::optional(Line{});
    QTest::newRow("exported line")
        << R"(<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Century Gothic">)"
           R"(Hallo</FONT></DIV><BR>)"
        << std::optional(textLine(taCenter, clRed, Face::CenturyGothic, "Hallo"));
    // 000000 reads as no colour at all. The test puts clWindowText in its place when it writes the
    // line back.
    QTest::newRow("000000 is the automatic colour")
        << R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan"> x </FONT></DIV><BR>)"
        << std::optional(textLine(taLeftJustify, std::nullopt, Face::Ostrelan, " x "));
    // The text runs up to the closing tags at the end of the line. Stopping at the first closing
    // tags would find no text here, and the line would be refused.
    QTest::newRow("text that looks like markup")
        << R"(<DIV ALIGN="RIGHT"><FONT COLOR="CCCCCC" FACE="Magic Cards">)"
           R"(</FONT></DIV><BR></FONT></DIV><BR>)"
        << std::optional(textLine(taRightJustify, clSilver, Face::MagicCards, "</FONT></DIV><BR>"));
    // An empty paragraph has a form of its own, BR alone, so formats around nothing are refused.
    QTest::newRow("no text between the tags")
        << R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan"></FONT></DIV><BR>)" << no;
    QTest::newRow("lower case")
        << R"(<div align="LEFT"><FONT COLOR="000000" FACE="Ostrelan">x</FONT></DIV><BR>)" << no;
    // The palette's silver is written CCCCCC, as in the row with text that looks like markup, so
    // C0C0C0 is unknown.
    QTest::newRow("colour not in the palette")
        << R"(<DIV ALIGN="LEFT"><FONT COLOR="C0C0C0" FACE="Ostrelan">x</FONT></DIV><BR>)" << no;
    QTest::newRow("foreign face")
        << R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Arial">x</FONT></DIV><BR>)" << no;
    QTest::newRow("justified")
        << R"(<DIV ALIGN="JUSTIFY"><FONT COLOR="000000" FACE="Ostrelan">x</FONT></DIV><BR>)" << no;
    QTest::newRow("no closing")
        << R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">x</FONT></DIV>)" << no;
    QTest::newRow("blank before") << " <BR>" << no;
    QTest::newRow("image tag alone") << R"(<IMG SRC="test.tga" WIDTH="128" HEIGHT="128">)" << no;
}

void TestMarkup::parseLine()
{
    QFETCH(QString, line);
    QFETCH(std::optional<Line>, expected);
    QCOMPARE(markup::parseLine(line), expected);
    // Written back, an accepted line must give the input character for character, which shows that
    // reading lost nothing. An empty paragraph has no text or formats to write this way.
    if (expected && !expected->empty) {
        const TColor colour = expected->colour.value_or(clWindowText);
        QCOMPARE(
            markup::line(expected->text, faceName(expected->face), expected->alignment, colour),
            line);
    }
}

void TestMarkup::parseWholeText()
{
    const QString a =
        R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">a</FONT></DIV><BR>)";
    // Three lines, as the last line end doesn't start another one.
    QCOMPARE(markup::parse(a + "\r\n<BR>\r\n" + a + "\r\n")->size(), 3);
    // Blank lines at the start and end don't count, not even one holding a space, which leaves
    // two.
    QCOMPARE(markup::parse("\n \n" + a + "\n<BR>\n\n")->size(), 2);
    // A single foreign line makes the parser refuse the whole text.
    QVERIFY(!markup::parse(a + "\r\nkein Markup\r\n" + a));
    QVERIFY(!markup::parse(a + "\r\n\r\n" + a)); // a blank line inside is no markup line
    QVERIFY(!markup::parse(QString()));
    QVERIFY(!markup::parse(u"\r\n\r\n"));
}

void TestMarkup::readLineByLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<markup::Reading>>("expected");
    const QString a =
        R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">a</FONT></DIV><BR>)";
    const Line lineA = textLine("a", taLeftJustify, std::nullopt, Face::Ostrelan);
    // loose is the number of lines that aren't in the exact form. first is the place of the first
    // of them in the text, counted from 1, or 0 when there is none.
    const auto reading = [](QList<Line> lines, qsizetype loose, qsizetype first) {
        return std::optional(markup::Reading{std::move(lines), loose, first});
    };
    // This line breaks off inside its opening tags, before the formats are complete. It comes back
    // whole as text, with kept set.
    Line kept;
    kept.kept = true;
    kept.empty = false;
    kept.text = R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ost)";

    QTest::newRow("exact") << a + "\r\n<BR>\r\n" << reading({lineA, Line{}}, 0, 0);
    // Only the bad value is given up: 008000 becomes the automatic colour, while alignment and
    // face stay.
    QTest::newRow("a colour outside the palette")
        << a + "\n" +
               R"(<DIV ALIGN="CENTER"><FONT COLOR="008000" FACE="Magic Cards">b</FONT></DIV><BR>)"
        << reading({lineA, textLine("b", taCenter, std::nullopt, Face::MagicCards)}, 1, 2);
    // first counts lines of the text and not of the result. The blank line is 1, the exact one 2
    // and the loose one 3, though only two lines come back. JUSTIFY becomes right and Arial
    // becomes Ostrelan, while FF0000 is kept.
    QTest::newRow("another face and alignment, after a blank line")
        << "\r\n" + a + "\r\n" +
               R"(<DIV ALIGN="JUSTIFY"><FONT COLOR="FF0000" FACE="Arial">c</FONT></DIV><BR>)"
        << reading({lineA, textLine("c", taRightJustify, clRed, Face::Ostrelan)}, 1, 3);
    QTest::newRow("tags in lower case")
        << a + "\n" +
               R"(<div align="center"><font color="ff0000" face="Century Gothic">d</font></div><br>)"
        << reading({lineA, textLine("d", taCenter, clRed, Face::CenturyGothic)}, 1, 2);
    QTest::newRow("the last line cut short")
        << a + "\r\n" + a + "\r\n" + kept.text << reading({lineA, lineA, kept}, 1, 3);
    // Cut anywhere in its closing tags, or before them: the line keeps its formats and text.
    const QString opening = R"(<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Magic Cards">)";
    // cut stays below the full length, because with complete closing tags the line would be exact
    // and loose would be 0. At cut 0 the line ends right behind its text.
    for (qsizetype cut = 0; cut < markup::closeLine.size(); ++cut)
        QTest::addRow("closing tags cut after %d characters", int(cut))
            << a + "\r\n" + opening + u"Grüße"_qs + markup::closeLine.left(cut).toString()
            << reading({lineA, textLine(u"Grüße"_qs, taCenter, clRed, Face::MagicCards)}, 1, 2);
    // The strict parser refuses both of these lines. Here each becomes an empty paragraph and
    // counts as loose, so loose is 2 and first is 2.
    QTest::newRow("a blank line and a line without text inside")
        << a + "\n\n" +
               R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan"></FONT></DIV><BR>)" +
               "\n" + a
        << reading({lineA, Line{}, Line{}, lineA}, 2, 2);
    // A sentence without tags is more than the reader tolerates: the whole text then counts as no
    // markup, in spite of the good line before it.
    QTest::newRow("half markup is no markup")
        << a + "\nein Satz" << std::optional<markup::Reading>();
    QTest::newRow("plain text") << "Es war einmal\n" << std::optional<markup::Reading>();
}

void TestMarkup::readLineByLine()
{
    QFETCH(QString, text);
    QFETCH(std::optional<markup::Reading>, expected);
    QCOMPARE(markup::read(text), expected);
}

void TestMarkup::parseWhateverLineEndsTheClipboardBrings_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
    // Read as CR and then CR LF, this would put a blank line between the others, and parse() would
    // refuse the text.
    QTest::newRow("CR CR LF") << "\r\r\n";
    QTest::newRow("CR") << "\r";
}

void TestMarkup::parseWhateverLineEndsTheClipboardBrings()
{
    QFETCH(QString, lineEnd);
    const QString a =
        R"(<DIV ALIGN="LEFT"><FONT COLOR="000000" FACE="Ostrelan">a</FONT></DIV><BR>)";
    const QString b =
        R"(<DIV ALIGN="CENTER"><FONT COLOR="FF0000" FACE="Magic Cards">b</FONT></DIV><BR>)";
    const auto lines = markup::parse(a + lineEnd + "<BR>" + lineEnd + b + lineEnd);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 3);
    QCOMPARE(lines->at(1), Line{});
    QCOMPARE(lines->at(2).text, QStringLiteral("b"));
    // Mixed in one text, and a blank line inside is still no markup line.
    QCOMPARE(markup::parse(a + "\r\r\n<BR>\r" + b + "\n" + a + "\r\n")->size(), 4);
    // For CR this gives two CRs with no LF behind them, which must count as a blank line and not
    // as part of a CR CR LF.
    QVERIFY(!markup::parse(a + lineEnd + lineEnd + b));
}

void TestMarkup::paragraphsOfOutsideText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("empty") << QString() << QStringList{""};
    // The line end after "c" opens a last empty paragraph, whereas textLines() would only end the
    // line there. The two CRs without an LF give the empty one in the middle.
    QTest::newRow("CR LF once, CR and LF each once") << "a\r\nb\r\rc\n"
                                                     << QStringList{"a", "b", "", "c", ""};
    QTest::newRow("separators, VT, FF, NEL") << QStringLiteral("a\u2028b\u2029c\vd\fe\u0085f")
                                             << QStringList{"a", "b", "c", "d", "e", "f"};
    // QStringLiteral keeps what follows the null character. A plain C string would end there, and
    // the other controls would go untested.
    QTest::newRow("tab stays, controls go")
        << QStringLiteral("\ta\u0000\u001b\u007f\u009f") << QStringList{"\ta"};
    QTest::newRow("objects and noncharacters go")
        << QStringLiteral("a\uFFFCb\uFDD0\uFDEFc\uFFFE\uFFFFd") << QStringList{"abcd"};
    // The halves are added as QChar because a literal can't hold half a surrogate pair. The D83D
    // before "x" and both DE00 behind it go, and the whole pair in front stays.
    QTest::newRow("pairs stay, halves go")
        << QStringLiteral("\U0001F600") + QChar(0xD83D) + "x" + QChar(0xDE00) + QChar(0xDE00)
        << QStringList{QStringLiteral("\U0001F600x")};
    QTest::newRow("umlauts and markup characters")
        << QStringLiteral("Grüße <\"&\">") << QStringList{QStringLiteral("Grüße <\"&\">")};
}

void TestMarkup::paragraphsOfOutsideText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, paragraphs);
    QCOMPARE(bookParagraphs(text), paragraphs);
}

void TestMarkup::linesOfAWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("paragraphs"); // read as a whole book
    // No lines at all, yet the book still has one paragraph.
    QTest::newRow("empty") << QString() << QStringList{} << qsizetype(1);
    QTest::newRow("no line end") << "<BR>" << QStringList{"<BR>"} << qsizetype(2);
    // "a" is no markup, so the whole text is read as plain and its second line stands for its own
    // characters: 2 paragraphs. In the row before, the same tag alone is markup and gives 2 from
    // one line.
    QTest::newRow("the last line end ends the last line")
        << "a\r\n<BR>\r\n"
        << QStringList{"a", "<BR>"} << qsizetype(2);
    QTest::newRow("CR CR LF is one line end, at the end too")
        << "a\r\r\nb\r\r\n"
        << QStringList{"a", "b"} << qsizetype(2);
    QTest::newRow("LF, CR and blank lines")
        << "a\n\nb\rc\r" << QStringList{"a", "", "b", "c"} << qsizetype(4);
    QTest::newRow("a blank last line is a line") << "a\r\n\r\n"
                                                 << QStringList{"a", ""} << qsizetype(2);
    // Markup ending in an empty paragraph gets one more behind it, so two lines make 3 paragraphs.
    // The plain text in the row before also has two lines and stays at 2.
    QTest::newRow("markup, CR CR LF and a last empty paragraph")
        << "<BR>\r\r\n<BR>\r\r\n"
        << QStringList{"<BR>", "<BR>"} << qsizetype(3);
}

// One rule for where the lines of a file, a draft or a clipboard end, and one for how the
// editor writes them: what it writes reads back as the same lines, and as a book of as many
// paragraphs as the export writes lines, one more after a last empty one.
void TestMarkup::linesOfAWholeText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, paragraphs);
    QStringList read;
    for (const QStringView line : book::textLines(text))
        read << line.toString();
    QCOMPARE(read, lines);
    // Each line needs a line end after it, the last one too. With line ends only in between, "a"
    // and a blank line would be written as "a" and one CR LF, which reads back as "a" alone.
    const QString written = book::crLfText(lines);
    QStringList again;
    for (const QStringView line : book::textLines(written))
        again << line.toString();
    QCOMPARE(again, lines);
    QCOMPARE(readWholeBook(text).book.size(), paragraphs);
}

// Runs the tests without an application object, so the functions tested here must work without an
// event loop or clipboard.
QTEST_APPLESS_MAIN(TestMarkup)
#include "tst_markup.moc"
