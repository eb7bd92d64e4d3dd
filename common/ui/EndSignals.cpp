#include "common/ui/EndSignals.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace EndSignals
{

namespace
{

constexpr int kSignals[] = { SIGTERM, SIGHUP, SIGINT };
constexpr int kSignalCount = int(std::size(kSignals));
// The passes of the signal's close, this far apart: a close already under way
// (a window asking its question) is waited for this many passes at most.
constexpr int kPassInterval = 10; // ms
constexpr int kMostPasses = 50;

int g_sockets[2] = { -1, -1 };
bool g_installed = false;
// Each signal's action as install() found it, before any was caught, and
// whether it is caught: one found ignored (the program was started not to
// end by it, as nohup starts it) never is. Written once, before the first
// handler is installed, and only read afterwards, by the handler too.
struct sigaction g_found[kSignalCount] = {};
bool g_caught[kSignalCount] = {};
// From the first signal until the event loop has returned (the program is
// ending while it exists): the passes, and the boxes dismissed as soon as
// their own event loop runs.
QTimer *g_passes = nullptr;
int g_passesMade = 0;
bool g_inPass = false;
bool g_loopEnded = false;

// Async-signal-safe only: the signal that came gets back the action found at
// start (the system's default, for the program: the same signal again ends it
// at once, even while it waits outside its event loop for a lock or a slow
// shared folder), then one byte into the socket, errno kept. The other two
// stay caught: a session's stop sends TERM and then HUP at once, and both are
// one end.
extern "C" void onEndSignal(int signalNumber)
{
    const int saved = errno;
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signalNumber)
            ::sigaction(signalNumber, &g_found[i], nullptr);
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[1], &byte, 1);
    errno = saved;
}

// Catches each signal that was not found ignored at start.
void catchSignals()
{
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    // While the handler runs the other two wait, then run it in turn; however
    // many bytes come, the end begins once.
    sigemptyset(&action.sa_mask);
    for (const int each : kSignals)
        sigaddset(&action.sa_mask, each);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        if (g_caught[i])
            ::sigaction(kSignals[i], &action, nullptr);
}

// Keeps each signal's action as found; one found ignored is never caught.
void readFoundActions()
{
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction &found = g_found[i];
        const bool read = ::sigaction(kSignals[i], nullptr, &found) == 0;
        g_caught[i] = read && ((found.sa_flags & SA_SIGINFO) || found.sa_handler != SIG_IGN);
    }
}

// The save kept for an end that closes no window (keepUntilAbruptEnd), the
// thread that kept it, and whether the event loop runs. Made before main, so
// destroyed only after every handler of the exit has run. Only the thread
// that kept the save touches it; another one that ends the process reads no
// more than that thread's name.
std::function<void()> g_abruptSave;
std::atomic<pthread_t> g_abruptThread {};
bool g_loopRuns = false;

// A handler of the exit: runs the save kept, once, when the process ends from
// inside the event loop on the thread that kept it.
void onAbruptEnd()
{
    if (!::pthread_equal(::pthread_self(), g_abruptThread.load()) || !g_loopRuns || !g_abruptSave)
        return;
    const std::function<void()> save = std::exchange(g_abruptSave, nullptr);
    try {
        save();
    } catch (...) {
        // Nobody is left to be told; the file stays as the failure left it.
    }
}

void drain()
{
    char bytes[64];
    while (::read(g_sockets[0], bytes, sizeof bytes) > 0) { }
}

// Hides a modal window that stands open while the program ends: a box
// shown by a close handler, or a modal window whose close keeps it open.
void dismissModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    const QPointer<QWidget> guard(modal);
    modal->close();
    if (guard && guard->isVisible())
        guard->hide();
}

// Closes the open windows as their own close does, the modal ones first
// (topmost first; each one's event loop ends when this returns to it), then
// every visible window. True when no window stands any more; one whose close
// was already under way stands until that close has ended.
bool closeWindows()
{
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
        dismissModal();

    // A close may show another window (the start menu), which is closed in
    // turn; none more than a few times.
    QHash<QWidget *, int> closes;
    for (bool again = true; again;) {
        again = false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            const QPointer<QWidget> guard(window);
            if (!guard || !guard->isVisible() || closes.value(window) >= 3)
                continue;
            ++closes[window];
            guard->close();
            again = true;
            break;
        }
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.cbegin(), windows.cend(), [](const QWidget *window) { return window->isVisible(); });
}

// One pass of the signal's close; the event loop ends (status 0) once no
// window stands, or after the last pass. A pass that comes in the event loop
// of a box shown by a close of another pass only dismisses the box: that
// pass goes on once the box has closed.
void pass()
{
    if (g_loopEnded || g_inPass) {
        dismissModal();
        return;
    }
    g_inPass = true;
    const bool closed = closeWindows();
    g_inPass = false;
    if (closed || ++g_passesMade >= kMostPasses) {
        g_loopEnded = true;
        QCoreApplication::exit(0);
    }
}

void beginEnding()
{
    if (g_passes)
        return;
    g_passesMade = 0;
    g_loopEnded = false;
    // Later passes close again the windows whose close was under way, once
    // it has ended; meanwhile they dismiss the boxes it shows.
    g_passes = new QTimer(qApp);
    g_passes->setInterval(kPassInterval);
    QObject::connect(g_passes, &QTimer::timeout, qApp, pass);
    g_passes->start();
    pass();
}

} // namespace

void install()
{
    if (g_installed || !qApp)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_sockets[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        drain();
        beginEnding();
    });
    readFoundActions();
    catchSignals();
    g_installed = true;
}

int runEventLoop()
{
    g_loopRuns = true;
    const int status = QApplication::exec();
    g_loopRuns = false;
    g_abruptSave = nullptr;
    // Whichever way the loop ended, boxes are boxes again.
    delete g_passes;
    g_passes = nullptr;
    // Caught again for a later event loop of the same process (those found
    // ignored at start stay ignored): the program runs one and then ends, but
    // the tests run one after another in one process, each ended by its own
    // signal.
    if (g_installed)
        catchSignals();
    return status;
}

bool ending()
{
    return g_passes != nullptr;
}

void keepUntilAbruptEnd(std::function<void()> save)
{
    g_abruptSave = std::move(save);
    g_abruptThread = ::pthread_self();
    // The exit runs its handlers newest first, each object's destructor among
    // them from the moment it was made: a handler made now runs before any of
    // the objects that exist now is destroyed (the save's own among them).
    // One stands for each save kept; those of saves gone do nothing.
    std::atexit(onAbruptEnd);
}

void dropAbruptEnd()
{
    g_abruptSave = nullptr;
}

} // namespace EndSignals
