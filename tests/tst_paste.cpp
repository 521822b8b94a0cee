/*
 * Checks what a paste leaves in the book, from plain text, exported markup, and HTML as other
 * programs write it. Most tests put data on the real clipboard, let BookTextEdit paste it, export
 * the document through RichEditSurface into a MarkupMemo and compare the lines. The tables of
 * cases paste into a centred paragraph set to red "Century Gothic", so that text which took over
 * the formatting at the caret can be told from text that brought its own. Besides the export, the
 * document itself is searched for content that the markup could not show.
 */
#include "book/book_export.h"
#include "editor/book_text_edit.h"
#include "support/expected_markup.h"
#include "surface/rich_edit_surface.h"
#include "window/export_into_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace book;

using expected::line;
const QString& tag = expected::imageTag;
using expected::withCrLf;

namespace {

// Lines written by the text at the place of insertion: red "Century Gothic", centred.
QString here(const QString& text)
{
    // Has to agree with prepareRedCenturyGothic(): a change of alignment, face or colour there
    // changes every expected line built here.
    return line("CENTER", "FF0000", "Century Gothic", text);
}

// Holds an editor and the export chain behind it. Tests that skip prepareRedCenturyGothic() start
// left-aligned, and their unformatted text is expected as black "Magic Cards".
struct Fixture {
    Fixture() : surface(&edit, edit.gate()), view(&memo)
    {
        edit.setFont(QFont(QStringLiteral("Magic Cards"), 16));
        edit.resize(400, 300);
    }
    // An empty, centred paragraph whose typed text would be red "Century Gothic".
    void prepareRedCenturyGothic()
    {
        surface.setParaAlignment(taCenter);
        surface.setSelFaceName(QStringLiteral("Century Gothic"));
        surface.setSelColor(clRed);
    }
    // Takes a copy because QClipboard::setMimeData() becomes the owner of what it is given. The
    // caller keeps its own object and may delete it as soon as this returns.
    void paste(const QMimeData& data)
    {
        QApplication::clipboard()->setMimeData(copyOf(data));
        edit.paste();
    }
    // Copies the raw bytes of each format the source lists. The caller owns the result until it
    // hands it on.
    static QMimeData* copyOf(const QMimeData& data)
    {
        auto* copy = new QMimeData;
        for (const QString& format : data.formats())
            copy->setData(format, data.data(format));
        return copy;
    }
    // Splitting leaves one more piece behind the last line end, which is removed: "A\r\nB\r\n"
    // splits into "A", "B" and an empty string, and two lines remain.
    QStringList exported()
    {
        exportBook(surface, view);
        QStringList lines = memo.markup().split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
    // Nothing a book cannot say may be in the document, whatever was pasted.
    void verifyOnlyBookContent() const
    {
        // Looks at the document directly, since the export could hide a leftover table or weight.
        // A failing check returns from this helper alone; the test that called it is still marked
        // as failed.
        const QTextDocument* doc = edit.document();
        // Qt keeps tables as frames below the root frame, so this rules out tables as well as
        // plain frames.
        QVERIFY(doc->rootFrame()->childFrames().isEmpty());
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // List markers must have become ordinary text, so no block may still belong to a
            // QTextList.
            QVERIFY(!b.textList());
            for (const QChar c : b.text()) {
                // A tab is the one control character allowed. Refused are the others below U+0020,
                // U+007F to U+009F, the line separator, and the character Qt puts in the text
                // where an object such as an image sits.
                QVERIFY2(c == u'\t' || (c.unicode() >= 0x20 && c != QChar::LineSeparator &&
                                        c != QChar::ObjectReplacementCharacter &&
                                        !(c.unicode() >= 0x7F && c.unicode() <= 0x9F)),
                         qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16)));
            }
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                // Asks whether the property is present, not what it says: even an explicit normal
                // weight would be a leftover of the pasted formatting.
                QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
                QVERIFY(!f.hasProperty(QTextFormat::FontWeight));
                QVERIFY(!f.hasProperty(QTextFormat::FontItalic));
                QVERIFY(!f.hasProperty(QTextFormat::TextUnderlineStyle));
                QVERIFY(!f.isImageFormat());
            }
        }
    }

    // The order of these members matters: surface is constructed from edit and view from memo, and
    // members are built in the order of their declaration and destroyed in reverse.
    BookTextEdit edit;
    RichEditSurface surface;
    MarkupMemo memo;
    ExportIntoMemo view;
};

