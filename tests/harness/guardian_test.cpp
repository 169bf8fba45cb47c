// A test that is killed, as ctest kills one at its timeout, leaves nothing
// behind: not the program, not script(1), not a tmux server, not a printer
// command in a process group of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process_tree.h"

extern char** environ;

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

// The process's name and state, or "" once it has gone (a zombie has gone).
std::string nameOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) return "";
  if (line[close + 2] == 'Z') return "";
  return line.substr(open + 1, close - open - 1);
}

TEST(Guardian, WhatAKilledTestStartedDoesNotOutliveIt) {
  int link[2];
  ASSERT_EQ(::pipe2(link, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, link[1], 1);
  char* argv[] = {const_cast<char*>(QUORVEX_HUNG_TEST), nullptr};
  pid_t test = -1;
  ASSERT_EQ(::posix_spawn(&test, QUORVEX_HUNG_TEST, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(link[1]);

  // Far longer than the hung test takes to start it all.
  std::string said;
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (said.find("ready\n") == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{link[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char c;
    if (::read(link[0], &c, 1) != 1) break;
    said += c;
  }
  ::close(link[0]);
  ASSERT_NE(said.find("ready\n"), std::string::npos) << said;

  // What it started: its own descendants and its tmux server's.
  std::set<pid_t> started;
  std::vector<std::string> folders;
  std::istringstream lines(said);
  for (std::string what, value; lines >> what && what != "ready";) {
    lines >> value;
    if (what == "folder") folders.push_back(value);
    if (what != "server") continue;
    const pid_t server = std::stoi(value);
    started.insert(server);
    for (const pid_t pid : descendantsOf(server)) started.insert(pid);
  }
  for (const pid_t pid : descendantsOf(test)) started.insert(pid);
  std::multiset<std::string> names;
  for (const pid_t pid : started) names.insert(nameOf(pid));
  std::string listed;
  for (const std::string& name : names) listed += name + " ";
  // The scenario has them all: else the rest proves nothing.
  EXPECT_EQ(names.count("quorvex"), 2u) << listed;
  EXPECT_EQ(names.count("script"), 1u) << listed;
  EXPECT_GE(names.count("tmux: server"), 1u) << listed;
  EXPECT_EQ(names.count("sleep"), 1u) << listed;  // the printer command, in a group of its own
  EXPECT_EQ(folders.size(), 2u);

  // Killed alone, as if ctest's kill missed all else.
  ASSERT_EQ(::kill(test, SIGKILL), 0);
  ASSERT_EQ(::waitpid(test, nullptr, 0), test);
  const auto left = [&] {
    std::string alive;
    for (const pid_t pid : started) {
      const std::string name = nameOf(pid);
      if (!name.empty()) alive += std::to_string(pid) + " " + name + "\n";
    }
    for (const std::string& folder : folders) {
      if (std::filesystem::exists(folder)) alive += folder + "\n";
    }
    return alive;
  };
  const auto gone = std::chrono::steady_clock::now() + 60s;
  while (!left().empty() && std::chrono::steady_clock::now() < gone) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(left(), "");
}

}  // namespace
}  // namespace quorvex::testing
