#include "window/notice.h"

#include "window/accessible_commands.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

namespace bookwindow {

Notice::Notice(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Notice"));
    setWordWrap(true);
    setMargin(6);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    hide();
}

void Notice::tell(const QString& text)
{
    // News not yet read stays: two drafts that could not be read are both told.
    setText(isHidden() || this->text() == text ? text : this->text() + u'\n' + text);
    show();
    // Every key and click of the application passes here, but only this window's count.
    qApp->installEventFilter(this);
    announce(this, text);
}

void Notice::close()
{
    qApp->removeEventFilter(this);
    hide();
}

void Notice::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

bool Notice::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched != this &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window()) {
        // Seen, or the player went on: either way it has been read.
        close();
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace bookwindow
