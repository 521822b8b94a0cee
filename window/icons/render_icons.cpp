// Renders the SVG drawings at the sizes the program uses, at build time, so the program
// itself needs no SVG support and shows its pictures without decoding any.
//
//   render_icons OUTPUT_DIR SIZE[,SIZE...] FILE.svg...
// writes OUTPUT_DIR/NAME.pixels at the first size and NAME@2x.pixels, NAME@3x.pixels at the
// sizes after it: the pixels as they are, premultiplied RGBA, a byte each, row after row, as
// the program reads them straight out of its resources;
//   render_icons OUTPUT_DIR 0,SIZE[,SIZE...] FILE.svg
// writes NAME-SIZE.png and NAME-SIZE.pixels for each size (the window icon: the desktop
// takes the PNG files, the program the pixels);
//   render_icons OUTPUT.ico SIZE[,SIZE...] FILE.svg
// writes a Windows icon holding the drawing at every size.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>

namespace {

QImage render(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The drawing on a pale rim one pixel (at 1x) wide: a toolbar picture then stands out from a
// dark toolbar as well as from a light one, where the rim disappears.
QImage withRim(const QImage& drawing, int size)
{
    const int radius = std::max(1, size / 16);
    const QImage source = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage rim(source.size(), QImage::Format_ARGB32);
    rim.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            int alpha = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height())
                        alpha = std::max(alpha, qAlpha(source.pixel(sx, sy)));
                }
            rim.setPixel(x, y, qRgba(0xF4, 0xF4, 0xF4, alpha * 220 / 255));
        }
    QPainter painter(&rim);
    painter.drawImage(0, 0, source);
    painter.end();
    return rim;
}

// The pixels in the byte order that is the same on every machine, the order the program
// takes them in.
bool writePixels(const QString& path, const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(pixels.constScanLine(y));
        const qint64 length = qint64(pixels.width()) * 4;
        if (file.write(row, length) != length)
            return false;
    }
    return true;
}

void putLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

// An ICO file whose images are PNG streams, as Windows reads them since Vista.
bool writeIco(const QString& path, QSvgRenderer& renderer, const QList<int>& sizes)
{
    QList<QByteArray> pngs;
    for (const int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!render(renderer, size).save(&buffer, "PNG"))
            return false;
        pngs << png;
    }
    QByteArray ico;
    putLittleEndian(ico, 0, 2); // reserved
    putLittleEndian(ico, 1, 2); // type: icon
    putLittleEndian(ico, quint32(sizes.size()), 2);
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        putLittleEndian(ico, sizes[i] >= 256 ? 0 : quint32(sizes[i]), 1); // 0 means 256
        putLittleEndian(ico, sizes[i] >= 256 ? 0 : quint32(sizes[i]), 1);
        putLittleEndian(ico, 0, 1);  // no palette
        putLittleEndian(ico, 0, 1);  // reserved
        putLittleEndian(ico, 1, 2);  // colour planes
        putLittleEndian(ico, 32, 2); // bits per pixel
        putLittleEndian(ico, quint32(pngs[i].size()), 4);
        putLittleEndian(ico, offset, 4);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        ico += png;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_DIR SIZE[,SIZE...] FILE.svg...\n");
        return 2;
    }
    QList<int> sizes;
    for (const QString& s : args[2].split(QLatin1Char(',')))
        sizes << s.toInt();
    if (args[1].endsWith(QLatin1String(".ico"))) {
        QSvgRenderer renderer(args[3]);
        if (!renderer.isValid() || !writeIco(args[1], renderer, sizes)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(args[1]));
            return 1;
        }
        return 0;
    }
    const QDir out(args[1]);
    const bool bySize = sizes.first() == 0;
    if (bySize)
        sizes.removeFirst();
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    for (const QString& file : args.mid(3)) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "render_icons: cannot read %s\n", qPrintable(file));
            return 1;
        }
        const QString name = QFileInfo(file).completeBaseName();
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QImage image =
                bySize ? render(renderer, sizes[i]) : withRim(render(renderer, sizes[i]), sizes[i]);
            const QString stem = bySize   ? QStringLiteral("%1-%2").arg(name).arg(sizes[i])
                                 : i == 0 ? name
                                          : QStringLiteral("%1@%2x").arg(name).arg(i + 1);
            const QString pixels = stem + QStringLiteral(".pixels");
            const QString png = stem + QStringLiteral(".png");
            if (!writePixels(out.filePath(pixels), image)) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(pixels));
                return 1;
            }
            if (bySize && !image.save(out.filePath(png))) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(png));
                return 1;
            }
        }
    }
    return 0;
}
