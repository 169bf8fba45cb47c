// Line-by-line mode: the dialogue at a terminal whose screen cannot be
// driven (or where the operator asks for it), as lines without any cursor
// movement. Each row goes out once it is complete, and the row being typed
// on (the prompt) goes out before every wait, so what is asked is always
// shown. The terminal echoes what the operator types, Enter included; the
// program does not repeat it. The rows are those of the pipe-mode
// transcript; a key wanted at a single-key prompt is the first character
// of a line.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/line_keyboard.h"
#include "io/pipe_backend.h"

namespace quorvex {

class LineByLineDisplay : public Display, public ScreenObserver {
 public:
  explicit LineByLineDisplay(int fd = 1);
  // Follows the screen's rows; call before anything is printed.
  void attach(Screen& screen);

  void rowLeaving(const Row& row) override;
  void screenCleared() override;
  void present(const Screen& screen) override;
  // Rings the terminal's bell; into a pipe or a file nothing is sent.
  void bell() override;
  void pause(std::chrono::milliseconds duration) override;
  void finish(const Screen& screen) override;
  // The fatal report's line goes to standard error too.
  void fatalReport(std::string_view line) override;

  // The operator has ended a line: the terminal shows it where the screen
  // now has its print position, and has moved on to a new line.
  void lineTyped();

 private:
  void sendRowFrom(const Row& row, int column);
  void send();

  int fd_;
  bool outputIsTerminal_;
  const Screen* screen_ = nullptr;
  // Rows 1.. shownRows_ of the text window are on the terminal with their
  // line ends (one typed on may be blank on the screen); of the next row
  // the first shownColumns_ columns (a prompt) are.
  int shownRows_ = 0;
  int shownColumns_ = 0;
  std::string pending_;
};

class LineByLineKeyboard : public LineKeyboard {
 public:
  explicit LineByLineKeyboard(LineByLineDisplay& display, int fd = 0) : display_(display), fd_(fd), lines_(fd) {}

  std::optional<std::string> readLine(Screen& screen) override;
  std::optional<std::string> pollKey() override;
  // Lines typed ahead are dropped, also those the terminal still holds.
  void discardTypedKeys() override;

 protected:
  std::optional<std::string> nextRawLine() override;

 private:
  // Whether the line being taken was typed before the program asked for
  // it: the terminal echoed it then, so the screen's row goes out whole.
  bool typedAhead();

  LineByLineDisplay& display_;
  int fd_;
  LineSource lines_;
};

}  // namespace quorvex
