#include "page_look.h"

#include "vocabulary.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTextCharFormat>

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
    const struct {
        QStringView face;
        QStringList standIns;
    } standIns[] = {
        {book::faceName(book::Face::MagicCards),
         {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L")}},
        {book::faceName(book::Face::CenturyGothic),
         {QStringLiteral("URW Gothic"), QStringLiteral("TeX Gyre Adventor")}},
        {book::faceName(book::Face::Ostrelan),
         {QStringLiteral("C059"), QStringLiteral("Century Schoolbook L")}},
    };
    // Qt turns to a substitute only when the family itself is not installed, so the real
    // font wins wherever it is; asking the font database first would cost the start-up.
    for (const auto& [face, substitutes] : standIns) {
        const QString name = face.toString();
        if (QFont::substitutes(name).isEmpty())
            QFont::insertSubstitutions(name, substitutes);
    }
}

bool needsBackdrop(const QTextCharFormat& format)
{
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return false;
    return contrastRatio(format.foreground().color(), pageColour) < 3.0;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QIcon swatch(const QColor& colour)
{
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        painter.setBrush(colour);
        painter.drawRect(QRectF(2.5, 2.5, 11, 11));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace bookwindow
