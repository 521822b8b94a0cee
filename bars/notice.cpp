#include "bars/notice.h"

#include "bars/accessible_commands.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace bookwindow {

Notice::Notice(QWidget* parent)
    : QFrame(parent), m_text(new QLabel(this)), m_button(new QPushButton(this)),
      m_close(new QToolButton(this))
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
    // In the Tab chain while shown, as a message bar's buttons are; its access letter
    // reaches it from the book.
    m_button->setFocusPolicy(Qt::StrongFocus);
    m_button->hide();
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    m_close->setObjectName(QStringLiteral("NoticeClose"));
    m_close->setText(QStringLiteral("×"));
    m_close->setAutoRaise(true);
    m_close->setAccessibleName(QStringLiteral("Schließen"));
    m_close->setFocusPolicy(Qt::StrongFocus);
    m_close->hide();
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, [this] {
        const auto action = std::move(m_action);
        close();
        if (action)
            action();
    });
    connect(m_close, &QToolButton::clicked, this, &Notice::close);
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
    m_action = std::move(action);
    m_button->setText(caption);
    m_button->show();
    m_close->show();
    tell(text);
}

void Notice::close()
{
    qApp->removeEventFilter(this);
    m_action = nullptr;
    const bool hadKeyboard = isAncestorOf(QApplication::focusWidget());
    m_button->hide();
    m_close->hide();
    hide();
    emit closed(hadKeyboard);
}

void Notice::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Read: a click on the bar closes news that only tells; an offer waits for its answer.
    if (!asks())
        close();
}

bool Notice::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonPress) || !watched->isWidgetType())
        return QFrame::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window() || widget == this || isAncestorOf(widget))
        return QFrame::eventFilter(watched, event);
    if (!asks()) {
        // Seen, or the player went on: either way it has been read.
        close();
    } else if (type == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
               qobject_cast<QTextEdit*>(widget)) {
        // Escape in the book declines the offer; in a bar of its own it is that bar's.
        close();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace bookwindow
