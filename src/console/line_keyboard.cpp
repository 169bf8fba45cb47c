/*
 * Turns raw lines from nextRawLine() into typed input: both readers pass them through
 * cleanTypedLine(), and only readLine() echoes the result.
 */
#include "console/line_keyboard.h"

#include <algorithm>

#include "console/cp437.h"

namespace quorvex {

std::string cleanTypedLine(std::string_view utf8) {
  if (!utf8.empty() && utf8.back() == '\r') utf8.remove_suffix(1);
  std::string line;
  for (const std::optional<char32_t>& c : decodeUtf8(utf8)) {
    // Counts the bytes kept, so dropped control characters do not use up the limit.
    if (line.size() >= maxInputLine) break;
    if (!c) {
      line.push_back('?');  // not UTF-8
    } else if (auto byte = typedCharacter(*c)) {
      line.push_back(static_cast<char>(*byte));
    }  // control characters never reach the line
  }
  return line;
}

std::optional<std::string> LineKeyboard::readLine(Screen& screen) {
  std::optional<std::string> raw = nextRawLine();
  if (!raw) return std::nullopt;
  std::string line = cleanTypedLine(*raw);
  std::string echo = line;
  std::replace(echo.begin(), echo.end(), '\t', ' ');  // a tab shows as a blank
  screen.write(echo);
  return line;
}

std::optional<std::string> LineKeyboard::pollKey() {
  std::optional<std::string> raw = nextRawLine();
  if (!raw) return std::nullopt;
  const std::string line = cleanTypedLine(*raw);
  // A line of nothing but dropped characters also counts as Enter; otherwise whatever follows the
  // first character is discarded.
  if (line.empty()) return std::string("\r");
  return line.substr(0, 1);
}

}  // namespace quorvex
