/*
 * Gives each hook a default that does nothing, so an attachment overrides only what it needs.
 */
#include "editor/editor_attachment.h"

namespace bookwindow {

void EditorAttachment::paintBeneath(QWidget*, const QList<ShownParagraph>&) {}

void EditorAttachment::paintOver(QWidget*, const QList<ShownParagraph>&) {}

QAction* EditorAttachment::addToMenu(QMenu*, int)
{
    return nullptr;
}

} // namespace bookwindow
