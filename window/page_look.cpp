#include "window/page_look.h"

#include "book/vocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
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

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// A square of one colour, drawn when a menu first shows it, at the scale it is shown at.
class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(const QColor& colour) : m_colour(colour) {}

    QIconEngine* clone() const override { return new SwatchEngine(m_colour); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        const qreal unit = rect.width() / 16.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QColor(0x55, 0x55, 0x55), unit));
        painter->setBrush(m_colour);
        painter->drawRect(
            QRectF(rect.left() + 2.5 * unit, rect.top() + 2.5 * unit, 11 * unit, 11 * unit));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size * scale), mode, state);
        painter.end();
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

private:
    QColor m_colour;
};

} // namespace

QIcon swatch(const QColor& colour)
{
    return QIcon(new SwatchEngine(colour));
}

} // namespace bookwindow
