#pragma once

// Another process that holds an advisory write lock on a whole file until it
// is released: a workstation stopped in the middle of a write, or a share
// that stopped answering. The lock is the program's own kind (an open file
// lock) or the classic process lock that other programs take; or only the
// gate of the program's lock, as a waiter stopped in its wait keeps it.

#include "common/FileLock.h"
#include "common/RecordJournal.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{

class LockHolder
{
public:
    enum class Kind { OpenFile, Classic, Gate };

    explicit LockHolder(const QString &path, Kind kind = Kind::OpenFile)
    {
        const QByteArray native = QFile::encodeName(path);
        int ready[2], go[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(go) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            // The child: only calls that are safe after a fork.
            ::close(ready[0]);
            ::close(go[1]);
            const int fd = ::open(native.constData(), O_RDWR);
            struct flock lock = {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (kind == Kind::Gate) {
                lock.l_start = off_t(FileLock::kGateOffset);
                lock.l_len = 1;
            }
            const int command = kind == Kind::OpenFile ? F_OFD_SETLK : F_SETLK;
            const char answer = fd >= 0 && ::fcntl(fd, command, &lock) == 0 ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            char c;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) { } // until the parent lets go (end of file)
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        if (m_pid < 0) {
            ::close(ready[0]);
            ::close(go[1]);
            return;
        }
        m_go = go[1];
        char answer = '0';
        while (::read(ready[0], &answer, 1) < 0 && errno == EINTR) { }
        ::close(ready[0]);
        m_holding = answer == '1';
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool holding() const { return m_holding; }

    // The lock is given back and the process ends.
    void release()
    {
        if (m_go >= 0) {
            ::close(m_go);
            m_go = -1;
        }
        if (m_pid > 0) {
            int status;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
            m_pid = -1;
        }
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    int m_go = -1;
    bool m_holding = false;
};

// Another workstation in the middle of an overwrite of the archive at `path`:
// a journal beside the archive and the lock held, so that opening the archive
// meets the lock as well. While it lives the program waits for a lock 300 ms
// at most; the journal stays behind it.
class BusyArchive
{
public:
    explicit BusyArchive(const QString &path)
    {
        QFile journal(RecordJournal::pathFor(path));
        if (!journal.open(QIODevice::WriteOnly) || journal.write("journal") != 7)
            return;
        journal.close();
        FileLock::setWaitLimit(std::chrono::milliseconds(300));
        m_holder = std::make_unique<LockHolder>(path);
    }
    ~BusyArchive() { FileLock::setWaitLimit(FileLock::kDefaultWaitLimit); }
    BusyArchive(const BusyArchive &) = delete;
    BusyArchive &operator=(const BusyArchive &) = delete;

    bool holding() const { return m_holder && m_holder->holding(); }

private:
    std::unique_ptr<LockHolder> m_holder;
};

} // namespace TestSupport
