#pragma once

#include "book/editing_surface.h"

#include <functional>
#include <optional>

// Decides when the caret status must be read again. Whatever happened (a selection move,
// an edit, undo, a new layout width), the notification runs when what the status reads has
// changed since it last ran, and once after a rebuild even if nothing moved.
class StatusNotifier {
public:
    // What the caret status reads, and the selection it reads it at.
    struct Shown {
        int anchor = 0;
        int position = 0;
        book::CaretPosition caret;
        QString face;
        book::TAlignment alignment = book::initialAlignment;
        bool operator==(const Shown&) const = default;
    };

    // `read` tells what the status would show now, `notify` runs the notification. Until
    // the first reading, a selection still at `startAnchor`/`startPosition` counts as what
    // the status shows: reading at start would lay out the text and load its font before
    // the window is even shown.
    StatusNotifier(std::function<Shown()> read, std::function<void()> notify, int startAnchor,
                   int startPosition);

    // Something happened that may change what the status shows.
    void maybeChanged();
    // The next check notifies even if nothing changed.
    void rebuilt() { m_rebuilt = true; }
    // While held, nothing is read: the selection is not where the status would read it.
    void setHeld(bool held) { m_held = held; }

    // Collects the changes of one operation into a single check when the outermost ends.
    class Batch {
    public:
        explicit Batch(StatusNotifier& notifier) : m_notifier(notifier)
        {
            ++m_notifier.m_batchDepth;
        }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        StatusNotifier& m_notifier;
    };

    // Setting an alignment is no selection change: what it changes is taken as seen, so the
    // buttons go on showing what they showed until the caret moves.
    class Quiet {
    public:
        explicit Quiet(StatusNotifier& notifier) : m_notifier(notifier)
        {
            ++m_notifier.m_quietDepth;
        }
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        StatusNotifier& m_notifier;
    };

private:
    std::function<Shown()> m_read;
    std::function<void()> m_notify;
    int m_startAnchor;
    int m_startPosition;
    int m_batchDepth = 0;
    int m_quietDepth = 0;
    bool m_held = false;
    bool m_checking = false;
    bool m_rebuilt = false;
    std::optional<Shown> m_shown;
};
