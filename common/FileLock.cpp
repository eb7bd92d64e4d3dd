#include "common/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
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
        struct itimerspec spec = {};
        spec.it_value.tv_sec = time_t(left / 1000000000);
        spec.it_value.tv_nsec = long(left % 1000000000);
        spec.it_interval.tv_nsec = 10 * 1000 * 1000;
        if (::timer_settime(m_timer, 0, &spec, nullptr) != 0) {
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

} // namespace

FileLock::FileLock(int fd)
    : m_fd(fd)
{
    const Clock::time_point deadline = Clock::now() + waitLimit();
    if (!processMutex().try_lock_until(deadline))
        return;
    m_turn = true;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // At once when nobody holds it.
    int rc;
    do {
        rc = ::fcntl(m_fd, F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_unlock = F_OFD_SETLK;
        m_held = true;
        return;
    }
    if (!busy(errno)) {
        m_held = true; // no locks here (ENOLCK, EINVAL, ...): go on without
        return;
    }
    // In the kernel's queue, served as soon as the holder lets go, until the
    // deadline.
    const DeadlineTimer timer(deadline);
    for (;;) {
        if (Clock::now() >= deadline)
            return;
        if (::fcntl(m_fd, timer.armed() ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) {
            m_unlock = F_OFD_SETLK;
            m_held = true;
            return;
        }
        if (errno == EINTR)
            continue;
        if (!busy(errno)) {
            m_held = true;
            return;
        }
        // No timer to end a wait (the system refused one): asked again and again.
        std::this_thread::sleep_for(std::min<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(5)));
    }
}

FileLock::~FileLock()
{
    if (m_unlock != 0) {
        struct flock lock = {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(m_fd, m_unlock, &lock);
    }
    if (m_turn)
        processMutex().unlock();
}
