// Renders the SVG drawings into PNG files at the sizes the program uses, at build time, so
// the program itself needs no SVG support and loads its pictures in no time.
//
//   render_icons OUTPUT_DIR SIZE[,SIZE...] FILE.svg...
// writes OUTPUT_DIR/NAME.png at the first size and NAME@2x.png, NAME@3x.png at the sizes
// after it, or NAME-SIZE.png for each size when the first size is 0 (window icons).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_DIR SIZE[,SIZE...] FILE.svg...\n");
        return 2;
    }
    const QDir out(args[1]);
    QList<int> sizes;
    for (const QString& s : args[2].split(QLatin1Char(',')))
        sizes << s.toInt();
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
            QImage image(sizes[i], sizes[i], QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            const QString target = bySize   ? QStringLiteral("%1-%2.png").arg(name).arg(sizes[i])
                                   : i == 0 ? name + QStringLiteral(".png")
                                            : QStringLiteral("%1@%2x.png").arg(name).arg(i + 1);
            if (!image.save(out.filePath(target))) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(target));
                return 1;
            }
        }
    }
    return 0;
}
