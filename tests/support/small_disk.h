#pragma once

#include <QString>

// A real full disk, for the faults no injection shows as the system does: a small file
// system of its own mounted over a folder, then filled.
class SmallDisk {
public:
    // Mounts 64 KiB with room for `files` files (the folder counts as one) over `folder`;
    // only as the administrator on Linux, else `mounted()` is false.
    SmallDisk(const QString& folder, int files);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    // Fills the disk to its last byte; false when the filler could not be made.
    [[nodiscard]] bool fill() const;

private:
    QString m_folder;
    bool m_mounted = false;
};
