#include "common/RecordJournal.h"

#include "common/PosixFile.h"
#include "common/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordJournal
{

namespace
{

// The journal: a mark, the record's offset (8 bytes) and length (4 bytes),
// the archive's size before the write (8 bytes), the record that stood at the
// offset, the new record, then the CRC-32 of all that went before (4 bytes);
// numbers are little-endian. The earlier form ("KJR1": offset, length, new
// record, checksum) is never completed: nothing in it tells its archive.
constexpr char kMark[4] = { 'K', 'J', 'R', '2' };
constexpr int kOffsetAt = 4;
constexpr int kLengthAt = 12;
constexpr int kSizeAt = 16;
constexpr int kHeaderSize = 24;
constexpr int kCheckSize = 4;

qint64 journalSize(int recordSize)
{
    return kHeaderSize + 2 * qint64(recordSize) + kCheckSize;
}

std::function<void(Step)> &stepHook()
{
    static std::function<void(Step)> hook;
    return hook;
}

void reached(Step step)
{
    if (stepHook())
        stepHook()(step);
}

quint32 crc32(const char *data, qint64 size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (qint64 i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putNumber(QByteArray &out, quint64 value, int size)
{
    for (int k = 0; k < size; ++k)
        out.append(char((value >> (8 * k)) & 0xFF));
}

quint64 number(const QByteArray &bytes, int at, int size)
{
    quint64 value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = (value << 8) | quint8(bytes.at(at + k));
    return value;
}

QByteArray journalBytes(qint64 offset, qint64 archiveSize, const QByteArray &old, const QByteArray &record)
{
    QByteArray out;
    out.reserve(journalSize(record.size()));
    out.append(kMark, sizeof kMark);
    putNumber(out, quint64(offset), 8);
    putNumber(out, quint64(record.size()), 4);
    putNumber(out, quint64(archiveSize), 8);
    out.append(old);
    out.append(record);
    putNumber(out, crc32(out.constData(), out.size()), 4);
    return out;
}

// Every byte of `inPlace` is the old record's or the new one's: one of them,
// or a write of the new one cut short anywhere.
bool isOldOrNew(const QByteArray &inPlace, const char *old, const char *record)
{
    for (qsizetype i = 0; i < inPlace.size(); ++i) {
        if (inPlace.at(i) != old[i] && inPlace.at(i) != record[i])
            return false;
    }
    return true;
}

using PosixFile::readAllAt;
using PosixFile::writeAllAt;

// A file system that cannot sync (or a read-only one) has nothing more to do.
bool sync(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// The folder's entry of a new journal reaches the disk with it.
void syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool removeJournal(const QString &journal)
{
    return ::unlink(QFile::encodeName(journal).constData()) == 0 || errno == ENOENT;
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Makes the journal anew and syncs it: a file left at its place (a journal
// that could not be removed) is taken away first; anything else there (a
// folder, a pipe, a symbolic link, whatever it leads to) is never opened,
// followed or removed, and makes the overwrite fail with
// FileFailure::notRegular().
FileFailure writeJournal(const QString &journal, const QByteArray &bytes)
{
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    switch (SafeFile::kindOfEntry(journal)) {
    case SafeFile::Kind::Other:
        return FileFailure::notRegular();
    case SafeFile::Kind::Regular:
        if (!removeJournal(journal))
            return FileFailure::system(errno);
        break;
    case SafeFile::Kind::Missing:
        break;
    }
    FileFailure failure;
    const int fd = SafeFile::openRegular(journal, flags, &failure, 0666);
    if (fd < 0) {
        // Something took the place meanwhile: named as above, never followed.
        if (failure.systemError() == EEXIST && SafeFile::kindOfEntry(journal) != SafeFile::Kind::Regular)
            return FileFailure::notRegular();
        return failure;
    }
    Descriptor file(fd);
    if (!writeAllAt(file.get(), bytes.constData(), bytes.size(), 0) || !sync(file.get())) {
        const FileFailure written = FileFailure::system(errno);
        removeJournal(journal);
        return written;
    }
    syncFolderOf(journal);
    return FileFailure();
}

bool writeInPlace(int fd, qint64 offset, const QByteArray &record)
{
    return writeAllAt(fd, record.constData(), record.size(), offset) && sync(fd);
}

} // namespace

QString pathFor(const QString &archivePath)
{
    return archivePath + QStringLiteral(".jnl");
}

void setStepHook(std::function<void(Step)> hook)
{
    stepHook() = std::move(hook);
}

FileFailure overwrite(int fd, const QString &archivePath, qint64 offset, const QByteArray &record)
{
    const FileLock lock(fd);
    if (!lock.held())
        return FileFailure::locked();
    // A journal that a crash left beside the archive goes first: this one
    // would take its place.
    if (const FileFailure failure = recoverLocked(fd, archivePath, int(record.size())))
        return failure;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return FileFailure::system(errno);
    // The old record, to be put back if the new one cannot be written whole.
    QByteArray old(record.size(), '\0');
    if (!readAllAt(fd, old.data(), old.size(), offset))
        return FileFailure::system(EIO);
    const QString journal = pathFor(archivePath);
    if (const FileFailure failure = writeJournal(journal, journalBytes(offset, qint64(st.st_size), old, record)))
        return failure;
    reached(Step::JournalSynced);
    if (!writeInPlace(fd, offset, record)) {
        const FileFailure written = FileFailure::system(errno);
        // Failed half way: the old record goes back. If even that fails, the
        // journal stays and the next open completes the new one.
        if (writeInPlace(fd, offset, old))
            removeJournal(journal);
        return written;
    }
    reached(Step::RecordSynced);
    // A journal that stays by now only writes the same record once more.
    removeJournal(journal);
    return FileFailure();
}

bool liesBeside(const QString &archivePath)
{
    return SafeFile::kindOfEntry(pathFor(archivePath)) == SafeFile::Kind::Regular;
}

FileFailure recover(int fd, const QString &archivePath, int recordSize)
{
    if (!liesBeside(archivePath))
        return FileFailure(); // the usual case: no journal
    const FileLock lock(fd);
    if (!lock.held())
        return FileFailure::locked();
    return recoverLocked(fd, archivePath, recordSize);
}

FileFailure recoverLocked(int fd, const QString &archivePath, int recordSize)
{
    const QString journal = pathFor(archivePath);
    if (SafeFile::kindOfEntry(journal) != SafeFile::Kind::Regular)
        return FileFailure();
    const qint64 expected = journalSize(recordSize);
    QByteArray bytes;
    if (const FileFailure failure = SafeFile::readWhole(journal, expected, bytes, false)) {
        if (failure.systemError() == ELOOP)
            return FileFailure(); // a link took the journal's place meanwhile: none of ours, left alone
        if (failure.kind() != FileFailure::Kind::TooLarge)
            return failure.systemError() == ENOENT ? FileFailure() : failure; // ENOENT: completed meanwhile
        bytes.clear(); // no journal of this archive: dropped below
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return FileFailure::system(errno);
    const bool whole = bytes.size() == expected && bytes.startsWith(QByteArray(kMark, sizeof kMark))
        && number(bytes, bytes.size() - kCheckSize, kCheckSize) == crc32(bytes.constData(), bytes.size() - kCheckSize)
        && number(bytes, kLengthAt, 4) == quint64(recordSize);
    const qint64 offset = whole ? qint64(number(bytes, kOffsetAt, 8)) : -1;
    const bool sameArchive = whole && number(bytes, kSizeAt, 8) == quint64(st.st_size) && offset >= 0
        && offset % recordSize == 0 && offset <= qint64(st.st_size) - recordSize;
    if (sameArchive) {
        const char *old = bytes.constData() + kHeaderSize;
        const char *record = old + recordSize;
        QByteArray inPlace(recordSize, '\0');
        if (!readAllAt(fd, inPlace.data(), recordSize, offset))
            return FileFailure::system(EIO);
        if (isOldOrNew(inPlace, old, record) && !writeInPlace(fd, offset, QByteArray::fromRawData(record, recordSize)))
            return FileFailure::system(errno);
    }
    // Completed, torn (the record in place was never touched) or none of this
    // archive's: either way the journal has done its work.
    removeJournal(journal);
    return FileFailure();
}

} // namespace RecordJournal
