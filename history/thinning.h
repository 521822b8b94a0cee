#pragma once

#include "history/fassung.h"

#include <QList>
#include <QStringList>

// How many Fassungen a book keeps: the editor's own grow sparse with age, the player's stay.
namespace history {

inline constexpr int keptEveryOneForDays = 1;
inline constexpr int keptOneADayForDays = 30;
inline constexpr qsizetype mostAutomatic = 200;
inline constexpr qint64 mostBytes = qint64(50) << 20;

// The ids of the Fassungen in `fassungen` to let go at `now`: of the automatic ones, all of
// the last day stay, then the newest of each day for thirty days, then the newest of each
// week; beyond 200 of them, or 50 MB for all, the oldest go. Named and unreadable ones
// always stay.
[[nodiscard]] QStringList thinned(const QList<Fassung>& fassungen, const QDateTime& now);

} // namespace history
