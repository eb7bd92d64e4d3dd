#pragma once

#include <functional>

// The end of the program by a signal: TERM, HUP and INT (a shutdown without a
// session manager, a closed terminal, Ctrl+C) end it the way closing its
// windows does. The handler only writes the signal's number into a socket
// that the event loop watches; the loop then closes the windows as their own
// close does, the modal ones first (topmost first), then every visible
// window, and ends the event loop (status 0). Any box shown meanwhile is
// dismissed at once, as if closed. A close that was already under way (a
// window asking its question) ends first; the window is then closed again,
// as the signal closes it.
//
// A signal that the program was started to ignore (HUP under nohup, INT in a
// script's background job) is left ignored: it is never caught, not even
// when the signals are caught again after the event loop.
//
// Two different signals are one end (a session's stop sends TERM and then
// HUP at once): each signal gets back, when it comes, the action it had when
// install() was called (the system's default, for the program), so the same
// signal given again (TERM twice, Ctrl+C twice) ends the program at once,
// wherever the first one's close stands (a wait for a lock included). They
// are caught again once the event loop has returned.
namespace EndSignals
{

// Installs the handlers of TERM, HUP and INT, once (none for a signal found
// ignored); needs the application object. Where they cannot be installed, the
// signals end the program as the system does.
void install();

// Runs the application's event loop and returns its status. Once it has
// returned, the program is no longer ending and the signals are caught again
// (those found ignored stay ignored).
int runEventLoop();

// True from the first signal until the event loop has returned: a close that
// would ask the user something (nobody may be there to answer) does instead
// what needs no answer, and no box is shown.
bool ending();

// While the event loop runs, `save` is run once should the process be ended
// from inside it without its windows being closed (see above): on the GUI
// thread, as the exit's handlers run, before any object made before this call
// is destroyed. It must need no display (nothing drawn, nothing asked); what
// it throws is dropped. One save at a time: a later call replaces it. It is
// dropped by dropAbruptEnd(), and once the event loop has returned: the
// ordinary end never runs it, nor does an exit from another thread (the GUI
// thread would still be changing what it saves).
void keepUntilAbruptEnd(std::function<void()> save);
void dropAbruptEnd();

} // namespace EndSignals
