#pragma once

#include "book/export_view.h"
#include "window/markup_memo.h"

// The export's operations on a MarkupMemo, the widget. Lines are gathered and handed to the
// widget in one piece: appending them one by one would lay out the view thousands of times.
// Once the view has them the export keeps no copy of its own: the string the view was given
// goes to the clipboard, which shares it, and is let go.
class ExportIntoMemo : public book::ExportView {
public:
    explicit ExportIntoMemo(MarkupMemo* view) : m_view(view) {}

    void clear() override;
    void show() override;
    void addLine(const QString& text) override;
    void selectAll() override;
    void copy() override;

private:
    void flush();

    MarkupMemo* m_view;
    QString m_pending; // lines not yet handed to the widget
    QString m_shown;   // what the widget was last given, until the clipboard has it
};
