// Lines of a text read one at a time without ever holding more than the
// longest line taken: a longer one is passed over to its end, so that a
// line of any length (a file with no newline at all) costs no memory. The
// lines of a batch and of a destinations file are read alike (CaseLines).
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace quorvex {

// The longest line a batch or a list of destinations may have.
inline constexpr std::size_t longestInputLine = 64 * 1024;

class BoundedLines {
 public:
  enum class Read { line, tooLong, end };

  explicit BoundedLines(std::istream& in, std::size_t longest = longestInputLine)
      : in_(in), longest_(longest), chunk_(longest + 2) {}  // a carriage return, and a byte to tell

  // The next line without its line end (LF or CRLF) in `line`; tooLong for
  // one longer than the limit, which is skipped.
  Read next(std::string& line);
  // Whether the input failed rather than ended.
  bool failed() const { return in_.bad(); }

 private:
  std::istream& in_;
  std::size_t longest_;
  std::vector<char> chunk_;
};

// The lines of a batch or a destinations file, numbered from 1: a
// byte-order mark (as some editors write at a file's start) dropped, empty
// lines and lines starting with # passed over, a line longer than the limit
// given as tooLong by its number.
class CaseLines {
 public:
  explicit CaseLines(std::istream& in) : lines_(in) {}

  // The next line that holds words (as it stands, blanks kept), or tooLong.
  BoundedLines::Read next(std::string& line);
  // The number of the line last read.
  long number() const { return number_; }
  bool failed() const { return lines_.failed(); }

 private:
  BoundedLines lines_;
  long number_ = 0;
};

// What is said of a line too long to be read: "longer than 65536 bytes (64 KiB); skipped".
std::string tooLongLineNote();

}  // namespace quorvex
