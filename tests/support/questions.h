#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

// Answers the next file dialog with `path`, as a player types a name into it.
class FileDialogAnswerer : public QObject {
public:
    explicit FileDialogAnswerer(const QString& path)
    {
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            asked = true;
            filters = dialog->nameFilters();
            proposed = dialog->selectedFiles().value(0);
            if (path.isEmpty()) {
                m_poll.stop();
                dialog->reject();
                return;
            }
            dialog->setDirectory(QFileInfo(path).absolutePath());
            // Typed into the name field, as a player does: selectFile() leaves the field alone
            // while it has the keyboard, which it gets at a moment of its own.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setText(QFileInfo(path).fileName());
            // The dialog reads its folder meanwhile, and may choose the file it proposed
            // once it has read it: answered only while the name typed is the one chosen,
            // else a question to replace that file would stand in the way.
            if (QFileInfo(dialog->selectedFiles().value(0)).completeBaseName() !=
                QFileInfo(name->text()).completeBaseName())
                return;
            m_poll.stop();
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        });
        m_poll.start();
    }
    bool asked = false;
    QStringList filters;
    QString proposed; // the file the dialog offered first

private:
    QTimer m_poll;
};
