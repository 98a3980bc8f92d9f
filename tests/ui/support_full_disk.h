#pragma once

#include <QByteArray>
#include <QString>

// A folder on a file system with no free space: a small tmpfs mounted on it (where this user may
// mount, usually root on Linux) holding `name` with `bytes` and a filler that takes the rest.
// Elsewhere the replace-file fault seam fails every write with ENOSPC instead, and the output
// says so. Unmounted, or the seam cleared, at the end.
class FullDisk {
  public:
    FullDisk(const QString& folder, const QString& name, const QByteArray& bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }

  private:
    QString m_folder;
    bool m_mounted = false;
};
