// The page shows the book readably, in three distinguishable faces, under any desktop
// palette, and none of it reaches the markup.
#include "book/vocabulary.h"
#include "editor/book_text_edit.h"
#include "editor/page_look.h"
#include "support/expected_markup.h"
#include "support/test_main.h"
#include "support/window_fixture.h"
#include "surface/rich_edit_surface.h"
#include "surface/text_formats.h"
#include "window/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <cstdlib>
#include <map>
#include <memory>

// The four tests each build their own TForm1. Expected colours and names are read from
// book::palette and book::faces, so the order of those tables has to agree with the order of the
// menu items and of the paragraphs typed here.
class TestPageLook : public QObject {
    Q_OBJECT
private slots:
    void everyColourIsReadableOnThePage_data();
    void everyColourIsReadableOnThePage();
    void facesLookDifferentAndKeepTheirNames();
    void colourMenuShowsSwatches();
    void toolbarPicturesShowOnLightAndDarkToolbars();
};

void TestPageLook::everyColourIsReadableOnThePage_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
}

// Works on pixels, not on formats: it types a paragraph per colour, grabs the viewport as an
// image, and for each paragraph looks for the text colour and for the commonest other colour
// around it. That way whatever is painted behind the text counts too.
void TestPageLook::everyColourIsReadableOnThePage()
{
    QFETCH(bool, darkDesktop);
    const QPalette desktop = QApplication::palette();
    // The dark palette must be in place before the form is built, so that its widgets start out
    // with it. The light row changes nothing and runs with the palette the application already
    // has.
    if (darkDesktop) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QApplication::setPalette(dark);
    }
    auto form = std::make_unique<TForm1>();
    form->resize(736, 900);
    QVERIFY(showActive(*form));

    // One paragraph never coloured, then one per palette colour.
    const QList<QAction*> items = form->PopupMenu1->actions();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Heldenbuch WWW"));
    // The colour is chosen after the text is typed, yet it is expected on that same paragraph:
    // item 0 colours block 1, item 1 block 2. End leaves the caret behind the text with nothing
    // selected, so the next Return adds a paragraph instead of replacing or splitting one.
    for (QAction* item : items) {
        QTest::keyClick(form->RichEdit1, Qt::Key_Return);
        QTest::keyClicks(form->RichEdit1, QStringLiteral("Heldenbuch WWW"));
        item->trigger();
        QTest::keyClick(form->RichEdit1, Qt::Key_End);
    }
    // Going to the start scrolls the page to its top. The layout positions used below are document
    // coordinates and match the grabbed image only while nothing is scrolled away.
    form->RichEdit1->moveCursor(QTextCursor::Start);
    QCoreApplication::processEvents();

    const QImage page =
        form->RichEdit1->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The image is measured in device pixels and the layout in logical ones, so every layout
    // coordinate is multiplied by this before it indexes a pixel.
    const qreal ratio = page.devicePixelRatio();
    QTextDocument* document = form->RichEdit1->document();
    // Ten palette colours and the paragraph that was never coloured.
    QCOMPARE(document->blockCount(), 11);
    for (int b = 0; b < 11; ++b) {
        const QColor text = b > 0 ? textformat::qtColour(book::palette[b - 1].value)
                                  : bookwindow::automaticTextColour;
        const QRectF box =
            document->documentLayout()->blockBoundingRect(document->findBlockByNumber(b));
        // A line's position is relative to its block, hence the sum with the block's top. At a
        // ratio of 2, a block at 30 with a line at 0 of height 25 covers pixel rows 60 to 109. The
        // width stops at the end of the text, so that the empty page beside it cannot outvote a
        // backdrop.
        const QTextLine line = document->findBlockByNumber(b).layout()->lineAt(0);
        const int top = int((box.top() + line.y()) * ratio);
        const int bottom = int((box.top() + line.y() + line.height()) * ratio);
        const int right = int((box.left() + line.naturalTextWidth()) * ratio);
        std::map<QRgb, int> counts;
        int glyphPixels = 0;
        for (int y = top; y < bottom && y < page.height(); ++y)
            for (int x = int(box.left() * ratio); x < right && x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                ++counts[pixel];
                // Glyph cores in the text colour; edges blend into the page.
                const QColor c(pixel);
                // Each channel may be off by up to 40: for black text a pixel of (30, 35, 40)
                // counts, one of (41, 0, 0) does not.
                if (std::abs(c.red() - text.red()) <= 40 &&
                    std::abs(c.green() - text.green()) <= 40 &&
                    std::abs(c.blue() - text.blue()) <= 40)
                    ++glyphPixels;
            }
        QRgb around = 0;
        int most = 0;
        // The commonest colour that is not exactly the text's own is taken as the background.
        // Blended glyph edges spread over many values, so none of them is expected to outnumber
        // it.
        for (const auto& [pixel, count] : counts)
            if (count > most && pixel != text.rgb())
                around = pixel, most = count;
        const QString what = QStringLiteral("paragraph %1").arg(b);
        QVERIFY2(glyphPixels >= 20, qPrintable(what + ": the text colour is not drawn"));
        QVERIFY2(bookwindow::contrastRatio(text, QColor(around)) >= 3.0,
                 qPrintable(what +
                            QStringLiteral(": %1 on %2").arg(text.name(), QColor(around).name())));
    }

    // Display only: the markup is the book's, byte for byte.
    form->Exportieren1->trigger();
    QStringList lines{expected::plain(QStringLiteral("Heldenbuch WWW"))};
    for (const book::PaletteEntry& colour : book::palette)
        lines << expected::line("LEFT", colour.token.toLatin1().constData(), "Magic Cards",
                                QStringLiteral("Heldenbuch WWW"));
    QCOMPARE(form->Memo1()->markup(), expected::withCrLf(lines));
    // A light colour's backdrop belongs to the painting; stored as a format in the document, its
    // colour name would turn up in this HTML.
    QVERIFY(!document->toHtml().contains(bookwindow::lightTextBackdrop.name()));
    // The form goes before the desktop's palette comes back, so that no live window has to follow
    // the change.
    form.reset();
    QApplication::setPalette(desktop);
}

