#include "common/ui/EndSignals.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace EndSignals
{

namespace
{

int g_sockets[2] = { -1, -1 };
bool g_installed = false;
bool g_ending = false;

// Async-signal-safe only: one byte into the socket, errno kept.
extern "C" void onEndSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[1], &byte, 1);
    errno = saved;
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

} // namespace

bool install()
{
    if (g_installed)
        return true;
    if (!qApp)
        return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_sockets[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        drain();
        if (g_ending) {
            // Another signal while the windows close: end now.
            QCoreApplication::exit(0);
            return;
        }
        closeAll();
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : { SIGTERM, SIGHUP, SIGINT })
        ::sigaction(signalNumber, &action, nullptr);
    g_installed = true;
    return true;
}

bool ending()
{
    return g_ending;
}

void closeAll()
{
    g_ending = true;
    // A box that a close handler shows would wait for an answer: it is
    // dismissed as soon as its own event loop runs.
    auto *dismisser = new QTimer(qApp);
    dismisser->setInterval(10);
    QObject::connect(dismisser, &QTimer::timeout, qApp, dismissModal);
    dismisser->start();
    // Once the event loop has ended, boxes are boxes again.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, dismisser, [dismisser] {
        g_ending = false;
        dismisser->stop();
        dismisser->deleteLater();
    });

    // The modal windows, topmost first; each one's event loop ends when this
    // returns to it.
    for (int i = 0; i < 100 && QApplication::activeModalWidget(); ++i)
        dismissModal();

    // Every visible window, as its close does. A close may show another
    // window (the start menu), which is closed in turn; none more than a few
    // times.
    QHash<QWidget *, int> closes;
    for (bool again = true; again;) {
        again = false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            const QPointer<QWidget> guard(window);
            if (!guard || !guard->isVisible() || guard->windowType() == Qt::Desktop || closes.value(window) >= 3)
                continue;
            ++closes[window];
            guard->close();
            again = true;
            break;
        }
    }
    QCoreApplication::exit(0);
}

} // namespace EndSignals
