// Seeded random books and command sequences, checked against invariants that must hold for
// any book. A failure names its seed; BUCH_SEED=<seed> BUCH_CASES=1 repeats just that case.
#include "book/book_export.h"
#include "book/caret_status.h"
#include "book/paragraph_commands.h"
#include "books/book_file.h"
#include "editor/book_text_edit.h"
#include "recovery/draft_file.h"
#include "support/book_builder.h"
#include "support/test_main.h"
#include "surface/markup_lines.h"
#include "surface/rich_edit_surface.h"
#include "surface/text_formats.h"
#include "window/Unit1.h"
#include "window/export_into_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace book;

namespace {

// Members are built in the order they are declared, so `edit` exists before `surface` takes it and
// its gate, and `memo` before `view` takes it. The constructor leans on that order; keep it when
// adding members.
struct Editor {
    Editor() : surface(&edit, edit.gate()), view(&memo)
    {
        // The default face has to match the one `Expected` starts with and the one `signature`
        // passes to `faceOf`, because a run with an empty face adds none of its own.
        edit.setFont(QFont(QStringLiteral("Magic Cards"), 16));
        edit.resize(300, 200);
    }
    // Builds `spec` through the surface; the `justified` paragraphs get their alignment
    // on the document itself, as text from outside would bring it.
    void build(const BookSpec& spec, const QList<int>& justified)
    {
        // The paragraphs must exist before they can be found by number. Merging a format that
        // holds nothing but the alignment leaves the other paragraph properties as `buildBook`
        // made them.
        buildBook(surface, spec);
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignJustify);
        for (const int paragraph : justified)
            QTextCursor(edit.document()->findBlockByNumber(paragraph)).mergeBlockFormat(format);
    }
    // Returns the text the export left on the clipboard, not the memo's, so a comparison with
    // `memo.markup()` covers both. Each call replaces what the clipboard and the memo held.
    QString exportMarkup()
    {
        exportBook(surface, view);
        return QApplication::clipboard()->text();
    }
    BookTextEdit edit;
    RichEditSurface surface;
    MarkupMemo memo;
    ExportIntoMemo view;
};

// Every choice is drawn from one seeded sequence, so a seed yields the same book each time.
// Adding, dropping or reordering a draw changes the book that an already reported seed stands for.
class Generator {
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    // Gives 0 to n - 1, so n must be above zero. `below(4)` can be 0, 1, 2 or 3.
    int below(int n) { return int(m_random.bounded(n)); }

    // `length` is a lower bound, since the extras are appended whole: asked for 5 characters, four
    // letters followed by the 17 of "</FONT></DIV><BR>" give 21. A length of 0 returns an empty
    // string without drawing.
    QString text(int length)
    {
        // Holds characters that mean something in markup, but no line break: a run must stay
        // inside its paragraph or the expected paragraph numbers would shift.
        static const QString alphabet = QStringLiteral("abcxyz ÄÖÜäöüß\"<>&'\t.,;=/");
        static const QStringList extra{
            QStringLiteral("\U0001F600"), QStringLiteral("語"), QStringLiteral("</FONT></DIV><BR>"),
            QStringLiteral(R"(<IMG SRC="test.tga" WIDTH="128" HEIGHT="128">)")};
        QString t;
        while (t.size() < length) {
            if (below(20) == 0)
                t += extra[below(int(extra.size()))];
            else
                t += alphabet[below(int(alphabet.size()))];
        }
        return t;
    }

    // The paragraphs of the last book that are justified.
    QList<int> justified;

