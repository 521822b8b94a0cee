/*
 * Checks the markup that exportBook writes for a book, line by line, and what it does to the view,
 * the clipboard and the source text. One table of cases is run twice, over FakeSurface with a
 * recording view and over a real QTextEdit with the memo, so both surfaces must give the same
 * lines. Further tests cover the order of the steps, very long paragraphs, repeated and empty
 * exports, and a copy made by hand from the view. The Qt tests share the application's clipboard,
 * so each exports before reading it.
 */
#include "book/book_export.h"
#include "support/book_builder.h"
#include "support/expected_markup.h"
#include "support/fake_surface.h"
#include "surface/rich_edit_surface.h"
#include "window/export_into_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>

using namespace book;

// Needed to carry a BookSpec through addColumn and QFETCH; the macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(BookSpec)

using expected::imageTag;
using expected::line;
using expected::plain;
using expected::withCrLf;

namespace {

// The editor as the window sets it up: the book's first face is the editor's own font.
struct QtFixture {
    QtFixture() : surface(&edit), view(&memo)
    {
        edit.setFont(QFont(QStringLiteral("Magic Cards"), 16));
        // Hidden at first, so that finding the memo not hidden after an export proves that the
        // export showed it.
        memo.hide();
    }
    // Order matters: members are built in the order declared and destroyed in reverse, so each
    // widget exists before, and outlives, the object that is given its address.
    QTextEdit edit;
    RichEditSurface surface;
    MarkupMemo memo;
    ExportIntoMemo view;
};

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void fakeSurface_data() { markupCases(); }
    void fakeSurface();
    void qtSurface_data() { markupCases(); }
    void qtSurface();

    void stepsInOrder();
    void paragraphsLongerThanTheOldLineBound();
    void secondExportReplacesTheFirst();
    void emptyDocumentEmptiesTheClipboard();
    void userCopyOfPartOfTheViewUsesCrLf();

private:
    static void markupCases();
};

// Each row pairs a book with its expected lines, without line ends. A new row is run against both
// surfaces, so its expectation must hold for both.
void TestExport::markupCases()
{
    QTest::addColumn<BookSpec>("book");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("three paragraphs")
        << BookSpec{para("Hallo Welt", "Century Gothic", clRed, taCenter), emptyPara(),
                    para("Ende")}
        << QStringList{line("CENTER", "FF0000", "Century Gothic", "Hallo Welt"), "<BR>",
                       plain("Ende")};
    QTest::newRow("empty document") << BookSpec{} << QStringList{};
    // A last paragraph that is empty writes no line, since no break follows it. Two empty
    // paragraphs after "Text" therefore give one "<BR>", and so do two empty paragraphs on their
    // own.
    QTest::newRow("text and one break")
        << BookSpec{para("Text"), emptyPara()} << QStringList{plain("Text")};
    QTest::newRow("text and two breaks")
        << BookSpec{para("Text"), emptyPara(), emptyPara()} << QStringList{plain("Text"), "<BR>"};
    QTest::newRow("a single break") << BookSpec{emptyPara(), emptyPara()} << QStringList{"<BR>"};
    // The alignment of an empty paragraph is lost: it becomes a bare "<BR>" with no DIV around it.
    QTest::newRow("aligned empty paragraph")
        << BookSpec{para("a"), ParagraphSpec{{}, taCenter}, para("b")}
        << QStringList{plain("a"), "<BR>", plain("b")};
    QTest::newRow("blanks are text")
        << BookSpec{para("   "), para("  a  ")} << QStringList{plain("   "), plain("  a  ")};
    // Text is not escaped: quotes, angle brackets and "&amp;" come out as typed, which is what
    // lets an image tag written in the book work as a tag.
    QTest::newRow("markup characters pass unchanged")
        << BookSpec{para(R"(Er sagte "<b>&amp;</b>" > <)"), para(imageTag)}
        << QStringList{plain(R"(Er sagte "<b>&amp;</b>" > <)"), plain(imageTag)};
    QTest::newRow("umlauts") << BookSpec{para(QStringLiteral("Grüße, Weiß"))}
                             << QStringList{plain(QStringLiteral("Grüße, Weiß"))};
    // One line has one FONT tag, so the blue Magic Cards run " dann" comes out in the red Century
    // Gothic of the first character.
    QTest::newRow("sampled at the first character")
        << BookSpec{ParagraphSpec{
               {Run{"Erst", "Century Gothic", clRed}, Run{" dann", "Magic Cards", clBlue}},
               taLeftJustify}}
        << QStringList{line("LEFT", "FF0000", "Century Gothic", "Erst dann")};
    // The value 0x00FF00 is expected to give the same line as a paragraph with no colour set,
    // although "00FF00" is among the tokens below: values are matched against the palette, not
    // written out as hex. An unknown face becomes Ostrelan.
    QTest::newRow("foreign values")
        << BookSpec{para("grün", {}, 0x00FF00), para("arial", "Arial")}
        << QStringList{plain("grün"), line("LEFT", "000000", "Ostrelan", "arial")};

    BookSpec everyValue;
    QStringList everyToken;
    // Written out here instead of read from the palette, so that a changed token makes the test
    // fail. The entries follow the palette's order, and the loop indexes them by palette.size(),
    // so a new colour needs its token added here.
    const char* colourTokens[] = {"000000", "808080", "CCCCCC", "FFFFFF", "FF0000",
                                  "FFFF00", "00FF00", "00FFFF", "0000FF", "FF00FF"};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        everyValue << para(palette[i].caption.toString(), {}, palette[i].value, taRightJustify);
        everyToken << line("RIGHT", colourTokens[i], "Magic Cards", palette[i].caption.toString());
    }
    for (const FaceEntry& f : faces) {
        everyValue << para(f.name.toString(), f.name.toString(), std::nullopt, taCenter);
        everyToken << line("CENTER", "000000", f.name.toUtf8().constData(), f.name.toString());
    }
    QTest::newRow("every palette colour and face") << everyValue << everyToken;
}

