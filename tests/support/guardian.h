// What a test starts that could outlive it: the program's process group,
// a server, a tmux server and its folder. ctest ends a test that runs past
// its timeout with SIGKILL, which no destructor sees, and kills only the
// processes that are still the test's descendants; a tmux server, for one,
// never is. So a guardian process, started on first use and no child of
// the test's by then, is told what to end; when the test process ends,
// however it ends, the guardian ends what is still on its list.
//
// Entries go once the test has ended them itself. Each call is one line to
// the guardian; threads may call freely.
#pragma once

#include <sys/types.h>

#include <string>

namespace quorvex::testing::guardian {

// The process group and everything its members started.
void watchGroup(pid_t group);
void forgetGroup(pid_t group);

// A process outside the test's tree (a server that went into the
// background) and everything it started.
void watchTree(pid_t pid);
void forgetTree(pid_t pid);

// A tmux server by its socket: killed, and its socket removed.
void watchTmuxServer(const std::string& socket);
void forgetTmuxServer(const std::string& socket);

// A folder removed with all it holds.
void watchFolder(const std::string& path);
void forgetFolder(const std::string& path);

}  // namespace quorvex::testing::guardian
