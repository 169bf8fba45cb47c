// The processes a test started and everything they started in turn, found
// in /proc and ended together.
#pragma once

#include <sys/types.h>

#include <vector>

namespace quorvex::testing {

// Ends with SIGKILL the processes `roots`, every member of the process
// groups `groups`, and all their descendants. Each is stopped as soon as
// it is found, so that none escapes by forking, or by being handed to init
// when its parent dies, between two looks at the process table.
void killProcessTrees(const std::vector<pid_t>& roots, const std::vector<pid_t>& groups);

// The processes `root` started, and those they started, as they stand now.
std::vector<pid_t> descendantsOf(pid_t root);

}  // namespace quorvex::testing
