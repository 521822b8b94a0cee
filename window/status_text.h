#pragma once

#include <QBasicTimer>
#include <QWidget>

class QLabel;
class QStatusBar;

// The status bar's one panel. Its text changes on nearly every keystroke; unlike a QLabel,
// a new text only repaints the panel and asks nothing of the status bar's layout, so typing
// pays for no relayout, and the repaint follows a moment later, so the keystroke's own
// frame draws only the page. A screen reader reads it as static text whose name is the
// text, told anew on every change.
class StatusText : public QWidget {
    Q_OBJECT
public:
    explicit StatusText(const QString& text, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QString m_text;
    QBasicTimer m_repaint;
};

// Shows in `bar` whether a draft of the book is `keeping` kept: the sign that none can be is
// made the first time none can, so that a window that keeps its drafts, nearly every one,
// measures and lays out no text it never shows.
void showDraftKeeping(QStatusBar* bar, QLabel*& sign, bool keeping);
