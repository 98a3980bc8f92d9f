#include "support_full_disk.h"

#include <QDebug>
#include <QFile>

#include <cerrno>

#include "replace_file.h"

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace {

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Writes until the file system refuses: then not one more byte fits.
void fill(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    while (f.write(block) > 0) {
    }
    const QByteArray byte(1, 'x');
    while (f.write(byte) > 0) {
    }
}

}  // namespace

FullDisk::FullDisk(const QString& folder, const QString& name, const QByteArray& bytes)
    : m_folder(folder) {
#ifdef __linux__
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                        "size=64k,nr_inodes=64") == 0;
#endif
    write_file(folder + '/' + name, bytes);
    if (m_mounted) {
        fill(folder + QStringLiteral("/filler"));
        qInfo("full disk: a 64 KiB tmpfs filled to the last byte");
    } else {
        ct::set_replace_fault(
            [](ct::ReplaceStep step) { return step == ct::ReplaceStep::Write ? ENOSPC : 0; });
        qInfo("full disk: no tmpfs may be mounted here, so the fault seam alone fails the write");
    }
}

FullDisk::~FullDisk() {
#ifdef __linux__
    if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
    ct::set_replace_fault(nullptr);
}
