// The parts the editing surface is made of, each on its own: the position map, the display
// lines, the status notifier, and the reading of a page's HTML.
#include "surface/display_lines.h"
#include "surface/html_paste.h"
#include "surface/html_tokens.h"
#include "surface/position_map.h"
#include "surface/status_notifier.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// Each part gets the least it can work on: the position map a bare document, the display lines a
// text edit that is not shown, the notifier a plain struct changed by hand, and the HTML functions
// a string.
class TestSurfaceParts : public QObject {
    Q_OBJECT
private slots:
    void positionsMatchACountFromScratchInAnyOrder();
    void displayLinesFollowEditsAndWidth();
    void notifierRunsOnlyWhenWhatIsShownChanges();
    void htmlReadsAsAReaderSawIt_data();
    void htmlReadsAsAReaderSawIt();
    void tagsAreReadAsABrowserReadsThem();
};

// Lets a PastedText travel in a QVariant, as the test table's column and QFETCH need. It must
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PastedText)

namespace {

// Paragraphs of runs, in no face or colour of their own: "1. |eins" is the runs "1. " and
// "eins".
PastedText plain(const QStringList& paragraphs)
{
    PastedText text;
    for (const QString& p : paragraphs) {
        PastedParagraph paragraph;
        // Empty parts are dropped, so an empty string gives a paragraph without runs. A run's own
        // text cannot contain "|".
        for (const QString& run : p.split(u'|', Qt::SkipEmptyParts))
            paragraph.runs << PastedRun{run, {}, {}};
        text << paragraph;
    }
    return text;
}

// The logical start of every block, counted from scratch.
QList<int> logicalStarts(const QTextDocument& document)
{
    QList<int> starts;
    // A paragraph break counts as two in logical positions and as one in the document, so each
    // block adds one for every break before it. For "ab" and "cd" the document starts are 0 and 3,
    // the logical ones 0 and 4.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        starts << b.position() + b.blockNumber();
    return starts;
}

// Checks each position in the given order against a plain count, then turns the answer back into a
// logical position. The order matters because the map keeps a block from one call to the next.
void compareWithScratch(const PositionMap& map, const QTextDocument& document,
                        const QList<int>& order)
{
    const QList<int> starts = logicalStarts(document);
    for (const int logical : order) {
        // The block whose logical start is the last not past the position.
        qsizetype n = std::upper_bound(starts.begin(), starts.end(), logical) - starts.begin() - 1;
        // A position before the start finds no block and gives -1, which is raised to the first
        // block.
        n = std::max<qsizetype>(n, 0);
        const QTextBlock block = document.findBlockByNumber(int(n));
        // With "ab" first, logical 3 is the second half of the break. It belongs to block 0, which
        // has length 3 with its separator, so 3 is held to 0 + 3 - 1 = 2, the end of "ab".
        const int expected =
            std::clamp(logical - int(n), block.position(), block.position() + block.length() - 1);
        QCOMPARE(map.toDocument(logical), logical <= 0 ? 0 : expected);
        // The way back starts from the document position, not from `logical`: 3 becomes 2 and
        // stays 2, as two logical positions can share one place.
        const int back = map.toDocument(logical);
        QCOMPARE(map.toLogical(back), back + document.findBlock(back).blockNumber());
    }
}

} // namespace

void TestSurfaceParts::positionsMatchACountFromScratchInAnyOrder()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("ab\ncd\n\nef\n\n\nghij\nk"));
    PositionMap map(&document);
    // The last block starts at logical 24, so the walk ends at 27, past the end of its single
    // letter. With the start at -2, both kinds of position outside the text are tried.
    const int end = logicalStarts(document).last() + 3;
    QList<int> forward, backward, jumping;
    for (int p = -2; p <= end; ++p)
        forward << p;
    backward = QList<int>(forward.rbegin(), forward.rend());
    for (int p = 0; p <= end; ++p)
        jumping << (p * 7) % (end + 1);
    compareWithScratch(map, document, forward);
    compareWithScratch(map, document, backward);
    compareWithScratch(map, document, jumping);

    // After an edit splits and joins blocks, the kept block is forgotten and every answer is
    // as from scratch again.
    QTextCursor cursor(&document);
    cursor.setPosition(4);
    // Position 4 lies between "c" and "d", so the insertion turns that one paragraph into "cx",
    // "y" and "d" and shifts the number of every later block.
    cursor.insertText(QStringLiteral("x\ny\n"));
    cursor.setPosition(12);
    cursor.deletePreviousChar();
    // The map is told of the edit explicitly. A block kept from before would carry an old number
    // and start.
    map.forget();
    compareWithScratch(map, document, forward);
    compareWithScratch(map, document, jumping);
}