// The plain text beside the HTML is a marker: if the editor falls back to it, "(plain
// alternative)" shows up in the export. The caller owns the result.
QMimeData* html(const QString& content)
{
    auto* data = new QMimeData;
    data->setHtml(content);
    data->setText(QStringLiteral("(plain alternative)"));
    return data;
}

// Offers plain text alone, so the editor has to tell from the characters themselves whether they
// are exported markup. The caller owns the result.
QMimeData* text(const QString& content)
{
    auto* data = new QMimeData;
    data->setText(content);
    return data;
}

} // namespace

// Lets the tables carry the pointer as a column. The metatype copies the pointer alone and owns
// nothing, so the test body has to delete the object.
Q_DECLARE_METATYPE(QMimeData*)

class TestPaste : public QObject {
    Q_OBJECT
private slots:
    void pasteIntoAnEmptyParagraph_data();
    void pasteIntoAnEmptyParagraph();
    void htmlAsProgramsWriteIt_data();
    void htmlAsProgramsWriteIt();
    void realClipboardFragments_data();
    void realClipboardFragments();
    void internalCopyKeepsItsFormatting();
    void markupIntoTheMiddleOfAParagraph();
    void plainPasteKeepsMarkupLiteral();
    void pasteIsOneUndoStep();
    void shiftEnterStartsAParagraph();
    void keyTextWithControlCharacters();
};

