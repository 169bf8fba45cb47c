#include "cli/bounded_lines.h"

#include <limits>

namespace quorvex::cli {

BoundedLines::Read BoundedLines::next(std::string& line) {
  in_.getline(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
  const auto count = static_cast<std::size_t>(in_.gcount());
  if (in_.bad() || (in_.fail() && count == 0)) return Read::end;
  if (in_.fail()) {  // the chunk is full and the line goes on
    in_.clear();
    in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Read::tooLong;
  }
  // gcount counts the newline, which getline does not store.
  line.assign(chunk_.data(), in_.eof() ? count : count - 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > longest_ ? Read::tooLong : Read::line;
}

}  // namespace quorvex::cli
