#include "surface/status_notifier.h"

#include <QScopedValueRollback>

StatusNotifier::StatusNotifier(std::function<Shown()> read, std::function<void()> notify,
                               int startAnchor, int startPosition)
    : m_read(std::move(read)), m_notify(std::move(notify)), m_startAnchor(startAnchor),
      m_startPosition(startPosition)
{
}

void StatusNotifier::maybeChanged()
{
    // Reading the caret line lays out text, which reports a new size: that is no change.
    if (m_batchDepth > 0 || m_quietDepth > 0 || m_held || m_checking)
        return;
    const QScopedValueRollback checking(m_checking, true);
    const Shown now = m_read();
    const bool unchanged =
        m_shown ? now == *m_shown : now.anchor == m_startAnchor && now.position == m_startPosition;
    m_shown = now;
    if (unchanged && !m_rebuilt)
        return;
    m_rebuilt = false;
    m_notify();
}

StatusNotifier::Batch::~Batch()
{
    if (--m_notifier.m_batchDepth == 0)
        m_notifier.maybeChanged();
}

StatusNotifier::Quiet::~Quiet()
{
    if (--m_notifier.m_quietDepth > 0 || m_notifier.m_held)
        return;
    // Taking the new state as seen must not itself notify, should reading it lay out text.
    const QScopedValueRollback checking(m_notifier.m_checking, true);
    m_notifier.m_shown = m_notifier.m_read();
}
