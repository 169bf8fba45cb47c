// What the terminal backend sends: the bytes of a whole dialogue beside the
// same dialogue's pipe-mode transcript, and the bytes of one typed key and
// of one scrolled line. The terminal draws into a memory file as an
// xterm-256color of 80x25; keys come from a pipe.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "console/console.h"
#include "scripted_keyboard.h"
#include "console/pc_keys.h"
#include "console/line_editor.h"
#include "terminal/terminal.h"
#include "console/transcript.h"
#include "memory_printer.h"
#include "driver/driver.h"
#include "console/heading.h"
#include "state/program_state.h"

namespace quorvex {
namespace {

class NoPrinter : public PrinterDevice {
 public:
  void write(std::string_view) override {}
  void close() override {}
};

// A terminal whose output is counted and whose keys are given up front.
class CountedTerminal {
 public:
  explicit CountedTerminal(const std::string& keys) {
    // Not a terminal, so the size comes from here.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    output_ = memfd_create("terminal-output", MFD_CLOEXEC);
    if (output_ < 0 || pipe(input_) != 0) throw std::runtime_error("cannot make the terminal's files");
    if (::write(input_[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      throw std::runtime_error("cannot queue the keys");
    }
    ::close(input_[1]);
    Terminal::Options options;
    options.inputFd = input_[0];
    options.outputFd = output_;
    options.terminalType = "xterm-256color";
    options.handleSignals = false;
    std::string whyNot;
    terminal_ = Terminal::open(options, &whyNot);
    if (!terminal_) throw std::runtime_error(whyNot);
  }
  ~CountedTerminal() {
    terminal_.reset();
    ::close(input_[0]);
    ::close(output_);
  }
  Terminal& terminal() { return *terminal_; }
  std::size_t bytes() const { return static_cast<std::size_t>(lseek(output_, 0, SEEK_END)); }

 private:
  int output_ = -1;
  int input_[2] = {-1, -1};
  std::unique_ptr<Terminal> terminal_;
};

// The dialogue as the program runs it today: the callsign, the heading and
// the next-case prompt, answered x (Try again.), F1 (Try again.), N, then D.
void dialogue(Console& console) {
  ProgramState state;
  console.clearScreen();
  console.hideKeyLabels();
  setStartUpConstants(state);
  state.callsign = console.inputText("ENTER YOUR CALLSIGN ");
  printScreenHeading(console, state.ruleLine);
  askNextCase(console);
  printScreenHeading(console, state.ruleLine);
  try {
    askNextCase(console);
  } catch (const ProgramExit&) {
  }
  console.finish();
}

const std::string typedKeys = std::string("W1AW\r") + "x" + "\x1bOP" + "N" + "D";

std::size_t transcriptBytes() {
  ScriptedKeyboard keyboard;
  keyboard.line("W1AW").key("x").key(pckey::function(1)).key("N").key("D");
  TranscriptDisplay display;
  NoPrinter printer;
  Console console(keyboard, display, printer);
  display.attach(console.screen());
  dialogue(console);
  return display.text().size();
}

void BM_DialogueBytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountedTerminal counted(typedKeys);
    NoPrinter printer;
    Console console(counted.terminal(), counted.terminal(), printer);
    dialogue(console);
    bytes = counted.bytes();
  }
  state.counters["terminal_bytes"] = static_cast<double>(bytes);
  state.counters["transcript_bytes"] = static_cast<double>(transcriptBytes());
}
BENCHMARK(BM_DialogueBytes)->Unit(benchmark::kMillisecond);

// A screen with the heading and a prompt, as the callsign is typed.
Screen promptScreen() {
  Screen screen;
  screen.setColors(0, 7);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 79; ++c) screen.put(r == 1 ? ' ' : '=');
    screen.lineEnd();
  }
  screen.setColors(7, 0);
  screen.lineEnd();
  for (char c : std::string("ENTER YOUR CALLSIGN ? ")) screen.put(static_cast<std::uint8_t>(c));
  return screen;
}

// One key typed and one erased, each drawn at once: the cost of echoing a
// key must be a few bytes, not a screen.
void BM_TypedKeyBytes(benchmark::State& state) {
  CountedTerminal counted("");
  Screen screen = promptScreen();
  counted.terminal().present(screen);
  LineEditor editor(screen);
  const std::size_t before = counted.bytes();
  std::int64_t keys = 0;
  for (auto _ : state) {
    editor.press("A");
    counted.terminal().present(screen);
    editor.press(pckey::backspace);
    counted.terminal().present(screen);
    keys += 2;
  }
  state.counters["bytes_per_key"] = static_cast<double>(counted.bytes() - before) / static_cast<double>(keys);
  state.SetItemsProcessed(keys);
}
BENCHMARK(BM_TypedKeyBytes);

// One more line at the bottom of a full text window: a scroll, not a redraw.
void BM_ScrolledLineBytes(benchmark::State& state) {
  CountedTerminal counted("");
  Screen screen;
  for (int r = 0; r < textWindowRows; ++r) {
    for (int c = 0; c < 60; ++c) screen.put(static_cast<std::uint8_t>('A' + (r + c) % 26));
    screen.lineEnd();
  }
  counted.terminal().present(screen);
  const std::size_t before = counted.bytes();
  std::int64_t lines = 0;
  for (auto _ : state) {
    for (int c = 0; c < 60; ++c) screen.put(static_cast<std::uint8_t>('a' + (lines + c) % 26));
    screen.lineEnd();
    counted.terminal().present(screen);
    ++lines;
  }
  state.counters["bytes_per_line"] = static_cast<double>(counted.bytes() - before) / static_cast<double>(lines);
  state.SetItemsProcessed(lines);
}
BENCHMARK(BM_ScrolledLineBytes);

}  // namespace
}  // namespace quorvex

BENCHMARK_MAIN();
