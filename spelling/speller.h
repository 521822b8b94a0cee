#pragma once

#include <QString>
#include <QStringList>

namespace spelling {

// What the checker asks of a dictionary. A word is one of `checkedWords`.
class Speller {
public:
    virtual ~Speller() = default;
    [[nodiscard]] virtual bool knows(const QString& word) = 0;
    // Spellings the user may have meant, the likeliest first.
    [[nodiscard]] virtual QStringList suggestions(const QString& word) = 0;
};

} // namespace spelling