void TestExport::fakeSurface()
{
    QFETCH(BookSpec, book);
    QFETCH(QStringList, expected);

    FakeSurface surface;
    buildBook(surface, book);
    // A copy, not a reference, since it has to keep the state from before the export for the
    // comparison below.
    const auto before = surface.paragraphs();
    RecordingExportView view;
    exportBook(surface, view);

    QCOMPARE(view.lines, expected);
    QVERIFY(view.shown);
    QVERIFY(surface.wordWrap());
    QCOMPARE(surface.paragraphs().size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(surface.paragraphs()[i].text, before[i].text);
        QVERIFY(surface.paragraphs()[i].attributes == before[i].attributes);
        QCOMPARE(surface.paragraphs()[i].alignment, before[i].alignment);
    }
}

void TestExport::qtSurface()
{
    QFETCH(BookSpec, book);
    QFETCH(QStringList, expected);

    QtFixture f;
    buildBook(f.surface, book);
    const QString before = f.edit.toHtml();
    // Puts known text on the clipboard, so that an export which failed to write it would be
    // noticed, also in the row with the empty document.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    exportBook(f.surface, f.view);

    const QString markup = withCrLf(expected);
    QCOMPARE(f.memo.markup(), markup);
    QCOMPARE(QApplication::clipboard()->text(), markup);
    QVERIFY(!f.memo.isHidden());
    QVERIFY(f.surface.wordWrap());
    // The HTML holds text and formatting together, so this one comparison shows that the walk
    // through the paragraphs changed neither.
    QCOMPARE(f.edit.toHtml(), before);
}

void TestExport::stepsInOrder()
{
    FakeSurface surface;
    buildBook(surface, {para("a"), para("b")});
    int notifications = 0;
    surface.setSelectionChangeHandler([&] { ++notifications; });
    RecordingExportView view;
    exportBook(surface, view);

    QCOMPARE(view.calls, (QStringList{"clear", "show", "selectAll", "copy"}));
    QCOMPARE(view.clipboard, withCrLf({plain("a"), plain("b")}));
    // Two switches for the whole export, although the book has two paragraphs: wrap goes off once
    // before the walk and on once after it, not around each paragraph.
    QCOMPARE(surface.wordWrapSwitches(), 2);
    QVERIFY(notifications > 0); // the caret status runs nested in the walk
}

