#include "window/status_text.h"

#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimerEvent>

namespace {

// As much room as a label would leave around its text.
constexpr int margin = 2;

// How long a new text may wait to be drawn: long enough that the keystroke which changed it
// has its frame to itself, too short for an eye to see the line lag.
constexpr int repaintDelayMs = 50;

} // namespace

StatusText::StatusText(const QString& text, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(text);
}

void StatusText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text); // and the reader is told at once
    if (!m_repaint.isActive())
        m_repaint.start(repaintDelayMs, this);
}

void StatusText::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_repaint.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_repaint.stop();
    update();
}

QSize StatusText::sizeHint() const
{
    // As wide as the status bar leaves it: the panel stretches to the bar's end.
    return {0, fontMetrics().height() + 2 * margin};
}

QSize StatusText::minimumSizeHint() const
{
    return sizeHint();
}

void StatusText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, rect().adjusted(margin, 0, -margin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(),
                          isEnabled(), m_text, QPalette::WindowText);
}

void showDraftKeeping(QStatusBar* bar, QLabel*& sign, bool keeping)
{
    if (!sign && !keeping) {
        sign = new QLabel(QStringLiteral("Kein Entwurf gesichert"), bar);
        sign->setObjectName(QStringLiteral("DraftSign"));
        sign->setToolTip(QStringLiteral("Das Buch kann gerade nicht für eine Wiederherstellung "
                                        "gesichert werden; bis dahin schützt nur ein Export "
                                        "vor Verlust."));
        sign->setAccessibleDescription(sign->toolTip());
        bar->addPermanentWidget(sign);
    }
    if (sign)
        sign->setVisible(!keeping);
}
