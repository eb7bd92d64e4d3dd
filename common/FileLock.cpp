#include "common/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

std::timed_mutex &processMutex()
{
    static std::timed_mutex mutex;
    return mutex;
}

// The signal that ends a wait at its deadline. Its handler does nothing and
// is installed without SA_RESTART, so the waiting fcntl returns EINTR.
int wakeSignal()
{
    return SIGRTMIN + 5;
}

void onWake(int) { }

bool wakeInstalled()
{
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = onWake;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        return ::sigaction(wakeSignal(), &action, nullptr) == 0;
    }();
    return installed;
}

// A timer of the calling thread that sends it wakeSignal() at the deadline and
// every few milliseconds after it, so that a signal that came just before the
// thread began to wait cannot leave it waiting.
class DeadlineTimer
{
public:
    explicit DeadlineTimer(Clock::time_point deadline)
    {
        if (!wakeInstalled())
            return;
        struct sigevent event = {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wakeSignal();
#ifdef sigev_notify_thread_id
        event.sigev_notify_thread_id = ::gettid();
#else
        event._sigev_un._tid = ::gettid();
#endif
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, wakeSignal());
        ::pthread_sigmask(SIG_UNBLOCK, &wake, &m_mask);
        const long long left = std::max<long long>(
            1, std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count());
        struct itimerspec when = {};
        when.it_value.tv_sec = time_t(left / 1000000000);
        when.it_value.tv_nsec = long(left % 1000000000);
        when.it_interval.tv_nsec = 10 * 1000 * 1000;
        if (::timer_settime(m_timer, 0, &when, nullptr) != 0) {
            ::timer_delete(m_timer);
            ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
            return;
        }
        m_armed = true;
    }
    ~DeadlineTimer()
    {
        if (!m_armed)
            return;
        ::timer_delete(m_timer);
        // A signal already sent was taken while it was unblocked.
        ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }
    DeadlineTimer(const DeadlineTimer &) = delete;
    DeadlineTimer &operator=(const DeadlineTimer &) = delete;

    bool armed() const
    {
        return m_armed;
    }

private:
    timer_t m_timer {};
    sigset_t m_mask {};
    bool m_armed = false;
};

bool busy(int error)
{
    return error == EACCES || error == EAGAIN;
}

// The lock of the archive covers its bytes (every offset below kGateAt); the
// gate, one byte far beyond any archive, is the queue to it. A waiter holds
// the gate while it waits for the lock and lets it go once it has the lock, so
// the holder that lets the lock go and comes back at once waits at the gate
// behind it: the lock passes to the one that waited, never back to the one
// that held it. Both conflict with a lock of the whole file (another program,
// an earlier build).
constexpr off_t kGateAt = off_t(FileLock::kGateOffset);

struct flock range(short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

enum class Taken { Yes, Busy, NoLocks, Interrupted };

// Asks for `lock` on `fd` once, waiting in the kernel's queue with `wait`
// (until a signal ends the wait).
Taken ask(int fd, struct flock lock, bool wait)
{
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
        return Taken::Yes;
    if (errno == EINTR)
        return Taken::Interrupted;
    return busy(errno) ? Taken::Busy : Taken::NoLocks; // no locks here: ENOLCK, EINVAL, ...
}

// Takes `lock` on `fd`, waiting in the kernel's queue until the deadline (the
// timer's signal ends the wait), or asking again and again where no timer
// could be had.
Taken take(int fd, struct flock lock, Clock::time_point deadline, std::optional<DeadlineTimer> &timer)
{
    for (bool first = true;; first = false) {
        if (!first && Clock::now() >= deadline)
            return Taken::Busy;
        const Taken taken = ask(fd, lock, !first && timer && timer->armed());
        if (taken == Taken::Interrupted)
            continue;
        if (taken != Taken::Busy)
            return taken;
        if (!timer)
            timer.emplace(deadline);
        if (!timer->armed()) // the system refused a timer
            std::this_thread::sleep_for(
                std::min<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(5)));
    }
}

void release(int fd, off_t start, off_t length)
{
    struct flock lock = range(F_UNLCK, start, length);
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

} // namespace

FileLock::FileLock(int fd)
    : m_fd(fd)
{
    const Clock::time_point deadline = Clock::now() + waitLimit();
    if (!processMutex().try_lock_until(deadline))
        return;
    m_turn = true;
    // A wait, when there is one, in the kernel's queue until the deadline.
    std::optional<DeadlineTimer> timer; // made by the first wait
    Taken taken = take(m_fd, range(F_WRLCK, kGateAt, 1), deadline, timer);
    if (taken == Taken::Yes) {
        taken = take(m_fd, range(F_WRLCK, 0, kGateAt), deadline, timer);
        release(m_fd, kGateAt, 1);
    } else if (taken == Taken::Busy) {
        // The gate only orders the waits and never refuses by itself: its
        // holder may be a waiter stopped in its wait (a workstation suspended)
        // while nobody holds the archive. The archive's own lock decides,
        // asked once more without waiting. The timer goes first: past the
        // deadline it signals this thread every 10 ms, and an answer that
        // takes longer (a shared folder over the network) would be cut short
        // at every try, so the loop below could go on for ever; without the
        // timer the last asking runs to its answer.
        timer.reset();
        do
            taken = ask(m_fd, range(F_WRLCK, 0, kGateAt), false);
        while (taken == Taken::Interrupted);
    }
    // Without locks (NoLocks) the caller goes on: the lock is a courtesy.
    m_locked = taken == Taken::Yes;
    m_held = taken != Taken::Busy;
}

FileLock::~FileLock()
{
    if (m_locked)
        release(m_fd, 0, kGateAt);
    if (m_turn)
        processMutex().unlock();
}
