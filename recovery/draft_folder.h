#pragma once

#include "userfiles/whole_file.h"

#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace recovery {

// Where one editor keeps its draft, with the lock that marks the draft as kept by a running
// editor: while the lock is held no other editor takes the draft, and a lock whose editor
// has ended (crashed, killed, the computer switched off) no longer holds.
class DraftPlace {
public:
    DraftPlace(QString draft, std::unique_ptr<QLockFile> lock);
    ~DraftPlace();
    DraftPlace(const DraftPlace&) = delete;
    DraftPlace& operator=(const DraftPlace&) = delete;

    [[nodiscard]] const QString& path() const { return m_path; }
    // Removes the draft, then gives the place up.
    void remove();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// The folder of drafts: the user's application data, readable by the user alone.
class DraftFolder {
public:
    explicit DraftFolder(QString path);

    [[nodiscard]] const QString& path() const { return m_path; }

    // A new place for a draft, its lock held; null, with `error` set, when the folder cannot
    // be made or written.
    [[nodiscard]] std::unique_ptr<DraftPlace> newPlace(userfiles::WriteFault* error) const;
    // The drafts that no running editor keeps, oldest first, each now held by the caller.
    [[nodiscard]] std::vector<std::unique_ptr<DraftPlace>> claimOrphans() const;
    // Moves a draft that cannot be read out of the way, where it is kept but not read again;
    // the path it has now, or empty when it could not be moved.
    [[nodiscard]] QString setAside(DraftPlace& place) const;

private:
    QString m_path;
};

} // namespace recovery
