#include "window/application_setup.h"

#include "book/vocabulary.h"
#include "userfiles/program.h"
#include "window/german.h"
#include "window/icons.h"

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bookwindow {
namespace {

class BookStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Keyboard users reach the menu bar with a lone Alt, as on the desktop the program
        // comes from, whatever the desktop style's habit.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        // The toolbar's margins, so that 22-pixel buttons make a 28-pixel bar in any style.
        const int metricOfStyle = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_ToolBarFrameWidth)
            return std::min(metricOfStyle, 2);
        if (metric == PM_ToolBarItemMargin)
            return std::min(metricOfStyle, 1);
        return metricOfStyle;
    }

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // The toolbar and the menu bar each make a "»" button in their constructors, shown
        // only when the window is too narrow; reading its picture at once would load every
        // image plugin while the window starts.
        if (picture != SP_ToolBarHorizontalExtensionButton &&
            picture != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(picture, option, widget);
        // Asked without the option and the widget, which may be gone by then; the
        // direction is the one thing the style reads of them, and it is the application's.
        return iconWhenShown([style = QPointer<const BookStyle>(this), picture] {
            return style ? style->QProxyStyle::standardIcon(picture, nullptr, nullptr) : QIcon();
        });
    }
};

} // namespace

QFont windowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    // The window's own lines are drawn glyph by glyph, as the desktop the program comes from
    // draws its menus: no kerning and no ligatures, and no shaping engine set up for the font
    // while the window starts. A script that needs shaping to be read still gets it; the
    // book's page sets its own font and is shaped.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void prepareApplication(QApplication& application)
{
#if defined(__GLIBC__)
    // An export, a paste or a copy of a long book goes through strings of megabytes. Left to
    // itself, glibc hands such blocks back to the system when they are freed, and the next
    // export faults every page in again (more than a thousand for the long book, which on a
    // virtual machine costs more than the export's own work); kept in the heap, they are
    // used again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    installGermanTranslations(application);
    QApplication::setStyle(new BookStyle);
    // A text view lays out its empty document in the application's font while it is being
    // made, before it takes its own: with the desktop's font that would be one more font
    // read at start for nothing.
    const QFont menus = QApplication::font("QMenu");
    const QFont messages = QApplication::font("QMessageBox");
    QApplication::setFont(windowFont());
    QApplication::setFont(menus, "QMenu");
    QApplication::setFont(messages, "QMessageBox");
}

QStringList gameWords()
{
    // The book's faces and colours, the program's name, and the names the help text gives.
    QStringList words = programName.toString().split(u' ');
    for (const book::FaceEntry& face : book::faces)
        words += face.name.toString().split(u' ');
    for (const book::PaletteEntry& colour : book::palette)
        words << colour.caption.toString();
    words << QStringLiteral("Baumeld") << QStringLiteral("Haskerl");
    return words;
}

} // namespace bookwindow