    // Also refills `justified`, which belongs to the book just returned. Read it before the next
    // call, which clears it.
    BookSpec book()
    {
        justified.clear();
        // Besides the three book faces there is a foreign one, one in other letter case, and an
        // empty name, which leaves the run with the editor's default.
        static const QStringList faceChoices{"Magic Cards", "Century Gothic", "Ostrelan",
                                             "Arial",       "magic cards",    ""};
        BookSpec spec;
        // From 0 to 8 paragraphs, so some seeds give a book with nothing in it.
        const int paragraphs = below(9);
        for (int p = 0; p < paragraphs; ++p) {
            ParagraphSpec paragraph;
            // 3: justified, which only text from outside brings; set on the document itself.
            const int alignment = below(4);
            if (alignment == 3)
                justified << p;
            else
                paragraph.alignment = TAlignment(alignment);
            // No runs at all, or runs whose drawn length is 0, make an empty paragraph.
            const int runs = below(4);
            for (int r = 0; r < runs; ++r) {
                Run run;
                // About one run in forty is at least 5000 characters long; the others ask for 0 to
                // 24.
                run.text = text(below(40) == 0 ? 5000 : below(25));
                run.face = faceChoices[below(int(faceChoices.size()))];
                // 0 to 9 pick a palette entry, 10 and 11 a fixed colour value, and 12 and 13 leave
                // the colour unset so that the default applies.
                const int c = below(14);
                if (c < 10)
                    run.colour = palette[std::size_t(c)].value;
                else if (c == 10)
                    run.colour = 0x00FF00;
                else if (c == 11)
                    run.colour = 0xC0C0C1;
                paragraph.runs << run;
            }
            spec << paragraph;
        }
        return spec;
    }

private:
    QRandomGenerator m_random;
};

// Text and first-character attributes of each paragraph, as the book was made.
struct Expected {
    QString text;
    QString face = QStringLiteral("Magic Cards");
    TColor colour = clWindowText;
    int alignment = taLeftJustify; // as reported: 3 for justified
};

// Works out the expected lines from the spec alone, without asking the editor. Face and colour
// come from the first run that has text: runs "", "ab" in Arial and "c" in Ostrelan give the text
// "abc" with the face Arial.
QList<Expected> expectedParagraphs(const BookSpec& spec, const QList<int>& justified)
{
    QList<Expected> result;
    for (const ParagraphSpec& p : spec) {
        Expected e;
        // One entry is added per paragraph, so the size of `result` is the number of the paragraph
        // being handled.
        e.alignment = justified.contains(result.size()) ? 3 : p.alignment;
        bool first = true;
        for (const Run& r : p.runs) {
            e.text += r.text;
            if (first && !r.text.isEmpty()) {
                first = false;
                if (!r.face.isEmpty())
                    e.face = r.face;
                if (r.colour)
                    e.colour = *r.colour;
            }
        }
        result << e;
    }
    // Drops one entry at most: paragraphs "a", "" and "" still expect two lines, "a" and an empty
    // one.
    if (!result.isEmpty() && result.last().text.isEmpty())
        result.removeLast(); // the empty paragraph after a final break has no line
    return result;
}

// A paragraph's text, its formats character by character, and its alignment.
QString signature(const QTextBlock& block)
{
    QString s = block.text() + QLatin1Char('|') +
                QString::number(textformat::alignmentOf(block.blockFormat().alignment()));
    // Positions are counted from the start of the paragraph, so text inserted in an earlier one
    // does not alter this signature.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        s += QStringLiteral("|%1+%2:%3:%4")
                 .arg(f.position() - block.position())
                 .arg(f.length())
                 .arg(textformat::faceOf(f.charFormat(), QFont(QStringLiteral("Magic Cards"))))
                 .arg(textformat::colourOf(f.charFormat()));
    }
    return s;
}

// One entry per paragraph in document order, so an index here is also a block number.
QStringList signatures(const QTextDocument* document)
{
    QStringList all;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        all << signature(b);
    return all;
}

} // namespace

