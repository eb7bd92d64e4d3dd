#pragma once

// The few steps on an open file descriptor that the archive and its journal
// share: whole reads and writes at an offset, retried after signals, and an
// advisory lock.

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace PosixFile
{

// Writes all of `size` bytes at `offset`; false on a failure.
inline bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Reads up to `size` bytes at `offset`; returns how many arrived (fewer at the
// end of the file or on a failure).
inline qint64 readUpTo(int fd, char *data, qint64 size, qint64 offset)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

// All of `size` bytes at `offset`, or false (a failure, or a file too short).
inline bool readAllAt(int fd, char *data, qint64 size, qint64 offset)
{
    return readUpTo(fd, data, size, offset) == size;
}

} // namespace PosixFile

// An advisory write lock on a whole open file, held for the lifetime of the
// object, between the program's own threads as well as other processes.
//
// fcntl locks belong to a process, so the threads take turns on one mutex of
// the process first; then the file lock is tried again and again. Neither
// wait lasts past waitLimit() from the start (a few seconds): a workstation
// stopped in the middle of a write, or a share that stopped answering, never
// holds the program for longer. held() is false when another thread or
// process kept its lock for the whole wait; the caller then writes nothing.
// A file system without locks still lets the caller go on (held() is true):
// the lock is a courtesy between the program's own writers, never a condition
// of a write.
class FileLock
{
public:
    explicit FileLock(int fd)
        : m_fd(fd)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + waitLimit();
        if (!processMutex().try_lock_until(deadline))
            return;
        m_turn = true;
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        for (;;) {
            if (::fcntl(m_fd, F_SETLK, &lock) == 0) {
                m_locked = m_held = true;
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EACCES && errno != EAGAIN) {
                m_held = true; // no locks here (ENOLCK, EINVAL, ...): go on without
                return;
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return;
            std::this_thread::sleep_for(std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(20)));
        }
    }
    ~FileLock()
    {
        if (m_locked) {
            struct flock lock = {};
            lock.l_type = F_UNLCK;
            lock.l_whence = SEEK_SET;
            ::fcntl(m_fd, F_SETLK, &lock);
        }
        if (m_turn)
            processMutex().unlock();
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // False when the lock was not had within the wait limit.
    bool held() const { return m_held; }

    // The longest wait, from the start, for both the turn and the lock.
    static std::chrono::milliseconds waitLimit() { return std::chrono::milliseconds(waitMs().load()); }
    // A seam for the tests, which need not wait seconds for a refusal.
    static void setWaitLimit(std::chrono::milliseconds limit) { waitMs().store(int(limit.count())); }
    static constexpr std::chrono::milliseconds kDefaultWaitLimit { 3000 };

private:
    static std::timed_mutex &processMutex()
    {
        static std::timed_mutex mutex;
        return mutex;
    }
    static std::atomic<int> &waitMs()
    {
        static std::atomic<int> ms { int(kDefaultWaitLimit.count()) };
        return ms;
    }

    int m_fd;
    bool m_turn = false; // this thread's turn in the process
    bool m_locked = false; // the file lock is ours
    bool m_held = false;
};
