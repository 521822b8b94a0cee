/*
 * Shows a bar of text with an optional button and hides it again on the next key or mouse press in
 * the same window. Telling news installs a filter on the application, and closing removes it and
 * drops the stored action.
 */
#include "window/notice.h"

#include "window/accessible_commands.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace bookwindow {

Notice::Notice(QWidget* parent)
    : QFrame(parent), m_text(new QLabel(this)), m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("Notice"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    row->addWidget(m_text, 1);
    m_button->setObjectName(QStringLiteral("NoticeAction"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Taken out before closing, which clears the member; running it last lets the action tell
        // news of its own without that being closed at once.
        const auto action = std::move(m_action);
        close();
        if (action)
            action();
    });
    hide();
}

QString Notice::text() const
{
    return m_text->text();
}

void Notice::tell(const QString& text)
{
    // News not yet read stays: two drafts that could not be read are both told.
    m_text->setText(isHidden() || m_text->text() == text ? text : m_text->text() + u'\n' + text);
    show();
    // Every key and click of the application passes here, but only this window's count.
    qApp->installEventFilter(this);
    announce(this, text);
}

void Notice::tell(const QString& text, const QString& caption, std::function<void()> action)
{
    // The offer is set up first, as the plain overload leaves it alone and shows the bar.
    m_action = std::move(action);
    m_button->setText(caption);
    m_button->show();
    tell(text);
}

void Notice::close()
{
    qApp->removeEventFilter(this);
    m_action = nullptr;
    m_button->hide();
    hide();
}

void Notice::mousePressEvent(QMouseEvent* event)
{
    // Accepted so that the press does not go on to the parent widget.
    event->accept();
    close();
}

bool Notice::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Presses on the button are left out, since closing here would hide it and clear the action
    // before its click arrives. The bar handles its own presses.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched != this &&
        watched != m_button && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        // Seen, or the player went on: either way it has been read.
        close();
    }
    // The event is not consumed, so the key or click that closes the bar still does its usual
    // work.
    return QFrame::eventFilter(watched, event);
}

} // namespace bookwindow
