#pragma once

#include "export_view.h"

#include <QPlainTextEdit>

// The read-only view of the exported markup. Whatever is copied from it, by the export or
// by the user, reaches the clipboard with CR LF after every line, as the game expects.
class ExportTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ExportTextView(QWidget* parent = nullptr);

    // The view's whole text, CR LF after every line.
    [[nodiscard]] QString markup() const;

    // Plain text with each paragraph break written as CR LF, characters otherwise untouched.
    [[nodiscard]] static QString withCrLf(QString rawText);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

// The export's operations on an ExportTextView. Lines are gathered and handed to the
// widget in one piece: appending them one by one would lay out the view thousands of times.
// Once the view has them the export keeps no copy of its own: the string the view was given
// goes to the clipboard, which shares it, and is let go.
class MemoExportView : public book::ExportView {
public:
    explicit MemoExportView(ExportTextView* view) : m_view(view) {}

    void clear() override;
    void show() override;
    void addLine(const QString& text) override;
    void selectAll() override;
    void copy() override;

private:
    void flush();

    ExportTextView* m_view;
    QString m_pending; // lines not yet handed to the widget
    QString m_shown;   // what the widget was last given, until the clipboard has it
};
