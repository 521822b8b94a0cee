#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace bookwindow {

// A bar of news above the views, which moves them down rather than covering the text it
// tells of: it takes no key, a screen reader is told it at once, and it goes with the next
// key or click in its own window. A click on the bar itself only closes it. News may offer
// one thing to do, a button with an access letter, so that Alt and the letter reach it.
class Notice : public QFrame {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);

    void tell(const QString& text);
    // Tells `text` and offers `action` under `caption`; replaces what was offered before.
    void tell(const QString& text, const QString& caption, std::function<void()> action);

    [[nodiscard]] QString text() const;
    // The offer's button, hidden without one.
    [[nodiscard]] QPushButton* actionButton() const { return m_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close();

    QLabel* m_text;
    QPushButton* m_button;
    std::function<void()> m_action;
};

} // namespace bookwindow
