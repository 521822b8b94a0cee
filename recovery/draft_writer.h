#pragma once

#include "recovery/draft_file.h"
#include "recovery/draft_folder.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace recovery {

// Writes one editor's draft, on a thread of its own: a disk that is slow or full never holds
// up the keys. Each draft replaces the last whole (written beside it, flushed to the disk,
// then renamed over it), so a power cut in the middle leaves the last one as it was.
class DraftWriter : public QObject {
    Q_OBJECT
public:
    // Writes into `place`, or into a new place in `folder` once there is something to keep.
    DraftWriter(DraftFolder folder, std::unique_ptr<DraftPlace> place);
    ~DraftWriter() override;

    // The book's markup lines, the caret and the book's file; an empty book keeps no draft.
    void write(const QStringList& lines, int caret, const BookFileOfDraft& file);
    // The book was closed as the player wanted: no draft is kept.
    Q_INVOKABLE void remove();

signals:
    // After each write: what failed, if anything.
    void written(const userfiles::WriteFault& fault);

private:
    DraftFolder m_folder;
    std::unique_ptr<DraftPlace> m_place;
};

} // namespace recovery
