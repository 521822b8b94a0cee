#pragma once

#include <QEvent>
#include <QObject>

namespace bookwindow {

// The window shows no hints: the buttons keep theirs as stored text only.
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

} // namespace bookwindow