// Each test makes a new generator for a seed and draws the book first, so a seed that fails in one
// test names the same book in the others.
class TestRandom : public QObject {
    Q_OBJECT
private slots:
    void exportSaysExactlyWhatTheBookHolds();
    void commandsTouchOnlyTheirParagraph();
    void markupRoundTrip();
    void fileRoundTrip();
    void draftOfALongBookIsItsExport();
    void draftFollowsEveryEdit();

private:
    static QList<quint32> seeds()
    {
        // The variable is read as an int; text that is not a number, or is too large for one,
        // counts as 0.
        const quint32 base = qEnvironmentVariableIsSet("BUCH_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("BUCH_SEED"))
                                 : 20261216u;
        const int cases = qEnvironmentVariableIsSet("BUCH_CASES")
                              ? qEnvironmentVariableIntValue("BUCH_CASES")
                              : 300;
        QList<quint32> list;
        for (int i = 0; i < cases; ++i)
            list << base + quint32(i);
        return list;
    }
};

void TestRandom::exportSaysExactlyWhatTheBookHolds()
{
    for (const quint32 seed : seeds()) {
        const QByteArray where = "seed " + QByteArray::number(seed);
        Generator generate(seed);
        const BookSpec spec = generate.book();
        Editor editor;
        editor.build(spec, generate.justified);
        // Taken after the build and before the export, as the reference for the check that reading
        // leaves the document alone.
        const QString before = editor.edit.toHtml();

        exportBook(editor.surface, editor.view);
        // The final CR LF leaves an empty last piece, hence the size less one below. Empty markup
        // splits into a single empty piece, which counts as zero lines.
        const QStringList lines = editor.memo.markup().split(QStringLiteral("\r\n"));
        const QList<Expected> expected = expectedParagraphs(spec, generate.justified);
        QVERIFY2(lines.last().isEmpty(), where); // every line ends with CR LF
        QVERIFY2(lines.size() - 1 == expected.size(), where);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto parsed = markup::parseLine(lines[i]);
            QVERIFY2(parsed, where + " line " + QByteArray::number(i));
            QVERIFY2(parsed->empty == expected[i].text.isEmpty(), where);
            if (parsed->empty)
                continue;
            QVERIFY2(parsed->text == expected[i].text, where);
            QVERIFY2(parsed->face == classifyFace(expected[i].face), where);
            QVERIFY2(parsed->alignment == classifyAlignment(expected[i].alignment), where);
            // Colours are compared by token, not by value, because a book colour need not be one
            // the markup can name. A line without a colour stands for `fallbackColour`.
            QVERIFY2(colourToken(parsed->colour.value_or(fallbackColour)) ==
                         colourToken(expected[i].colour),
                     where);
        }
        (void)caretStatus(editor.surface);
        QVERIFY2(editor.edit.toHtml() == before, where); // reading changes nothing
        // The draft keeps the book as the export writes it.
        MarkupLines draft(editor.edit.document());
        // The draft's lines carry no line ends. The extra empty entry makes the join finish with
        // CR LF: "a" and "" become "a" plus CR LF, and no lines at all become empty text.
        QStringList kept = draft.lines();
        kept << QString();
        QVERIFY2(kept.join(QStringLiteral("\r\n")) == editor.memo.markup(), where);
    }
}

// The random books of every seed one after the other: a book long enough that its draft is
// made from the book's text taken in one piece.
void TestRandom::draftOfALongBookIsItsExport()
{
    BookSpec spec;
    QList<int> justified;
    for (const quint32 seed : seeds()) {
        Generator generate(seed);
        const BookSpec book = generate.book();
        // Paragraph numbers are shifted by what is already collected: with 12 paragraphs in
        // `spec`, number 3 becomes 15. This has to happen before the book is appended.
        for (const int paragraph : generate.justified)
            justified << int(spec.size()) + paragraph;
        spec += book;
    }
    // A book has at most 8 paragraphs, so this needs 13 seeds or more.
    QVERIFY(spec.size() > 100);
    Editor editor;
    editor.build(spec, justified);
    MarkupLines draft(editor.edit.document());
    QStringList kept = draft.lines();
    kept << QString();
    QCOMPARE(kept.join(QStringLiteral("\r\n")), editor.exportMarkup());
}

