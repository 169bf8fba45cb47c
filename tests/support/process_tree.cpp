/*
 * Reads the process table from /proc and follows parent links from given processes down to what
 * they started. Both searches repeat until a pass adds nothing, since a child can be listed before
 * its parent. killProcessTrees reads the table afresh on each pass and stops what it finds,
 * killing only once the search is over; descendantsOf works on a single reading and signals
 * nothing.
 */
#include "process_tree.h"

#include <csignal>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace quorvex::testing {

namespace {

struct ProcessEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
};

std::vector<ProcessEntry> listProcesses() {
  std::vector<ProcessEntry> entries;
  DIR* proc = ::opendir("/proc");
  if (!proc) return entries;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // gone meanwhile
    // The name in parentheses may hold blanks and parentheses of its own.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    // From "42 (my) sh) S 7 42" this leaves " S 7 42": state S, parent 7, group 42.
    std::istringstream fields(line.substr(close + 1));
    char state = 0;
    ProcessEntry e;
    e.pid = static_cast<pid_t>(pid);
    if (fields >> state >> e.parent >> e.group) entries.push_back(e);
  }
  ::closedir(proc);
  return entries;
}

}  // namespace

void killProcessTrees(const std::vector<pid_t>& roots, const std::vector<pid_t>& groups) {
  const pid_t self = ::getpid();
  const auto listed = [](const std::vector<pid_t>& list, pid_t pid) {
    return std::find(list.begin(), list.end(), pid) != list.end();
  };
  std::set<pid_t> found;
  for (bool more = true; more;) {
    more = false;
    for (const ProcessEntry& p : listProcesses()) {
      // Stopping the caller itself would freeze the search halfway. Skipping those already found
      // lets a pass without new ones end the loop.
      if (p.pid == self || p.pid == 1 || found.count(p.pid)) continue;
      if (listed(roots, p.pid) || listed(groups, p.group) || found.count(p.parent)) {
        ::kill(p.pid, SIGSTOP);
        found.insert(p.pid);
        more = true;
      }
    }
  }
  // SIGKILL ends a stopped process too, so none needs to be continued first.
  for (const pid_t pid : found) ::kill(pid, SIGKILL);
}

std::vector<pid_t> descendantsOf(pid_t root) {
  const std::vector<ProcessEntry> all = listProcesses();
  std::set<pid_t> found{root};
  for (bool more = true; more;) {
    more = false;
    for (const ProcessEntry& p : all) {
      if (!found.count(p.pid) && found.count(p.parent)) {
        found.insert(p.pid);
        more = true;
      }
    }
  }
  // The root was there only so that its children would match; it is not its own descendant.
  found.erase(root);
  return {found.begin(), found.end()};
}

}  // namespace quorvex::testing
