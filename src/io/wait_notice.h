// A wait that holds the whole program (the printer's), and the notice the
// screen may give of it. Whoever shows the screen installs a callback; the
// waits run it whenever it asks to be run, so that it can say "Printing..."
// once a wait has gone on for a while.
#pragma once

#include <functional>

namespace quorvex {

// Run from within a wait. Returns the milliseconds after which it wants to
// run again, or -1 for not again during this wait.
using WaitNotice = std::function<int()>;

// Empty to forget.
void setWaitNotice(WaitNotice notice);

// For the waits: runs the notice, if one is installed, and returns how
// long the wait may sleep before it must run it again (-1: no limit).
int runWaitNotice();

}  // namespace quorvex
