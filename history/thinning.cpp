/*
 * Chooses the ids to let go and touches no file. One pass from newest to oldest sorts the
 * automatic Fassungen by age into kept and gone; then the oldest kept ones go until number and
 * bytes fit.
 */
#include "history/thinning.h"

#include <QSet>

#include <algorithm>

namespace history {

QStringList thinned(const QList<Fassung>& fassungen, const QDateTime& now)
{
    QList<const Fassung*> automatic;
    qint64 bytes = 0;
    for (const Fassung& fassung : fassungen) {
        // Named and unreadable ones count toward the bytes though they never go, so large named
        // ones can push automatic ones out.
        bytes += fassung.size;
        if (fassung.isAutomatic() && !fassung.unreadable)
            automatic.append(&fassung);
    }
    std::sort(automatic.begin(), automatic.end(),
              [](const Fassung* a, const Fassung* b) { return a->time > b->time; });

    // Newest first: the first met of each day, or week, is the one that stays.
    const QDate today = now.toLocalTime().date();
    QSet<qint64> days;
    QSet<qint64> weeks;
    QList<const Fassung*> kept;
    QStringList gone;
    for (const Fassung* fassung : std::as_const(automatic)) {
        bool keep = true;
        if (fassung->time.secsTo(now) >= qint64(keptEveryOneForDays) * 24 * 3600) {
            const QDate day = fassung->time.toLocalTime().date();
            if (day.daysTo(today) <= keptOneADayForDays) {
                keep = !days.contains(day.toJulianDay());
                days.insert(day.toJulianDay());
            } else {
                // The week is known by its Monday: a Wednesday is day 3, so 1 - 3 = -2 days leads
                // there. A week across New Year thus stays one.
                const qint64 monday = day.addDays(1 - day.dayOfWeek()).toJulianDay();
                keep = !weeks.contains(monday);
                weeks.insert(monday);
            }
        }
        if (keep) {
            kept.append(fassung);
        } else {
            gone.append(fassung->id);
            bytes -= fassung->size;
        }
    }
    // The newest always stays: it is what the book was at its last save.
    while (kept.size() > 1 && (kept.size() > mostAutomatic || bytes > mostBytes)) {
        bytes -= kept.constLast()->size;
        gone.append(kept.takeLast()->id);
    }
    return gone;
}

} // namespace history
