/*
 * Counts the calls made through it and throws in place of one chosen call, so that a command can
 * be broken off at any counted step. Reads count as well as writes, because both run step() before
 * they reach the inner surface; wordWrap() and switching the wrap on are left out of the count.
 */
#pragma once

#include "book/editing_surface.h"

#include <new>
#include <stdexcept>

// Passes every operation on to another surface, except the one numbered `failAt` (from 1),
// which throws instead: a failure in the middle of any command, on demand.
class FailingSurface : public book::EditingSurface {
public:
    enum class Failure { Error, OutOfMemory };

    explicit FailingSurface(book::EditingSurface& inner) : m_inner(inner) {}

    // Starts the count afresh, so the number is relative to this call. With 3, two operations
    // pass, the third throws before the inner surface is touched, and the fourth passes again
    // because the count has moved on. With 0 nothing throws, and operations() then tells how many
    // steps a command takes.
    void failAt(int operation, Failure failure)
    {
        m_failAt = operation;
        m_failure = failure;
        m_count = 0;
    }
    // Includes the operation that threw, since step() counts before it compares.
    int operations() const { return m_count; }

    int selStart() const override { return step(), m_inner.selStart(); }
    void setSelStart(int p) override { step(), m_inner.setSelStart(p); }
    void setSelLength(int n) override { step(), m_inner.setSelLength(n); }
    book::CaretPosition caretPosition() const override { return step(), m_inner.caretPosition(); }
    int lineCount() const override { return step(), m_inner.lineCount(); }
    QString lineText(int i) const override { return step(), m_inner.lineText(i); }
    bool wordWrap() const override { return m_inner.wordWrap(); }
    void setWordWrap(bool on) override
    {
        if (on) // switching back on is the way out of a failure and must not fail itself
            m_inner.setWordWrap(on);
        else
            step(), m_inner.setWordWrap(on);
    }
    QString selFaceName() const override { return step(), m_inner.selFaceName(); }
    void setSelFaceName(const QString& n) override { step(), m_inner.setSelFaceName(n); }
    book::TColor selColor() const override { return step(), m_inner.selColor(); }
    void setSelColor(book::TColor c) override { step(), m_inner.setSelColor(c); }
    book::TAlignment paraAlignment() const override { return step(), m_inner.paraAlignment(); }
    void setParaAlignment(book::TAlignment a) override { step(), m_inner.setParaAlignment(a); }
    void replaceSel(const QString& t) override { step(), m_inner.replaceSel(t); }
    book::Place place() const override { return step(), m_inner.place(); }
    void setPlace(const book::Place& p) override { step(), m_inner.setPlace(p); }

private:
    void step() const
    {
        if (++m_count != m_failAt)
            return;
        if (m_failure == Failure::OutOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("Der Editor hat den Befehl nicht ausgeführt.");
    }

    // Held by reference, so the inner surface must outlive this one.
    book::EditingSurface& m_inner;
    int m_failAt = 0;
    Failure m_failure = Failure::Error;
    // Mutable because the const reads are counted too.
    mutable int m_count = 0;
};
