// Lines of text whose parts may carry a terminal's colours: written as
// plain text, where every part is characters alone, or with ANSI colour
// sequences for a terminal. Pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvex::tables {

// A terminal's colour numbers (0..255), -1 for the terminal's own.
struct Look {
  int background = -1;
  int foreground = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
  bool plain() const { return *this == Look{}; }
};

struct Part {
  std::string text;  // UTF-8
  Look look;
};

class StyledLine {
 public:
  StyledLine() = default;
  // One plain part.
  explicit StyledLine(std::string text) { parts_.push_back(Part{std::move(text), {}}); }

  // Joined to the last part when it has the same look.
  StyledLine& add(std::string_view text, Look look = {});
  const std::vector<Part>& parts() const { return parts_; }
  // The characters alone, blanks at the end dropped.
  std::string plainText() const;
  // Characters (code points) of the plain text, for the width of a line.
  std::size_t width() const;

 private:
  std::vector<Part> parts_;
};

// The lines, each ended by "\n": plain, or with colour sequences (each
// coloured part closed by a reset, so that a line never leaks its colours).
std::string render(const std::vector<StyledLine>& lines, bool colour);
// The same appended to `out`, for a batch's output, which grows in place.
void renderInto(std::string& out, const std::vector<StyledLine>& lines, bool colour);

// The characters of `text` (UTF-8), for padding columns.
std::size_t characterCount(std::string_view text);
// `text` padded with blanks on the left (right-aligned) or the right.
std::string padLeft(std::string_view text, std::size_t width);
std::string padRight(std::string_view text, std::size_t width);

// A line of a heading laid out within `width` characters, whole: broken at
// blanks onto further lines, each after the first indented by `indent`
// blanks; a word longer than a line is broken where the line ends. Never
// cut short, so that every fact a heading gives stays on the screen.
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::size_t indent = 2);

}  // namespace quorvex::tables
