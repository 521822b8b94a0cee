#include "book/caret_status.h"

namespace book {

QString statusText(CaretPosition caret)
{
    return QStringLiteral("Zeile: %1, Spalte: %2").arg(caret.line + 1).arg(caret.column + 1);
}

CaretStatus caretStatus(const EditingSurface& surface)
{
    return CaretStatus{
        statusText(surface.caretPosition()),
        classifyFace(surface.selFaceName()),
        surface.paraAlignment(),
    };
}

} // namespace book
