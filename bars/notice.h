#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace bookwindow {

// A bar of news above the views, which moves them down rather than covering the text it
// tells of; a screen reader is told it at once. News that only tells goes with the next key
// or click in its own window. News that asks for a decision offers one thing to do, a button
// with an access letter, and stays while the player types on, until that button, the bar's
// close button or Escape answers it; its buttons are in the keyboard's reach by Tab and
// their letters, and Alt with the letter presses the button without typing into the book.
class Notice : public QFrame {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);

    // News that only tells.
    void tell(const QString& text);
    // News that asks: offers `action` under `caption`, and replaces what was offered before.
    void tell(const QString& text, const QString& caption, std::function<void()> action);

    [[nodiscard]] QString text() const;
    // The offer's button, hidden without one.
    [[nodiscard]] QPushButton* actionButton() const { return m_button; }
    // The bar's close button: it answers an offer by declining it.
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }
    // Whether the bar waits for an answer.
    [[nodiscard]] bool asks() const { return m_action != nullptr; }

signals:
    // The bar was closed, its news read or its offer answered; `hadKeyboard` when one of its
    // buttons had the keyboard, which is then to go back where the player was.
    void closed(bool hadKeyboard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close();

    QLabel* m_text;
    QPushButton* m_button;
    QToolButton* m_close;
    std::function<void()> m_action;
};

} // namespace bookwindow