// The lines the draft keeps follow paragraphs made, joined, removed, formatted and brought
// back by undo: after each edit they are those of a draft made afresh.
void TestRandom::draftFollowsEveryEdit()
{
    for (const quint32 seed : seeds()) {
        const QByteArray where = "seed " + QByteArray::number(seed);
        Generator generate(seed);
        Editor editor;
        editor.build(generate.book(), generate.justified);
        QTextDocument* document = editor.edit.document();
        // This one object lives through all the edits. Its lines are asked for once before the
        // first edit, so that later calls have earlier lines to bring up to date.
        MarkupLines kept(document);
        (void)kept.lines();
        // A generator of its own keeps the edits independent of how many draws the book took.
        QRandomGenerator random(seed);
        for (int step = 0; step < 40; ++step) {
            // The count includes the paragraph end that closes the document, so one less is the
            // last valid caret position. It is 0 for an empty document, where the draw below can
            // then give nothing but 0.
            const int size = document->characterCount() - 1;
            const int from = int(random.bounded(size + 1));
            // Selects up to 11 characters, cut off at the end of the text; an empty selection is
            // possible.
            const int to = std::min(size, from + int(random.bounded(12)));
            QTextCursor cursor(document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            switch (random.bounded(5)) {
            case 0:
                // Replaces the selection and splits the paragraph twice.
                cursor.insertText(QStringLiteral("neu\nzeile\n"));
                break;
            case 1:
                cursor.removeSelectedText();
                break;
            case 2: {
                QTextCharFormat red;
                red.setForeground(Qt::red);
                cursor.mergeCharFormat(red);
                break;
            }
            case 3: {
                QTextBlockFormat right;
                right.setAlignment(Qt::AlignRight);
                cursor.mergeBlockFormat(right);
                break;
            }
            default:
                document->undo();
            }
            const QByteArray at = where + " step " + QByteArray::number(step);
            // The reference is built from the document as it stands now, so it owes nothing to
            // earlier steps.
            QVERIFY2(kept.lines() == MarkupLines(document).lines(), at);
        }
    }
}

// Compares signatures of all paragraphs before and after each command. The four steps work on the
// same book, so later ones meet what earlier ones left.
void TestRandom::commandsTouchOnlyTheirParagraph()
{
    const QString tag = TForm1::imageTag.toString();
    for (const quint32 seed : seeds()) {
        const QByteArray where = "seed " + QByteArray::number(seed);
        Generator generate(seed);
        Editor editor;
        const BookSpec spec = generate.book();
        editor.build(spec, generate.justified);
        const QTextDocument* doc = editor.edit.document();
        for (int step = 0; step < 4; ++step) {
            // Offsets are drawn in the surface's logical count and turned into document positions
            // before the cursor gets them; the two counts must not be mixed.
            const int length = editor.surface.toLogical(doc->characterCount() - 1);
            const int anchor = generate.below(length + 1);
            // The caret may fall before the anchor, which gives a selection made backwards.
            const int caret = generate.below(length + 1);
            QTextCursor c = editor.edit.textCursor();
            c.setPosition(editor.surface.toDocument(anchor));
            c.setPosition(editor.surface.toDocument(caret), QTextCursor::KeepAnchor);
            editor.edit.setTextCursor(c);
            // The command belongs to the paragraph where the selection starts, whichever end the
            // caret is on.
            const int target = doc->findBlock(c.selectionStart()).blockNumber();
            const int inBlock = c.selectionStart() - doc->findBlock(c.selectionStart()).position();
            const QStringList before = signatures(doc);
            const QString targetText = doc->findBlockByNumber(target).text();

            // 0 to 2 choose a face, 3 to 12 a colour, 13 to 15 an alignment, and 16 inserts the
            // image tag. The offsets subtracted below follow from these ranges: 12 picks palette
            // entry 9.
            const int command = generate.below(17);
            if (command < 3) {
                applyFace(editor.surface, faces[std::size_t(command)].face);
            } else if (command < 13) {
                applyColour(editor.surface, palette[std::size_t(command - 3)].value);
            } else if (command < 16) {
                const TAlignment a[] = {taLeftJustify, taCenter, taRightJustify};
                applyAlignment(editor.surface, a[command - 13]);
                continue; // reaches every paragraph the selection touches
            } else {
                // Collapses the selection to its start first, so the tag is inserted at `inBlock`
                // and no selected text is replaced.
                editor.surface.setSelLength(0);
                editor.surface.replaceSel(tag);
            }
            const QStringList after = signatures(doc);
            // Must hold before the loop, which pairs the two lists by index.
            QVERIFY2(after.size() == before.size(), where);
            for (qsizetype i = 0; i < before.size(); ++i) {
                if (i != target)
                    QVERIFY2(after[i] == before[i], where + " paragraph " + QByteArray::number(i));
            }
            const QString text = doc->findBlockByNumber(target).text();
            if (command == 16)
                QVERIFY2(text == QString(targetText).insert(inBlock, tag), where);
            else
                QVERIFY2(text == targetText, where);
        }
    }
}

void TestRandom::markupRoundTrip()
{
    for (const quint32 seed : seeds()) {
        const QByteArray where = "seed " + QByteArray::number(seed);
        Generator generate(seed);
        Editor original;
        const BookSpec spec = generate.book();
        original.build(spec, generate.justified);
        original.exportMarkup();
        if (original.memo.markup().isEmpty())
            continue; // an empty book exports nothing to paste

        Editor copy;
        // The clipboard takes ownership of the object, so it is not deleted here. It carries plain
        // text alone, leaving the paste nothing but the markup to work from.
        auto* data = new QMimeData;
        data->setText(original.memo.markup());
        QApplication::clipboard()->setMimeData(data);
        copy.edit.paste();
        // Exporting the copy overwrites the clipboard, so the comparison uses the original's memo,
        // which still holds the first markup.
        QVERIFY2(copy.exportMarkup() == original.memo.markup(), where);
    }
}

// A book saved as its export and opened again is the same book, byte for byte; so is one
// taken back from its draft.
void TestRandom::fileRoundTrip()
{
    QTemporaryDir dir;
    // Every seed writes to the same path, so from the second on the save meets the file of the one
    // before.
    const QString path = dir.filePath(QStringLiteral("Zufall.buch"));
    for (const quint32 seed : seeds()) {
        const QByteArray where = "seed " + QByteArray::number(seed);
        Generator generate(seed);
        Editor original;
        original.build(generate.book(), generate.justified);
        const QString markup = original.exportMarkup();
        const files::SavedBook saved =
            files::writeBookFile(path, markup.toUtf8(), dir.filePath(QStringLiteral("beiseite")));
        QVERIFY2(saved.fault == files::SaveFault::None, where);

        Editor copy;
        const files::OpenedBook opened = bookwindow::readBook(path);
        QVERIFY2(opened.fault == files::OpenFault::None, where);
        QVERIFY2(fits(copy.edit.gate().insert(opened.book)), where);
        QVERIFY2(copy.exportMarkup() == markup, where);
        if (markup.isEmpty())
            continue; // an empty book keeps no draft

        // Splitting leaves an empty piece after the final CR LF. It is removed because the draft
        // takes the lines alone, without that closing entry.
        QStringList lines = markup.split(QStringLiteral("\r\n"));
        lines.removeLast();
        const auto draft = recovery::readDraft(recovery::draftBytes(lines, 0));
        QVERIFY2(draft, where);
        Editor taken;
        QVERIFY2(fits(taken.edit.gate().insert(draft->book)), where);
        QVERIFY2(taken.exportMarkup() == markup, where);
    }
}

BUCH_TEST_MAIN(TestRandom)

#include "tst_random.moc"
