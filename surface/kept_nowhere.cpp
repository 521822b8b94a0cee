#include "surface/kept_nowhere.h"

#include <QTextDocument>

void markKeptNowhere(QTextDocument& document)
{
    // Setting the flag only when it is clear forgets the step at which it was cleared; set
    // while it is already set, it would keep that step.
    document.setModified(false);
    document.setModified(true);
}
