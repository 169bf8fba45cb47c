// Stands for a test that hangs, to be killed as ctest kills a test at its
// timeout: it starts the program at a terminal (a tmux pane, through
// script(1)) and in pipe mode with a printer command that never ends,
// says what it started on standard output ("server <pid>", "folder
// <path>", then "ready"), and waits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "guardian.h"
#include "run_program.h"
#include "tmux_pane.h"

using namespace quorvex::testing;

int main() {
  TmuxPane pane(TmuxPane::Start::recorded);
  if (!pane.waitForText("ENTER YOUR CALLSIGN")) return 1;

  std::string folder = (std::filesystem::temp_directory_path() / "quorvex-hung-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return 1;
  guardian::watchFolder(folder);
  const std::string started = folder + "/printing";
  // Never returns: the copy's command holds the case's end until the
  // program gives up on it, and then the fatal report waits for a key.
  std::thread([started] {
    RunOptions options;
    options.environment = {{"QUORVEX_PRINTER", "|: > " + started + "; exec sleep 600"}};
    options.timeoutSeconds = 600;
    runQuorvex("W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\n", options);
  }).detach();
  if (!pane.waitUntil([&] { return std::filesystem::exists(started); })) return 1;

  std::printf("server %s\nfolder %s\nfolder %s\nready\n", pane.format("#{pid}").c_str(), pane.folder().c_str(),
              folder.c_str());
  std::fflush(stdout);
  for (;;) ::pause();
}
