#pragma once

#include <QTextEdit>

// The editor view: a QTextEdit that holds nothing a book cannot say.
class BookTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit BookTextEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
