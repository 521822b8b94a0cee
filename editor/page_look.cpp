#include "editor/page_look.h"

#include "book/vocabulary.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextLayout>

#include <cmath>

namespace bookwindow {

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

void installStandInFaces()
{
    // From Debian's fonts-urw-base35: a geometric sans like Century Gothic's, a book serif
    // for Ostrelan, and for Magic Cards a heavy display serif unlike either. The script Z003
    // would look the part but shows far smaller than the other two at the same size, which
    // makes a mixed book look uneven; all three here have nearly the same x-height.
    // DejaVu stays the last resort.
    // The first stand-in is also the file a build for a system without them carries.
    const struct {
        QStringView face;
        QStringList standIns;
        QStringView file;
    } standIns[] = {
        {book::faceName(book::Face::MagicCards),
         {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L")},
         u"URWBookman-Light.otf"},
        {book::faceName(book::Face::CenturyGothic),
         {QStringLiteral("URW Gothic"), QStringLiteral("TeX Gyre Adventor")},
         u"URWGothic-Book.otf"},
        {book::faceName(book::Face::Ostrelan),
         {QStringLiteral("C059"), QStringLiteral("Century Schoolbook L")},
         u"C059-Roman.otf"},
    };
    // Qt turns to a substitute only when the family itself is not installed, so the real
    // font wins wherever it is; asking the font database first would cost the start-up.
    for (const auto& [face, substitutes, file] : standIns) {
        const QString name = face.toString();
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
    // Windows has no such package: the program carries the stand-ins in a folder beside it
    // and adds each to its own fonts where neither the book's face nor the stand-in is
    // installed. Elsewhere there is no such folder, and nothing is asked of the fonts.
    const QDir carried(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (!carried.exists())
        return;
    for (const auto& [face, substitutes, file] : standIns) {
        if (!QFontDatabase::hasFamily(face.toString()) &&
            !QFontDatabase::hasFamily(substitutes.first()))
            QFontDatabase::addApplicationFont(carried.filePath(file.toString()));
    }
}

bool needsBackdrop(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return false;
    return contrastRatio(format.foreground().color(), pageColour) < 3.0;
}

QList<ShownParagraph> shownParagraphs(const QTextEdit& edit, const QRect& rect)
{
    QList<ShownParagraph> shown;
    const QPointF offset(-edit.horizontalScrollBar()->value(), -edit.verticalScrollBar()->value());
    QAbstractTextDocumentLayout* layout = edit.document()->documentLayout();
    for (QTextBlock block = edit.cursorForPosition(rect.topLeft()).block(); block.isValid();
         block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block).translated(offset);
        if (box.top() > rect.bottom())
            break;
        if (block.layout() && box.bottom() >= rect.top())
            shown.append({block, box.topLeft()});
    }
    return shown;
}

void paintBackdrops(QWidget* page, const QList<ShownParagraph>& shown)
{
    // Begun only for something to draw: most repaints have no light text.
    QPainter painter;
    for (const auto& [block, topLeft] : shown) {
        const QTextLayout* lines = block.layout();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!needsBackdrop(fragment.charFormat()))
                continue;
            const int from = fragment.position() - block.position();
            const int to = from + fragment.length();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const int start = std::max(from, line.textStart());
                const int end = std::min(to, line.textStart() + line.textLength());
                if (start >= end)
                    continue;
                const qreal x1 = line.cursorToX(start);
                const qreal x2 = line.cursorToX(end);
                // A little wider than the run: slanted and script glyphs reach past it.
                const qreal overhang = line.height() / 4;
                if (!painter.isActive())
                    painter.begin(page);
                painter.fillRect(QRectF(topLeft.x() + std::min(x1, x2) - overhang,
                                        topLeft.y() + line.y(), std::abs(x2 - x1) + 2 * overhang,
                                        line.height()),
                                 lightTextBackdrop);
            }
        }
    }
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace bookwindow
