#pragma once

// The end of the program by a signal: TERM, HUP and INT (a shutdown without a
// session manager, a closed terminal, Ctrl+C) end it the way closing its
// windows does. The handler only writes the signal's number into a socket
// that the event loop watches; the loop then closes the windows (closeAll).
namespace EndSignals
{

// Installs the handlers of TERM, HUP and INT, once; needs the application
// object. Returns false when they could not be installed (the signals then
// end the program as the system does).
bool install();

// True from the first signal on: a close that would ask the user something
// (nobody may be there to answer) does instead what needs no answer, and no
// box is shown.
bool ending();

// Closes the open windows as their own close does, the modal ones first
// (topmost first), then every visible window, and ends the event loop
// (status 0). Any box shown meanwhile is dismissed at once, as if closed.
void closeAll();

} // namespace EndSignals