void TestSurfaceParts::displayLinesFollowEditsAndWidth()
{
    QTextEdit edit;
    edit.setLineWrapMode(QTextEdit::FixedColumnWidth);
    edit.setLineWrapColumnOrWidth(5);
    edit.resize(400, 300);
    edit.setPlainText(QStringLiteral("aaaa bbbb cccc\nx\n\nyy"));
    DisplayLines lines(&edit);
    // At five columns the blank at a wrap stays with the line it ends, so the first two texts have
    // five characters.
    const QStringList wrapped{"aaaa ", "bbbb ", "cccc", "x", "", "yy"};
    QCOMPARE(lines.count(), int(wrapped.size()));
    for (qsizetype i = 0; i < wrapped.size(); ++i)
        QCOMPARE(lines.text(int(i)), wrapped[i]);
    // A line number outside the range gives an empty text on either side.
    QCOMPARE(lines.text(-1), QString());
    QCOMPARE(lines.text(int(wrapped.size())), QString());
    QCOMPARE(lines.lineAt(7), (book::CaretPosition{1, 2}));  // in "bbbb "
    QCOMPARE(lines.lineAt(15), (book::CaretPosition{3, 0})); // "x"
    QCOMPARE(lines.lineAt(19), (book::CaretPosition{5, 1})); // in "yy"

    // A paragraph that grows by a line moves every later line down.
    QTextCursor cursor(edit.document()->findBlockByNumber(1));
    cursor.insertText(QStringLiteral("wwww "));
    lines.forgetFrom(1);
    QCOMPARE(lines.count(), 7);
    QCOMPARE(lines.text(3), QStringLiteral("wwww "));
    QCOMPARE(lines.lineAt(edit.document()->lastBlock().position()), (book::CaretPosition{6, 0}));

    // A new width is noticed without being told.
    edit.setLineWrapColumnOrWidth(100);
    // At a hundred columns each of the four paragraphs fits on one line. No forgetFrom() comes
    // before this, so the count itself has to notice the width.
    QCOMPARE(lines.count(), 4);
    QCOMPARE(lines.text(0), QStringLiteral("aaaa bbbb cccc"));
}

void TestSurfaceParts::htmlReadsAsAReaderSawIt_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<PastedText>("expected");
    // What a reader never saw counts for nothing, not even for the numbers of later lists.
    QTest::newRow("a list in a comment")
        << QStringLiteral(
               "<!-- <ol start=\"5\"><li>alt</li></ol> --><ol><li>eins</li><li>zwei</li></ol>")
        << plain({"1. |eins", "2. |zwei"});
    // The script and the style both contain the text of a list tag. Were either read as markup,
    // the text or the numbering of the real list, which starts at 3, could suffer.
    QTest::newRow("a list in a script and a style")
        << QStringLiteral("<script>document.write('<ol start=\"7\"><li>x')</script>"
                          "<style>ol { color: black } /* <ol start=9> */</style>"
                          "<ol start=\"3\"><li>drei</li></ol>")
        << plain({"3. |drei"});
    QTest::newRow("a template") << QStringLiteral("<p>sichtbar</p><template><p>nie</p></template>")
                                << plain({"sichtbar"});
    // A value on an item replaces the running number, so the second item is 10 and not 2. The
    // number is a run of its own, apart from the item's text.
    QTest::newRow("an item's value") << QStringLiteral("<ol><li>a</li><li value=\"10\">b</li></ol>")
                                     << plain({"1. |a", "10. |b"});
    QTest::newRow("'>' in a quoted alt text")
        << QStringLiteral("<p>Ein <img alt=\"Pfeil -> Ziel\" src=\"x.png\"> Bild</p>")
        << plain({"Ein Pfeil -> Ziel Bild"});
    QTest::newRow("a line break with a style")
        << QStringLiteral("<p>eins<br style=\"clear: both\">zwei</p>") << plain({"eins", "zwei"});
    QTest::newRow("a closed details")
        << QStringLiteral(
               "<details><summary>Titel</summary><p>verborgen</p></details><p>danach</p>")
        << plain({"Titel", "danach"});
    // The line breaks and indents between the tags must not turn into blank paragraphs.
    QTest::newRow("source layout between blocks")
        << QStringLiteral("<div>\n  <p>eins</p>\n  <p>zwei</p>\n</div>\n")
        << plain({"eins", "zwei"});
    // Inside <pre> the opposite holds: leading blanks stay, and a newline starts a new paragraph.
    QTest::newRow("code keeps its blanks")
        << QStringLiteral("<pre><code>  a = 1\n    b</code></pre>") << plain({"  a = 1", "    b"});
}

