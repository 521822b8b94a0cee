#pragma once

#include "editor/page_look.h"

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace bookwindow {

// What attaches itself to the editor to show more than the text: it paints beneath or over
// the paragraphs a repaint draws, and adds items to the top of the context menu. The editor
// knows attachments only by this face, and an attachment reaches the book through the
// document and the gate it was given, so neither needs the other's header.
class EditorAttachment {
public:
    virtual ~EditorAttachment() = default;

    // Paints on `page` before (beneath) or after (over) the text of `shown`.
    virtual void paintBeneath(QWidget* page, const QList<ShownParagraph>& shown);
    virtual void paintOver(QWidget* page, const QList<ShownParagraph>& shown);
    // Adds items about the document's `position` to the top of `menu`; returns the one the
    // keyboard lights first, if any.
    virtual QAction* addToMenu(QMenu* menu, int position);

protected:
    EditorAttachment() = default;
    EditorAttachment(const EditorAttachment&) = default;
    EditorAttachment& operator=(const EditorAttachment&) = default;
};

} // namespace bookwindow
