#pragma once

#include <QString>

namespace book {

// Where the export writes its markup: a read-only view whose whole text is copied to the
// clipboard as plain text.
class ExportView {
public:
    virtual ~ExportView() = default;
    virtual void clear() = 0;
    virtual void show() = 0;
    // Appends `text` and a CR LF.
    virtual void addLine(const QString& text) = 0;
    virtual void selectAll() = 0;
    // Copies the selected text to the clipboard; when the view is empty, the clipboard is
    // emptied with it.
    virtual void copy() = 0;
};

} // namespace book
