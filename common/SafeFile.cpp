/*
 * Opens, reads, writes and copies files, refusing anything that is not a plain file. kindOf and
 * kindOfEntry give a path's kind with and without following symbolic links. openRegular checks the
 * path with stat, opens it without blocking and checks the descriptor again; openForReading and
 * readWhole build on it. writeWhole and copyWhole go through SafeFileWriter: they open it, feed it
 * bytes, then commit, or cancel when the copy fails. Every step reports a FileFailure, which is
 * empty on success.
 */
#include "common/SafeFile.h"

#include "common/SafeFileWriter.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile
{

Kind kindOf(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
    // The entry counts as Missing only when lstat cannot find it either; any other stat error
    // counts as Other.
    if (errno == ENOENT && ::lstat(native.constData(), &st) != 0)
        return Kind::Missing;
    return Kind::Other; // a broken link, or a path the system will not look at
}

Kind kindOfEntry(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

int openRegular(const QString &path, int flags, FileFailure *failure, int createMode)
{
    const auto fail = [failure](FileFailure why) {
        if (failure)
            *failure = why;
        return -1;
    };
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(FileFailure::notRegular());
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        return fail(FileFailure::system(errno));
    }
    // Non-blocking, so that whatever took the file's place since the stat
    // cannot hold the open; the descriptor is checked once more below.
    const int fd = ::open(native.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, createMode);
    if (fd < 0)
        return fail(FileFailure::system(errno));
    // Whatever the open reached is checked through the descriptor itself, so an entry swapped in
    // after the stat is closed and refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(fd);
        return fail(S_ISREG(st.st_mode) ? FileFailure::system(error) : FileFailure::notRegular());
    }
    // Blocking mode is turned back on for the reads and writes that follow.
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    if (failure)
        *failure = FileFailure();
    return fd;
}

FileFailure openForReading(QFile &file, const QString &path)
{
    FileFailure failure;
    const int fd = openRegular(path, O_RDONLY, &failure);
    if (fd < 0)
        return failure;
    file.setFileName(path);
    // Once opened, the QFile owns the descriptor and closes it; if the open fails, the descriptor
    // is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileFailure::system(EIO);
    }
    return FileFailure();
}

FileFailure readWhole(const QString &path, qint64 maxBytes, QByteArray &out, bool followLinks)
{
    out.clear();
    FileFailure failure;
    const int fd = openRegular(path, followLinks ? O_RDONLY : O_RDONLY | O_NOFOLLOW, &failure);
    if (fd < 0)
        return failure;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        failure = FileFailure::system(errno);
    } else if (st.st_size > maxBytes) {
        failure = FileFailure::tooLarge();
    } else {
        // The size may still change under us: read what is there, one byte
        // past the limit at most, never more.
        QByteArray bytes;
        bytes.resize(qsizetype(st.st_size));
        qsizetype have = 0;
        for (;;) {
            if (have == bytes.size()) {
                if (bytes.size() > maxBytes) {
                    failure = FileFailure::tooLarge();
                    break;
                }
                // The buffer grows until one byte past the limit. For example, with a 100-byte
                // file and maxBytes 1000, a full buffer grows to min(1001, max(4096, 200)) = 1001.
                // If all 1001 bytes arrive, the check above reports tooLarge.
                bytes.resize(qMin<qint64>(maxBytes + 1, qMax<qint64>(4096, bytes.size() * 2)));
            }
            const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                failure = FileFailure::system(errno);
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        // On a failure, out stays empty, since it was cleared at the start.
        if (!failure) {
            bytes.truncate(have);
            out = bytes;
        }
    }
    ::close(fd);
    return failure;
}

FileFailure writeWhole(const QString &path, const QByteArray &bytes)
{
    SafeFileWriter writer(path);
    if (!writer.open())
        return writer.failure();
    writer.write(bytes);
    // Failures of the write or the commit are kept by the writer and read back through failure().
    writer.commit();
    return writer.failure();
}

FileFailure copyDevice(QIODevice &source, QIODevice &target)
{
    const auto targetFailure = [&target]() {
        // The writer's own failure is preferred when there is one; any other short write becomes
        // EIO.
        if (auto *writer = qobject_cast<SafeFileWriter *>(&target); writer && writer->failure())
            return writer->failure();
        return FileFailure::system(EIO);
    };
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0)
            return FileFailure::system(EIO);
        if (n == 0)
            break;
        // A short write by the target counts as a failure and ends the copy.
        if (target.write(block.constData(), n) != n)
            return targetFailure();
    }
    return FileFailure();
}

FileFailure copyWhole(const QString &sourcePath, const QString &targetPath)
{
    QFile source;
    if (const FileFailure failure = openForReading(source, sourcePath))
        return failure;
    SafeFileWriter target(targetPath);
    if (!target.open())
        return target.failure();
    if (const FileFailure failure = copyDevice(source, target)) {
        // After a failed copy the writer is cancelled instead of committed.
        target.cancel();
        return failure;
    }
    target.commit();
    return target.failure();
}

} // namespace SafeFile