void TestPaste::pasteIntoAnEmptyParagraph_data()
{
    QTest::addColumn<QMimeData*>("data");
    QTest::addColumn<QStringList>("expected");

    // Eight breaks separate nine letters. CR LF counts as one; taken as two, it would put a "<BR>"
    // between a and b.
    QTest::newRow("plain breaks of every kind")
        << text(QStringLiteral("a\r\nb\nc\rd\u2028e\u2029f\vg\fh\u0085i"))
        << QStringList{here("a"), here("b"), here("c"), here("d"), here("e"),
                       here("f"), here("g"), here("h"), here("i")};
    // Dropped are NUL, U+0001, U+007F, U+009F, the object character and the noncharacter U+FDD0.
    // The tab stays, and so does U+1F600, whose two UTF-16 halves must not be mistaken for stray
    // characters.
    QTest::newRow("plain controls and objects dropped")
        << text(QStringLiteral("a\u0000b\u0001c\u007fd\u009fe\uFFFCf\tgh\U0001F600j\uFDD0k"))
        << QStringList{here(QStringLiteral("abcdef\tgh\U0001F600jk"))};
    QTest::newRow("plain markup characters stay")
        << text(QStringLiteral(R"(x "<b>" & y)")) << QStringList{here(R"(x "<b>" & y)")};

    // Cells are read row by row. Four cells give five paragraphs because the last one holds two of
    // its own.
    QTest::newRow("table: a paragraph per cell")
        << html("<table><tr><td>eins</td><td>zwei</td></tr><tr><td>drei</td><td><p>vier</p>"
                "<p>fünf</p></td></tr></table>")
        << QStringList{here("eins"), here("zwei"), here("drei"), here("vier"),
                       here(QStringLiteral("fünf"))};
    // The style is the one Qt writes for an empty paragraph in its own HTML. Each must survive as
    // "<BR>", even the first, which lands in the paragraph that was empty already.
    QTest::newRow("empty paragraphs stay")
        << html(R"(<p style="-qt-paragraph-type:empty"><br /></p><p>x</p>)"
                R"(<p style="-qt-paragraph-type:empty"><br /></p><p>a</p>)")
        << QStringList{"<BR>", here("x"), "<BR>", here("a")};
    // Markers turn into text. The inner list's item is "1." with nothing before it, as a bullet
    // gives no number to prefix.
    QTest::newRow("list: a paragraph per item")
        << html("<ul><li>erstens</li><li>zweitens<ol><li>innen</li></ol></li></ul>")
        << QStringList{here(QStringLiteral("• erstens")), here(QStringLiteral("• zweitens")),
                       here("1. innen")};
    QTest::newRow("image dropped, line break a paragraph break")
        << html(R"(vor<img src="file:///etc/hostname" width="20">nach<br>neu)")
        << QStringList{here("vornach"), here("neu")};
    // The first paragraph is expected as a single blue "Ostrelan" line, x included, so neither
    // Arial nor #123456 gets through. In the second, #c0c0c0 becomes CCCCCC, 12 away in each
    // channel, and justified text, having no counterpart, keeps the centring of the caret's
    // paragraph.
    QTest::newRow("book values stay, foreign ones give way")
        << html(
               R"(<p align="right"><span style="font-family:'Ostrelan'; color:#0000ff">blau</span>)"
               R"(<span style="font-family:Arial; color:#123456; font-size:30pt; )"
               R"(font-weight:bold; font-style:italic; text-decoration:underline">x</span></p>)"
               R"(<p align="justify"><span style="color:#c0c0c0">silber</span></p>)")
        << QStringList{line("RIGHT", "0000FF", "Ostrelan", "blaux"),
                       line("CENTER", "CCCCCC", "Century Gothic", "silber")};
    // The first and third paragraphs name no alignment. The third must return to the centring at
    // the caret and not take over the right alignment of the one before it.
    QTest::newRow("a second paragraph keeps its alignment")
        << html(R"(<p>a</p><p align="right">b</p><p>c</p>)")
        << QStringList{here("a"), line("RIGHT", "FF0000", "Century Gothic", "b"), here("c")};
    QTest::newRow("HTML without text falls back to its plain text")
        << html(R"(<link rel="stylesheet" href="file:///etc/passwd"><p>Text</p>)")
        << QStringList{here("(plain alternative)")};

    // None of the red or the centring at the caret may remain. The text ends with a line end and
    // so leaves an empty last paragraph, for which no line is expected.
    QTest::newRow("markup: its formatting arrives")
        << text(withCrLf({line("RIGHT", "00FF00", "Ostrelan", "Grün"), "<BR>",
                          line("LEFT", "000000", "Magic Cards", R"("q" <a> & )" + tag)}))
        << QStringList{line("RIGHT", "00FF00", "Ostrelan", "Grün"), "<BR>",
                       line("LEFT", "000000", "Magic Cards", R"("q" <a> & )" + tag)};
    // Whatever line ends a clipboard hands the exported lines on with.
    for (const auto& [name, lineEnd] :
         {std::pair{"CR CR LF", "\r\r\n"}, std::pair{"CR", "\r"}, std::pair{"a mix", "\n"}}) {
        // The mixed case ends its first line with LF and its second with CR CR LF; the other two
        // use one kind for both. Whatever the kind, each counts as a single break, since an extra
        // one would add a "<BR>". The string_view compares the characters, where the bare pointers
        // would compare addresses.
        const QString second = std::string_view(name) == "a mix" ? "\r\r\n" : lineEnd;
        QTest::newRow(qPrintable(QStringLiteral("markup with %1 line ends").arg(name)))
            << text(line("RIGHT", "00FF00", "Ostrelan", "Grün") + lineEnd + "<BR>" + second +
                    line("LEFT", "0000FF", "Magic Cards", "blau") + "\r")
            << QStringList{line("RIGHT", "00FF00", "Ostrelan", "Grün"), "<BR>",
                           line("LEFT", "0000FF", "Magic Cards", "blau")};
    }
    // Blank lines before and after the markup are ignored, while the "<BR>" inside it stays as an
    // empty paragraph.
    QTest::newRow("markup with LF and blank lines around")
        << text("\n\n" + line("CENTER", "CCCCCC", "Century Gothic", "x") + "\n<BR>\n" +
                line("LEFT", "FF00FF", "Magic Cards", "y") + "\n\n")
        << QStringList{line("CENTER", "CCCCCC", "Century Gothic", "x"), "<BR>",
                       line("LEFT", "FF00FF", "Magic Cards", "y")};
    // Read line by line: a colour outside the palette takes the fallback's token.
    QTest::newRow("markup with an unknown token")
        << text(line("LEFT", "000000", "Magic Cards", "a") + "\r\n" +
                line("LEFT", "123456", "Magic Cards", "b"))
        << QStringList{line("LEFT", "000000", "Magic Cards", "a"),
                       line("LEFT", "000000", "Magic Cards", "b")};
    // One line that is not markup makes the whole clipboard plain text, so the first line arrives
    // with its tags as typed characters in the caret's formatting. An unknown colour, as in the
    // row before, does not have that effect.
    QTest::newRow("half markup is text")
        << text(line("LEFT", "000000", "Magic Cards", "a") + "\r\nein Satz")
        << QStringList{here(line("LEFT", "000000", "Magic Cards", "a")), here("ein Satz")};
    // The tag means something inside an exported line; without one around it, it is pasted as
    // characters.
    QTest::newRow("a lone image tag is text") << text(tag) << QStringList{here(tag)};
}

// Also serves as the body of htmlAsProgramsWriteIt(). QFETCH reads from the table of the test that
// is running, so both tables need the columns "data" and "expected" with these types.
void TestPaste::pasteIntoAnEmptyParagraph()
{
    QFETCH(QMimeData*, data);
    QFETCH(QStringList, expected);
    // Takes over the object made by the table row. It can be deleted at the end because
    // Fixture::paste() gives the clipboard a copy.
    std::unique_ptr<QMimeData> owned(data);
    Fixture f;
    f.prepareRedCenturyGothic();
    f.paste(*data);
    f.verifyOnlyBookContent();
    QCOMPARE(f.exported(), expected);
}

// HTML in the shapes that word processors and browsers put on the clipboard: list markers,
// links, breaks and blanks as a reader of the source saw them.
void TestPaste::htmlAsProgramsWriteIt_data()
{
    QTest::addColumn<QMimeData*>("data");
    QTest::addColumn<QStringList>("expected");
    // The paragraph inside the item must not be separated from its number: "1. Mehl" is one line,
    // not a "1." followed by "Mehl".
    QTest::newRow("numbered list, word processor")
        << html(R"(<ol><li><p style="margin-bottom: 0cm">Mehl</p></li>)"
                R"(<li><p style="margin-bottom: 0cm">Zucker</p></li></ol>)")
        << QStringList{here("1. Mehl"), here("2. Zucker")};
    // Counting begins at the start attribute, 5 and then 6. The line breaks and indentation
    // between the items are source layout and add no paragraphs.
    QTest::newRow("list starting at 5, browser")
        << html("<ol start=\"5\">\n  <li>fünf</li>\n  <li>sechs</li>\n</ol>\n")
        << QStringList{here(QStringLiteral("5. fünf")), here("6. sechs")};
    QTest::newRow("lettered and Roman lists")
        << html(R"(<ol type="a"><li>x</li><li>y</li></ol>)"
                R"(<ol type="I"><li>p</li><li>q</li><li>r</li><li>s</li></ol>)")
        << QStringList{here("a. x"),  here("b. y"),   here("I. p"),
                       here("II. q"), here("III. r"), here("IV. s")};
    // A value on an item resets the count from there on: 1, then 10, then 11.
    QTest::newRow("an item's own value")
        << html(R"(<ol><li>x</li><li value="10">y</li><li>z</li></ol>)")
        << QStringList{here("1. x"), here("10. y"), here("11. z")};
    // The black written on the list reaches its items, marker included, while face and alignment,
    // which the HTML does not name, come from the caret.
    QTest::newRow("bulleted list, browser")
        << html(R"(<ul style="color: rgb(0, 0, 0);"><li style="margin: 0px;">Auto</li>)"
                R"(<li style="margin: 0px;">Bahn</li></ul>)")
        << QStringList{line("CENTER", "000000", "Century Gothic", QStringLiteral("• Auto")),
                       line("CENTER", "000000", "Century Gothic", QStringLiteral("• Bahn"))};
    // An inner numbered item carries its parent's number in front: "1." and "a." give "1.a.". The
    // outer list then goes on with 2, unaffected by the two inner items. Nested bullets change
    // their sign from • to ◦ and get no prefix.
    QTest::newRow("nested lists count on their own")
        << html(R"(<ol><li>eins<ol type="a"><li>innen</li><li>weiter</li></ol></li>)"
                R"(<li>zwei</li></ol><ul><li>a<ul><li>b</li></ul></li></ul>)")
        << QStringList{here("1. eins"), here("1.a. innen"),          here("1.b. weiter"),
                       here("2. zwei"), here(QStringLiteral("• a")), here(QStringLiteral("◦ b"))};
    QTest::newRow("list in a table cell")
        << html("<table><tr><td><ul><li>Zelle</li></ul></td><td>b</td></tr></table>")
        << QStringList{here(QStringLiteral("• Zelle")), here("b")};
    // The link must come out in the caret's red; a colour that was merely a default for links
    // would show up here as a different token.
    QTest::newRow("a link takes no colour of its own")
        << html(R"(<p><a href="x.html">Verweis</a> am Anfang</p>)")
        << QStringList{here("Verweis am Anfang")};
    QTest::newRow("a link's own colour stays")
        << html(R"(<p><a href="x.html" style="color:#00ffff">Cyan</a></p>)")
        << QStringList{line("CENTER", "00FFFF", "Century Gothic", "Cyan")};
    // The blank lines between the paragraph and the bold text add no empty line, yet X still
    // starts a paragraph of its own instead of joining T.
    QTest::newRow("white space between a block and what follows")
        << html("<p align=\"center\">T</p>\n\n<b>X</b><br>Y")
        << QStringList{here("T"), here("X"), here("Y")};
    QTest::newRow("a styled line break, browser")
        << html(R"(A<br style="white-space: normal;">B)") << QStringList{here("A"), here("B")};
    // The blank after "zwei" and the two before "drei" collapse at the edge of their paragraphs,
    // as they do in a browser.
    QTest::newRow("no blanks from the source's layout")
        << html("<p>eins</p>\n\n<p>zwei </p>\n  <p>  drei</p>")
        << QStringList{here("eins"), here("zwei"), here("drei")};
    // The opposite of the row before: a non-breaking space and the blanks in preformatted text are
    // visible, so trimming has to leave both alone.
    QTest::newRow("blanks a reader sees stay")
        << html("<p>a&nbsp;</p><pre>  code  </pre>")
        << QStringList{here(QStringLiteral("a\u00a0")), here("  code  ")};
    // The last break before the end of a block is swallowed. "a<br>" gives a alone, "c<br><br>"
    // gives c and one empty line, and a paragraph holding nothing but a break is one empty line,
    // not two.
    QTest::newRow("a line break that ends a block adds no line")
        << html("<p>a<br></p><p>b</p><p><br></p><p>c<br><br></p><p>d</p>")
        << QStringList{here("a"), here("b"), "<BR>", here("c"), "<BR>", here("d")};
    // An item whose text already starts with the number it would get is not numbered twice. The
    // third item has none of its own and still receives 3, so the count includes the first two.
    // The bullet follows the same rule.
    QTest::newRow("an item that carries its own number, Firefox")
        << html("<ol><li><strong>1.</strong> Getting Started</li><li>2. Next</li>"
                "<li>Third</li></ol><ul><li>\u2022 own bullet</li></ul>")
        << QStringList{here("1. Getting Started"), here("2. Next"), here("3. Third"),
                       here(QStringLiteral("\u2022 own bullet"))};
    // The empty block adds no line, but the four blanks after it stand inside the preformatted
    // text and must not be trimmed as the start of a paragraph.
    QTest::newRow("indentation after a block inside preformatted text")
        << html("<p>vor</p><pre><div><b></b></div>    x = 1;\n    y = 2;</pre>")
        << QStringList{here("vor"), here("    x = 1;"), here("    y = 2;")};
    QTest::newRow("indentation in preformatted text that wraps")
        << html(R"(<pre style="white-space: pre-wrap;">a)"
                "\n"
                R"(    b</pre>)")
        << QStringList{here("a"), here("    b")};
    // The blank lines lie between the two blocks, outside the preformatted text, so they produce
    // neither a paragraph nor blanks.
    QTest::newRow("white space between two preformatted blocks")
        << html("<pre><code>a;</code></pre>\n\n<pre><code>b;</code></pre>")
        << QStringList{here("a;"), here("b;")};
    // Here the written "1." sits in the second item, where counting would give 2. The list
    // evidently numbers itself, so no marker is added anywhere: "Vorwort" stays bare and the inner
    // item keeps its own "1.1.".
    QTest::newRow("a table of contents that numbers itself, Firefox")
        << html("<ol><li>Vorwort</li><li><strong>1.</strong> Erste Schritte<ol>"
                "<li><strong>1.1.</strong> Installation</li></ol></li></ol>")
        << QStringList{here("Vorwort"), here("1. Erste Schritte"), here("1.1. Installation")};
    // The row of buttons has no text and must leave no paragraph behind. The indentation that
    // follows it survives, the coloured spans join into one line, and the line break before the
    // closing tag adds nothing.
    QTest::newRow("a code block that starts with buttons, Chromium")
        << html(R"(<p>Mit <code>let</code>:</p><pre><div class="buttons"><button )"
                R"(class="fa fa-copy clip-button" title="Kopieren"><i class="tooltiptext"></i>)"
                R"(</button></div><code class="language-rust hljs">    <span )"
                R"(class="hljs-keyword">let</span> x = <span class="hljs-number">5</span>;)"
                "\n"
                R"(    <span class="hljs-built_in">println!</span>("{x}");)"
                "\n</code></pre>")
        << QStringList{here("Mit let:"), here("    let x = 5;"), here(R"(    println!("{x}");)")};
    // The picture has neither alternative text nor title, so its link and block vanish while the
    // four blanks after them stay.
    QTest::newRow("a code block that starts with a linked picture")
        << html(
               R"(<p>vor</p><pre><div class="buttons"><a href="ch01.html"><img )"
               R"(src="ferris.svg" class="ferris"></a></div><code>    <span class="hljs-keyword">fn</span> main() {})"
               "\n</code></pre>")
        << QStringList{here("vor"), here("    fn main() {}")};
    // An empty alt counts as none and gives way to the title. The last picture has neither, and
    // the blank before it goes as well, leaving "Titel" alone.
    QTest::newRow("an image's title where it has no alt text")
        << html(R"(<p>A <img title="Geht nicht!" src="x.png"> B</p>)"
                R"(<p><img src="y.png" alt="" title='Titel'> <img src="z.png"></p>)")
        << QStringList{here("A Geht nicht! B"), here("Titel")};
    // What a closed element hides stays hidden even when it contains an open one, so "innen" and x
    // are missing. An open attribute with an empty value still means open, and a class called
    // "details" has no effect.
    QTest::newRow("a closed details shows its summary alone")
        << html("<details><summary>Verlauf</summary><table><tr><td>v1</td><td>neu</td></tr>"
                "</table><details open><summary>innen</summary>x</details></details>"
                "<details open=\"\"><summary>Offen</summary><p>sichtbar</p></details>"
                "<p class=\"details\">danach</p>")
        << QStringList{here("Verlauf"), here("Offen"), here("sichtbar"), here("danach")};
    // The second picture has no alternative text: it disappears, and the blanks on both sides of
    // it remain, two in a row. In the last one the entity is decoded, and the "<" inside the
    // attribute does not start a tag.
    QTest::newRow("an image's text instead of the image")
        << html(R"(<p>A <img src="logo.png" alt="Logo"> B <img src="x.png"> C</p>)"
                R"(<p><img alt='1 < 2 &amp; "3"'></p>)")
        << QStringList{here("A Logo B  C"), here(QStringLiteral("1 < 2 & \"3\""))};
}

void TestPaste::htmlAsProgramsWriteIt()
{
    pasteIntoAnEmptyParagraph();
}

// What Chromium, Firefox and LibreOffice Writer really put on the X clipboard for Ctrl+A,
// Ctrl+C on the pages tests/data/paste/source-*.html, kept as captured, and what a reader of
// the page saw, paragraph by paragraph.
void TestPaste::realClipboardFragments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("seen");
    // Text alone, without alignment, face or colour, because the programs write different styles
    // for the same page. One list serves all three rows, so a paste has to give the same
    // paragraphs whichever program made the copy.
    const QStringList lists{"Rezept",
                            "1. Mehl",
                            "2. Zucker",
                            QStringLiteral("5. fünf"),
                            "6. sechs",
                            "a. x",
                            "b. y",
                            "I. p",
                            "II. q",
                            "III. r",
                            "IV. s",
                            QStringLiteral("• Auto"),
                            QStringLiteral("• Bahn"),
                            QStringLiteral("◦ Zug"),
                            "1. eins",
                            "1.a. innen",
                            "1.b. weiter",
                            "2. zwei",
                            QStringLiteral("• Zelle"),
                            "b",
                            "Verweis am Anfang",
                            "T",
                            "X",
                            "Y",
                            "eins",
                            "zwei"};
    QTest::newRow("lists, Chromium") << "chromium-lists.html" << lists;
    QTest::newRow("lists, Firefox") << "firefox-lists.html" << lists;
    // Writer copied the same page, opened as a document.
    QTest::newRow("lists, LibreOffice Writer") << "writer-lists.html" << lists;
    // A programming book's chapter: a table of contents that hides its list's numbers and
    // writes its own, code blocks under a row of buttons and a linked picture, a picture with
    // a title only, a closed history.
    const QStringList chapter{"Vorwort",
                              "1. Erste Schritte",
                              "1.1. Installation",
                              "1.2. Hallo Welt",
                              "2. Variablen",
                              "Variablen",
                              "Eine Variable wird mit let gebunden:",
                              "    let x = 5;",
                              R"(    println!("x ist {x}");)",
                              QStringLiteral("Ohne mut lässt sich der Wert nicht ändern:"),
                              QStringLiteral("Dieser Code lässt sich nicht übersetzen!"),
                              "    let x = 5;",
                              "    x = 6;",
                              "So sieht es aus: Die Ausgabe im Terminal und weiter.",
                              "Verlauf",
                              "Verlauf",
                              "Ende des Kapitels."};
    QTest::newRow("a book's chapter, Chromium") << "chromium-book.html" << chapter;
    QTest::newRow("a book's chapter, Firefox") << "firefox-book.html" << chapter;
}

void TestPaste::realClipboardFragments()
{
    QFETCH(QString, file);
    QFETCH(QStringList, seen);
    // BUCH_TEST_DATA must expand to a string literal, as the preprocessor output is joined with
    // "/paste/" before the file name is added.
    QFile captured(QStringLiteral(BUCH_TEST_DATA "/paste/") + file);
    QVERIFY(captured.open(QIODevice::ReadOnly));
    auto* data = new QMimeData;
    data->setHtml(QString::fromUtf8(captured.readAll()));
    // Appears in none of the expected lists, so a fallback to plain text would fail the
    // comparison.
    data->setText(QStringLiteral("(plain alternative)"));
    std::unique_ptr<QMimeData> owned(data);
    Fixture f;
    f.prepareRedCenturyGothic();
    f.paste(*data);
    f.verifyOnlyBookContent();
    // Takes what stands between the opening FONT tag and the last closing one. A line without
    // them, such as "<BR>", yields an empty string, and since no expected entry is empty, an
    // unwanted blank paragraph is caught too.
    static const QRegularExpression text(QStringLiteral(R"(<FONT [^>]*>(.*)</FONT>)"));
    QStringList texts;
    for (const QString& l : f.exported()) {
        texts << text.match(l).captured(1);
        // A page's links are not the book's blue.
        QVERIFY(!l.contains(QLatin1String("0000FF")));
    }
    QCOMPARE(texts, seen);
}

void TestPaste::internalCopyKeepsItsFormatting()
{
    Fixture f;
    // The temporary object lives until the end of the statement, which is long enough since
    // paste() copies it first.
    f.paste(*std::unique_ptr<QMimeData>(
        text(withCrLf({line("RIGHT", "FF0000", "Ostrelan", "rot"),
                       line("LEFT", "000000", "Century Gothic", "automatisch")}))));
    // The pasted markup ended with a line end: an empty paragraph follows the two.
    f.surface.setSelStart(0);
    // "rot" has 3 characters, the break between the paragraphs counts as 2 in the surface's
    // positions, and "automatisch" has 11. The selection of 16 thus ends before the break that
    // follows.
    f.surface.setSelLength(3 + 2 + 11);
    // Copies and pastes through the editor itself, not through Fixture::paste(), so the clipboard
    // holds exactly what the editor puts there.
    f.edit.copy();
    // The caret goes to the empty last paragraph. The first pasted line fills it and brings its
    // right alignment along, which is why four lines are expected with no "<BR>" between them.
    f.edit.moveCursor(QTextCursor::End);
    f.edit.paste();
    f.verifyOnlyBookContent();
    QCOMPARE(f.exported(), (QStringList{line("RIGHT", "FF0000", "Ostrelan", "rot"),
                                        line("LEFT", "000000", "Century Gothic", "automatisch"),
                                        line("RIGHT", "FF0000", "Ostrelan", "rot"),
                                        line("LEFT", "000000", "Century Gothic", "automatisch")}));
}

void TestPaste::markupIntoTheMiddleOfAParagraph()
{
    Fixture f;
    f.edit.setPlainText(QStringLiteral("vorher|nachher"));
    // "vorher" fills positions 0 to 5, so this selects the bar at 6 and the paste replaces it. The
    // line for "vorherA" is expected in the black "Magic Cards" of its beginning, although the A
    // arrived as blue "Ostrelan".
    f.surface.setSelStart(6);
    f.surface.setSelLength(1);
    f.paste(*std::unique_ptr<QMimeData>(
        text(withCrLf({line("CENTER", "0000FF", "Ostrelan", "A"),
                       line("RIGHT", "FFFF00", "Century Gothic", "B")}))));
    // The first line joins the paragraph it lands in, which keeps its alignment; every line
    // ends its paragraph, so the text after the caret starts a paragraph of its own.
    QCOMPARE(f.exported(), (QStringList{line("LEFT", "000000", "Magic Cards", "vorherA"),
                                        line("RIGHT", "FFFF00", "Century Gothic", "B"),
                                        line("LEFT", "000000", "Magic Cards", "nachher")}));
}

// The same kind of line that an ordinary paste would turn into formatting has to arrive character
// for character with Ctrl+Shift+V. Its line end still becomes a paragraph break, seen as "\n" in
// the plain text.
void TestPaste::plainPasteKeepsMarkupLiteral()
{
    Fixture f;
    const QString markup = line("CENTER", "0000FF", "Ostrelan", "A");
    QApplication::clipboard()->setText(markup + "\r\n");
    f.edit.setFocus();
    QTest::keyClick(&f.edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.edit.toPlainText(), markup + "\n");
}

void TestPaste::pasteIsOneUndoStep()
{
    Fixture f;
    // setPlainText() clears the undo history, so the single undo below can reach nothing but the
    // paste.
    f.edit.setPlainText(QStringLiteral("davor"));
    f.edit.moveCursor(QTextCursor::End);
    f.paste(*std::unique_ptr<QMimeData>(html("<table><tr><td>a</td><td>b</td></tr></table>")));
    // The first cell joins the paragraph at the caret and the second starts a new one. Text,
    // paragraph break and any tidying up have to form one undo step, or a single undo would leave
    // part of them behind.
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("davora\nb"));
    f.verifyOnlyBookContent();
    f.edit.undo();
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("davor"));
}

void TestPaste::shiftEnterStartsAParagraph()
{
    Fixture f;
    QTest::keyClicks(&f.edit, QStringLiteral("eins"));
    // QTextEdit by itself would answer Shift+Return with a line separator inside the same block,
    // leaving a block count of 1.
    QTest::keyClick(&f.edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&f.edit, QStringLiteral("zwei"));
    QCOMPARE(f.edit.document()->blockCount(), 2);
    QVERIFY(!f.edit.toPlainText().contains(QChar::LineSeparator));
}

// One key event can carry several characters, and they must be filtered as pasted text is: U+0001
// is dropped and U+2028 becomes a paragraph break, so the five characters end up as "ab" and "c"
// in two blocks.
void TestPaste::keyTextWithControlCharacters()
{
    Fixture f;
    QTest::sendKeyEvent(QTest::Press, &f.edit, Qt::Key_unknown, QStringLiteral("a\u0001b\u2028c"),
                        Qt::NoModifier);
    QCOMPARE(f.edit.document()->blockCount(), 2);
    QCOMPARE(f.edit.toPlainText(), QStringLiteral("ab\nc"));
    f.verifyOnlyBookContent();
}

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"