void TestPageLook::facesLookDifferentAndKeepTheirNames()
{
    // Needed before the first QFont below is measured, or the book's names would resolve to
    // whatever the system falls back on.
    bookwindow::installStandInFaces();
    const QString sample = QStringLiteral("Heldenbuch der Wege, Kapitel Eins");
    QList<qreal> widths;
    QList<qreal> xHeights; // as drawn: a font's own figure can be far off what it shows
    for (const book::FaceEntry& face : book::faces) {
        const QFont font(face.name.toString(), BookTextEdit::pointSize);
        if (QFontDatabase::hasFamily(face.name.toString()))
            QSKIP("the book's own fonts are installed here");
        widths << QFontMetricsF(font).horizontalAdvance(sample);
        xHeights << QFontMetricsF(font).tightBoundingRect(QStringLiteral("o")).height();
    }
    // All three pairs are compared, since two equal widths would mean that two faces cannot be
    // told apart. The same sample text is measured for each.
    QVERIFY2(widths[0] != widths[1] && widths[1] != widths[2] && widths[0] != widths[2],
             qPrintable(QStringLiteral("%1 %2 %3").arg(widths[0]).arg(widths[1]).arg(widths[2])));
    // Side by side in one book, no face looks much smaller than another.
    const auto [smallest, largest] = std::minmax_element(xHeights.cbegin(), xHeights.cend());
    // If the smallest "o" is 10 high, the largest may be 12 at most.
    QVERIFY2(
        *largest <= 1.2 * *smallest,
        qPrintable(QStringLiteral("%1 %2 %3").arg(xHeights[0]).arg(xHeights[1]).arg(xHeights[2])));

    // The document, the buttons and the markup still see the book's names.
    TForm1 form;
    QVERIFY(showActive(form));
    QTest::keyClicks(form.RichEdit1, QStringLiteral("Gotisch"));
    // The button is pressed after the text is typed, and both the surface and the export must
    // answer with the requested name rather than that of the font standing in for it.
    form.ToolButton11->trigger();
    QCOMPARE(form.surface().selFaceName(), QStringLiteral("Century Gothic"));
    form.Exportieren1->trigger();
    QCOMPARE(form.Memo1()->markup(),
             expected::withCrLf(
                 {expected::line("LEFT", "000000", "Century Gothic", QStringLiteral("Gotisch"))}));
}

void TestPageLook::colourMenuShowsSwatches()
{
    TForm1 form;
    const QList<QAction*> items = form.PopupMenu1->actions();
    QCOMPARE(items.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // Pixel (8, 8) lies in the middle of the 16 by 16 icon, clear of any frame at its edge.
        const QImage image = items[i]->icon().pixmap(16, 16).toImage();
        QCOMPARE(QColor(image.pixel(8, 8)), textformat::qtColour(book::palette[i].value));
    }
}

void TestPageLook::toolbarPicturesShowOnLightAndDarkToolbars()
{
    TForm1 form;
    for (const QColor toolbar : {QColor(0xef, 0xef, 0xef), QColor(0x20, 0x20, 0x20)}) {
        for (int i = 0; i < form.ImageList1.size(); ++i) {
            // Each picture gets a fresh square of the toolbar's colour. Where the picture is
            // transparent the square shows through unchanged and does not count as standing out.
            QImage shown(16, 16, QImage::Format_RGB32);
            shown.fill(toolbar);
            QPainter painter(&shown);
            form.ImageList1[i].paint(&painter, QRect(0, 0, 16, 16));
            painter.end();
            int standingOut = 0;
            // Each comparison adds 0 or 1, so the sum is the number of pixels, of 256, that differ
            // clearly from the toolbar; 12 are enough for a picture to pass.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    standingOut +=
                        bookwindow::contrastRatio(QColor(shown.pixel(x, y)), toolbar) >= 3.0;
            QVERIFY2(standingOut >= 12, qPrintable(QStringLiteral("picture %1 on %2: %3 pixels")
                                                       .arg(i)
                                                       .arg(toolbar.name())
                                                       .arg(standingOut)));
        }
    }
}

BUCH_TEST_MAIN(TestPageLook)

#include "tst_page_look.moc"