void TestExport::paragraphsLongerThanTheOldLineBound()
{
    // A line read that stopped at 4096 characters cut these and stepped into the middle
    // of the next paragraph, corrupting every line after.
    const QString tenThousand(10'000, QLatin1Char('x'));
    // 7,000 characters ten times make 70,000, more than a 16-bit length can hold.
    const QString seventyThousand = QString(7'000, QLatin1Char('y')).repeated(10);
    // A short paragraph follows each long one, and neighbours differ in colour, face or alignment.
    // A wrong step out of a long paragraph would therefore show in the text or in the attributes
    // of the next line.
    const BookSpec book{para(tenThousand, {}, clRed), para("mitte", "Ostrelan"),
                        para(seventyThousand, {}, std::nullopt, taCenter),
                        para("ende", {}, clBlue)};
    const QStringList expected{line("LEFT", "FF0000", "Magic Cards", tenThousand),
                               line("LEFT", "000000", "Ostrelan", "mitte"),
                               line("CENTER", "000000", "Magic Cards", seventyThousand),
                               line("LEFT", "0000FF", "Magic Cards", "ende")};

    FakeSurface fake;
    buildBook(fake, book);
    RecordingExportView recorded;
    exportBook(fake, recorded);
    QCOMPARE(recorded.lines, expected);

    QtFixture f;
    buildBook(f.surface, book);
    exportBook(f.surface, f.view);
    QCOMPARE(f.memo.markup(), withCrLf(expected));
    QCOMPARE(QApplication::clipboard()->text(), withCrLf(expected));
}

void TestExport::secondExportReplacesTheFirst()
{
    QtFixture f;
    buildBook(f.surface, {para("eins")});
    exportBook(f.surface, f.view);
    // Selects exactly "eins", so the replacement leaves a book of one paragraph and the second
    // export must hold one line, not two.
    f.surface.setSelStart(0);
    f.surface.setSelLength(4);
    f.surface.replaceSel(QStringLiteral("zwei"));
    exportBook(f.surface, f.view);

    QCOMPARE(f.memo.markup(), withCrLf({plain("zwei")}));
    QCOMPARE(QApplication::clipboard()->text(), withCrLf({plain("zwei")}));
    QVERIFY(!f.memo.isHidden());
}

void TestExport::emptyDocumentEmptiesTheClipboard()
{
    QtFixture f;
    // The first export fills both memo and clipboard; without it, the empty results below would
    // prove nothing.
    buildBook(f.surface, {para("alt")});
    exportBook(f.surface, f.view);
    f.edit.clear();
    exportBook(f.surface, f.view);

    QCOMPARE(f.memo.markup(), QString());
    QVERIFY(!f.memo.isHidden());
    // An earlier book left on the clipboard would be pasted into the game by mistake.
    QCOMPARE(QApplication::clipboard()->text(), QString());
}

void TestExport::userCopyOfPartOfTheViewUsesCrLf()
{
    QtFixture f;
    buildBook(f.surface, {para("a"), para("b"), para("c")});
    exportBook(f.surface, f.view);
    QTextCursor cursor = f.memo.textCursor();
    cursor.movePosition(QTextCursor::Start);
    // Two blocks on from the start is the beginning of the third line, so the selection takes in
    // the first two lines with both their line breaks.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    // textCursor() returns a copy, so the selection has no effect on the memo until it is set
    // back.
    f.memo.setTextCursor(cursor);
    f.memo.copy();
    QCOMPARE(QApplication::clipboard()->text(), withCrLf({plain("a"), plain("b")}));
}

// Unlike an appless main, this creates the application object that the widgets and the clipboard
// need.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
