#include "window/notice.h"

#include "window/accessible_commands.h"

#include <QApplication>
#include <QEvent>

namespace bookwindow {

Notice::Notice(QWidget* views) : QLabel(views)
{
    setObjectName(QStringLiteral("Notice"));
    setWordWrap(true);
    setMargin(6);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    views->installEventFilter(this);
    hide();
}

void Notice::tell(const QString& text)
{
    setText(text);
    fit();
    raise();
    show();
    qApp->installEventFilter(this);
    announce(this, text);
}

void Notice::fit()
{
    const int width = parentWidget()->width();
    setGeometry(0, 0, width, heightForWidth(width));
}

bool Notice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        fit();
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
        // Seen, or the player went on: either way it has been read.
        qApp->removeEventFilter(this);
        hide();
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace bookwindow
