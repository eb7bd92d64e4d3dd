#pragma once

#include <atomic>
#include <chrono>

// An advisory write lock on a whole open file, held for the lifetime of the
// object, between the program's own threads as well as other processes.
//
// The lock belongs to the open file (an open file description lock), not to
// the process: closing another descriptor of the same file elsewhere in the
// program never lets it go, and two opens of one file in the program exclude
// each other like two workstations. It conflicts with the classic process
// locks that other programs (or an earlier build) take on the file.
//
// The threads of the process first take turns on one mutex of the process;
// then the lock is waited for in the kernel's queue, behind a gate that keeps
// the turns: a waiter holds the gate until it has the lock, so a holder that
// lets the lock go and wants it again at once waits behind it, and nobody who
// waits loses every turn to others that take the lock again and again. Neither
// wait lasts past waitLimit() from the start (a few seconds): a timer of the
// waiting thread interrupts the wait at the deadline, so a workstation
// stopped in the middle of a write, or a share that stopped answering, never
// holds the program for longer. The gate only orders the waits: when it
// cannot be had within the limit (its holder may be a waiter stopped in the
// middle of its wait), the lock itself is asked for once more, and only a
// lock held by another refuses. held() is false when another thread or
// process kept its lock for the whole wait; the caller then writes nothing.
// A file system without locks still lets the caller go on (held() is true):
// the lock is a courtesy between the program's own writers, never a condition
// of a write.
class FileLock
{
public:
    explicit FileLock(int fd);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // False when the lock was not had within the wait limit.
    bool held() const { return m_held; }

    // The longest wait, from the start, for both the turn and the lock.
    static std::chrono::milliseconds waitLimit() { return std::chrono::milliseconds(waitMs().load()); }
    // A seam for the tests, which need not wait seconds for a refusal.
    static void setWaitLimit(std::chrono::milliseconds limit) { waitMs().store(int(limit.count())); }
    static constexpr std::chrono::milliseconds kDefaultWaitLimit { 3000 };
    // The byte of the gate, far beyond any archive; the lock covers the bytes
    // before it.
    static constexpr long long kGateOffset = 1LL << 62;

private:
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
