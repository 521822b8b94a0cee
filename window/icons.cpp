/*
 * Wraps custom icon engines in QIcon objects, which own them, so that making an icon costs little
 * and pixels are produced when Qt asks an engine for them. One engine picks among raw RGBA
 * drawings in the resources and keeps those it has loaded, one paints a coloured square, and one
 * calls a stored function and forwards requests to the icon it returns. In the first two, a plain
 * pixmap request is a scaled one at scale 1.0.
 */
#include "window/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace bookwindow {

namespace {

// A picture drawn at several sizes, each loaded when it is first shown: the smallest drawing
// at or above the pixels asked for (at 1.5x the 2x drawing shrunk, not the 1x one enlarged),
// else the largest.
class PictureEngine : public QIconEngine {
public:
    // `pixels` is the side of the square drawing; a file of any other size is not loaded.
    struct Drawing {
        int pixels;
        QString file;
    };
    // `largest`: the largest logical size the picture is shown at.
    PictureEngine(QList<Drawing> drawings, int largest)
        : m_drawings(std::move(drawings)), m_largest(largest), m_loaded(m_drawings.size())
    {
    }

    // The copy starts with no loaded pixmaps and fills its own as it is shown.
    QIconEngine* clone() const override { return new PictureEngine(m_drawings, m_largest); }

    // Caps the logical size, so a picture limited to 16 stays 16 in a larger slot instead of being
    // enlarged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(m_largest, m_largest));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Drawing& drawing : m_drawings)
            sizes << QSize(drawing.pixels, drawing.pixels);
        return sizes;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is logical and `scale` turns it into device pixels. With drawings of 16, 32 and 48, a
    // size of 16 at 1.5 wants 24 pixels and gets the 32 drawing shrunk; 64 wanted pixels fall back
    // to the 48 one enlarged.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const QSize pixels = size * scale;
        const int wanted = std::max(pixels.width(), pixels.height());
        qsizetype chosen = m_drawings.size() - 1;
        for (qsizetype i = 0; i < m_drawings.size(); ++i) {
            if (m_drawings[i].pixels >= wanted) {
                chosen = i;
                break;
            }
        }
        // A reference into the list, so that loading fills the slot for later calls; a null pixmap
        // marks a slot not yet filled.
        QPixmap& loaded = m_loaded[chosen];
        if (loaded.isNull())
            loaded = storedPixels(m_drawings[chosen]);
        QPixmap result = loaded.size() == pixels
                             ? loaded
                             : loaded.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The style derives the disabled look from `result`, so the kept drawing stays in its
        // normal colours.
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        // Without the ratio, Qt would take 32 pixels made for a 16 unit icon at 2x as 32 units
        // wide. The kept drawing stays at ratio 1.
        result.setDevicePixelRatio(scale);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

private:
    // The drawing's pixels, taken where the program's resources hold them: nothing to decode.
    static QPixmap storedPixels(const Drawing& drawing)
    {
        const QResource stored(drawing.file);
        const int side = drawing.pixels;
        const qint64 rowBytes = qint64(side) * 4;
        // The bytes are used as they lie, so they must be uncompressed and exactly side × side × 4
        // long, 1024 for a side of 16. Otherwise the result is a null pixmap.
        if (!stored.isValid() || stored.compressionAlgorithm() != QResource::NoCompression ||
            stored.size() != rowBytes * side)
            return {};
        return QPixmap::fromImage(QImage(stored.data(), side, side, qsizetype(rowBytes),
                                         QImage::Format_RGBA8888_Premultiplied));
    }

    // Must stay declared before `m_loaded`, whose initialiser takes its size from this list; the
    // order of the drawings matters because the first one large enough is chosen.
    QList<Drawing> m_drawings; // smallest first
    int m_largest;
    QList<QPixmap> m_loaded;
};

// A square of one colour, drawn when a menu first shows it, at the scale it is shown at.
class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(const QColor& colour) : m_colour(colour) {}

    QIconEngine* clone() const override { return new SwatchEngine(m_colour); }

    // The layout is a 16 unit grid. At a width of 16 the outline runs from 2.5 to 13.5 and its one
    // unit pen covers 2 to 14, leaving a margin of 2; at 32 everything doubles.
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
        // Painted in device pixels while the ratio is still 1, so the rectangle below is scaled
        // too; the ratio is set once the painter has ended.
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

// An icon made only when it is first needed.
class IconWhenShown : public QIconEngine {
public:
    explicit IconWhenShown(std::function<QIcon()> make) : m_make(std::move(make)) {}

    // The copy gets only the function, so it calls it again for itself when it is first needed.
    QIconEngine* clone() const override { return new IconWhenShown(m_make); }
    // Answered without calling the function, so that merely testing the icon does not create it.
    bool isNull() override { return false; }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Passes the scale on, so the inner icon can choose a drawing for the real pixels.
        return icon().pixmap(size, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    // Calls the function at most once per engine after it has returned an icon. The optional,
    // rather than a test for a null icon, records this, so even a null icon is kept and not asked
    // for again.
    const QIcon& icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon toolbarPicture(std::u16string_view name)
{
    const QString base = QStringLiteral(":/icons/%1").arg(QStringView(name.data(), name.size()));
    // Listed smallest first, as the engine's search requires. The limit of 16 is logical: the
    // larger two serve higher screen scales.
    return QIcon(new PictureEngine({{16, base + QStringLiteral(".pixels")},
                                    {32, base + QStringLiteral("@2x.pixels")},
                                    {48, base + QStringLiteral("@3x.pixels")}},
                                   16));
}

QIcon programIcon()
{
    QList<PictureEngine::Drawing> drawings;
    for (const int size : {16, 32, 48})
        drawings.append({size, QStringLiteral(":/icons/window-%1.pixels").arg(size)});
    // With a limit of 48, each drawing can also be shown at its own size at scale 1.
    return QIcon(new PictureEngine(drawings, 48));
}

QIcon swatch(const QColor& colour)
{
    return QIcon(new SwatchEngine(colour));
}

QIcon iconWhenShown(std::function<QIcon()> make)
{
    return QIcon(new IconWhenShown(std::move(make)));
}

} // namespace bookwindow
