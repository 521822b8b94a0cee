#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Answers the next question box with `button` as soon as it is shown, and records its
// text (empty while none was asked). The box runs a loop of its own, so the answer comes
// from a timer inside it.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton button) : m_button(button)
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text() + QLatin1Char('\n') + box->informativeText();
            buttons = box->standardButtons();
            m_poll.stop();
            // A button the box does not offer is a failure to see, not a crash.
            if (QAbstractButton* answer = box->button(m_button))
                answer->click();
            else
                box->reject();
        });
        m_poll.start();
    }

    QString asked;
    QMessageBox::StandardButtons buttons;

private:
    QMessageBox::StandardButton m_button;
    QTimer m_poll;
};

// Answers the next question boxes in turn, one button each, and records what each asked.
class QuestionsAnswerer : public QObject {
public:
    explicit QuestionsAnswerer(QList<QMessageBox::StandardButton> buttons)
        : m_buttons(std::move(buttons))
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || m_buttons.isEmpty() || box == m_last)
                return;
            m_last = box;
            asked << box->text() + QLatin1Char('\n') + box->informativeText();
            if (QAbstractButton* answer = box->button(m_buttons.takeFirst()))
                answer->click();
            else
                box->reject();
        });
        m_poll.start();
    }

    QStringList asked;

private:
    QList<QMessageBox::StandardButton> m_buttons;
    QMessageBox* m_last = nullptr;
    QTimer m_poll;
};
