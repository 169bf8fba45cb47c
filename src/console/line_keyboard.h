// A keyboard fed with whole lines: pipe mode reads them from standard input,
// tests script them. A line read for input is echoed onto the screen as the
// console shows typed text; a key wanted at a single-key prompt is the first
// character of the next line (an empty line is the Enter key).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace quorvex {

// A raw typed line (UTF-8) as the line editor would have let it in: a
// trailing carriage return removed, each character as typedCharacter
// makes it (control characters other than the tab dropped, '?' where the
// PC set has none), a byte that is not UTF-8 as '?', at most 255 kept.
std::string cleanTypedLine(std::string_view utf8);

class LineKeyboard : public Keyboard {
 public:
  std::optional<std::string> readLine(Screen& screen) override;
  std::optional<std::string> pollKey() override;
  void waitForKey() override {}
  void discardTypedKeys() override {}

 protected:
  // The next raw line, or nullopt at the end of the input.
  virtual std::optional<std::string> nextRawLine() = 0;
};

}  // namespace quorvex
