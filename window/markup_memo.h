#pragma once

#include <QPlainTextEdit>

// The read-only view of the exported markup. Whatever is copied from it, by the export or
// by the user, reaches the clipboard with CR LF after every line, as the game expects.
class MarkupMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MarkupMemo(QWidget* parent = nullptr);

    // The view's whole text, CR LF after every line.
    [[nodiscard]] QString markup() const;

    // Plain text with each paragraph break written as CR LF, characters otherwise untouched.
    [[nodiscard]] static QString withCrLf(QString rawText);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