void TestSurfaceParts::htmlReadsAsAReaderSawIt()
{
    QFETCH(QString, page);
    QFETCH(PastedText, expected);
    const PastedText read = pastedFromHtml(page);
    // On failure the message shows the text of the paragraphs read, joined by "|". Faces and
    // colours are compared too but not shown.
    QVERIFY2(read == expected, qPrintable(paragraphTexts(read).join(u'|')));
}

void TestSurfaceParts::tagsAreReadAsABrowserReadsThem()
{
    // Holds the hard cases in one string: a "<" before a blank is text, tags in comments and in a
    // script's code do not count, the <?xml ?> piece is passed over, and a ">" inside quotes does
    // not end the tag.
    const QString page = QStringLiteral(
        "a < b <!-- <p> --><P Class='x>y' open>t</p><br/><?xml x?><script>if (a<b) {}</script>");
    QStringList read;
    for (const html::Tag& tag : html::tagsOf(page))
        read << (tag.closing ? QStringLiteral("/") : QString()) + tag.name +
                    (tag.selfClosing ? QStringLiteral("/") : QString());
    // Names come out in lower case, so "P" is read as "p". The script's own start and end tags are
    // still listed.
    QCOMPARE(read, QStringList({"p", "/p", "br/", "script", "/script"}));
    const html::Tag p = html::tagsOf(page).first();
    QCOMPARE(html::attribute(p.attributes, u"class"),
             std::optional<QString>(QStringLiteral("x>y")));
    // An attribute written without a value gives an empty string, one that is absent gives
    // nullopt; callers can tell the two apart.
    QCOMPARE(html::attribute(p.attributes, u"open"), std::optional<QString>(QString()));
    QCOMPARE(html::attribute(p.attributes, u"id"), std::nullopt);
    // A leading blank is skipped, the sign is kept and reading stops at "px". Text without a
    // number gives nullopt, not 0.
    QCOMPARE(html::leadingNumber(u" -12px"), std::optional<int>(-12));
    QCOMPARE(html::leadingNumber(u"x"), std::nullopt);
}

void TestSurfaceParts::notifierRunsOnlyWhenWhatIsShownChanges()
{
    // Stands in for the surface: the test changes its fields by hand, and the notifier sees them
    // through the first lambda.
    StatusNotifier::Shown now{0, 0, {}, QStringLiteral("Magic Cards"), book::taLeftJustify};
    int reads = 0;
    int notifications = 0;
    // The reading lambda needs the notifier before it exists, so it goes through a pointer set
    // right after construction. The constructor therefore must not read, or it would call through
    // null.
    StatusNotifier* self = nullptr;
    StatusNotifier notifier(
        [&] {
            ++reads;
            self->maybeChanged(); // reading can raise signals itself: that is no change
            return now;
        },
        [&] { ++notifications; }, 0, 0);
    self = &notifier;

    notifier.maybeChanged(); // the selection has not left the start
    QCOMPARE(notifications, 0);
    now.position = 3;
    notifier.maybeChanged();
    notifier.maybeChanged();
    // Two calls after one change give one notification, as the second finds the same state again.
    QCOMPARE(notifications, 1);

    {
        // The caret and the face both change inside the batch, yet only one notification comes,
        // when `batch` goes out of scope. The inner braces set that moment.
        const StatusNotifier::Batch batch(notifier);
        now.caret.column = 3;
        notifier.maybeChanged();
        now.face = QStringLiteral("Ostrelan");
        notifier.maybeChanged();
        QCOMPARE(notifications, 1);
    }
    QCOMPARE(notifications, 2);

    {
        const StatusNotifier::Quiet quiet(notifier); // a face command: taken as seen
        now.face = QStringLiteral("Century Gothic");
        notifier.maybeChanged();
    }
    notifier.maybeChanged();
    // The face changed in the quiet scope is not made up for afterwards, so the count stays at 2.
    QCOMPARE(notifications, 2);

    notifier.setHeld(true);
    const int readsBefore = reads;
    now.anchor = 1;
    notifier.maybeChanged();
    // While held, the notifier does not even read the state. The changed anchor is reported only
    // after release, which brings the count to 3.
    QCOMPARE(reads, readsBefore);
    notifier.setHeld(false);
    notifier.maybeChanged();
    QCOMPARE(notifications, 3);

    notifier.rebuilt(); // nothing moved, but the surface was rebuilt
    notifier.maybeChanged();
    QCOMPARE(notifications, 4);
    notifier.maybeChanged();
    // rebuilt() is good for one notification; the next call, with nothing changed, is silent
    // again.
    QCOMPARE(notifications, 4);
}

QTEST_MAIN(TestSurfaceParts)
#include "tst_surface_parts.moc"
