// The session as the terminal's scrollback should keep it once the program
// has given the screen back: the rows of the transcript (every row as it
// left the screen, then the rows still on it), of which only the last
// `capacity` are kept, in storage that stops growing once full.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/screen.h"

namespace quorvex {

inline constexpr std::size_t scrollbackRows = 10000;

class Scrollback : public ScreenObserver {
 public:
  explicit Scrollback(std::size_t capacity = scrollbackRows) : capacity_(capacity) {}

  void rowLeaving(const Row& row) override;

  // The rows kept, then `screen`'s rows still on it, within the capacity;
  // one line each, as the transcript writes them.
  std::string text(const Screen& screen) const;

 private:
  std::size_t capacity_;
  std::vector<std::string> rows_;  // a ring once full
  std::size_t oldest_ = 0;
};

}  // namespace quorvex
