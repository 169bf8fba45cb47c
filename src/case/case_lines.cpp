/*
 * Reads a text line by line through one fixed buffer. BoundedLines cuts lines and skips overlong
 * ones; CaseLines calls it in a loop, counts every line and passes on those with content.
 */
#include "case/case_lines.h"

#include <limits>

namespace quorvex {

BoundedLines::Read BoundedLines::next(std::string& line) {
  in_.getline(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  const auto count = static_cast<std::size_t>(in_.gcount());
  if (in_.bad() || (in_.fail() && count == 0)) return Read::end;
  if (in_.fail()) {  // the chunk is full and the line goes on
    // The fail state must be cleared first, or ignore would extract nothing.
    in_.clear();
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Read::tooLong;
  }
  // gcount counts the newline, which getline does not store.
  line.assign(chunk_.data(), in_.eof() ? count : count - 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > longest_ ? Read::tooLong : Read::line;
}

BoundedLines::Read CaseLines::next(std::string& line) {
  for (;;) {
    const BoundedLines::Read read = lines_.next(line);
    if (read == BoundedLines::Read::end) return read;
    ++number_;
    if (read == BoundedLines::Read::tooLong) return read;
    if (number_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] != '#') return read;
  }
}

std::string tooLongLineNote() {
  return "longer than " + std::to_string(longestInputLine) + " bytes (64 KiB); skipped";
}

}  // namespace quorvex
