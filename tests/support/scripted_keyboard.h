// A keyboard whose lines and keys a test gives in advance.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/line_keyboard.h"

namespace quorvex {

// Lines and keys given by a test. A key entry is returned as it is by
// pollKey (for instance NUL and a scan code); as a line it is cleaned.
class ScriptedKeyboard : public LineKeyboard {
 public:
  ScriptedKeyboard& line(std::string text);
  ScriptedKeyboard& key(std::string key);
  std::optional<std::string> pollKey() override;
  bool exhausted() const { return entries_.empty(); }

 protected:
  std::optional<std::string> nextRawLine() override;

 private:
  struct Entry {
    std::string text;
    bool isKey = false;
  };
  std::deque<Entry> entries_;
};

}  // namespace quorvex
