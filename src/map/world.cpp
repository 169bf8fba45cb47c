/*
 * Reads the world's two text forms, coastlines as lists of points and the land mask as run
 * lengths, and answers whether a place is land. Both parsers split the text with dataLines and
 * read numbers with numbersOf, and both are all or nothing: one malformed line or a wrong count
 * gives no result, not a partial one.
 */
#include "map/world.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvex::map {

namespace {

// The text's lines, without comments and blank lines.
std::vector<std::string_view> dataLines(std::string_view text) {
  // The lines are views into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The carriage return goes before the blank test, so an empty line with CR LF is skipped too.
    // A line of spaces is kept, and the parsers then refuse it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// The numbers of a line separated by blanks; nothing if any does not read.
template <typename Number>
std::optional<std::vector<Number>> numbersOf(std::string_view line) {
  std::vector<Number> numbers;
  const char* p = line.data();
  const char* end = line.data() + line.size();
  while (true) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) return numbers;
    Number value{};
    const auto [next, error] = std::from_chars(p, end, value);
    // from_chars stops at the first character that does not fit, so what follows must be a blank
    // or the end: "12x", or "3.5" read as an int, is refused.
    if (error != std::errc() || (next != end && *next != ' ' && *next != '\t')) return std::nullopt;
    numbers.push_back(value);
    p = next;
  }
}

}  // namespace

// The cells run row by row, columns * rows of them; parseLandMask checks that count before it
// builds a mask. An empty vector means land nowhere.
LandMask::LandMask(int columns, int rows, std::vector<bool> land)
    : columns_(columns), rows_(rows), land_(std::move(land)) {}

bool LandMask::isLand(double lat, double lon) const {
  if (land_.empty()) return false;
  // Row 0 is the northernmost. With 180 rows, latitude 51.5 gives 38.5, so row 38; the south pole
  // gives 180, which the clamp brings back to 179.
  int row = static_cast<int>(std::floor((90 - lat) / 180 * rows_));
  int column = static_cast<int>(std::floor((lon + 180) / 360 * columns_));
  row = std::clamp(row, 0, rows_ - 1);
  // Longitude wraps where latitude clamps: with 360 columns, 180 gives column 360, which becomes
  // 0, and -190 gives -10, which becomes 350.
  column = ((column % columns_) + columns_) % columns_;
  return landAt(row, column);
}

std::optional<std::vector<Coastline>> parseCoastlines(std::string_view text) {
  std::vector<Coastline> lines;
  std::size_t points = 0;
  bool ended = false;
  for (std::string_view line : dataLines(text)) {
    if (ended) return std::nullopt;  // nothing after the count
    if (line.rfind("end ", 0) == 0) {
      // "end N lines M points": the maker's count, so that an empty or cut
      // file is told from a whole one.
      const std::string expected = "end " + std::to_string(lines.size()) + " lines " +
                                   std::to_string(points) + " points";
      // The whole line is compared as text, so even an extra blank is refused.
      if (line != expected) return std::nullopt;
      ended = true;
      continue;
    }
    // Opens a new line; whatever follows the mark is ignored. It counts in the total even if no
    // points come after it.
    if (line.front() == '>') {
      lines.emplace_back();
      continue;
    }
    const auto numbers = numbersOf<double>(line);
    // A point before the first '>' has no line to belong to.
    if (!numbers || numbers->size() != 2 || lines.empty()) return std::nullopt;
    // The text has longitude first, the call takes latitude first.
    const auto point = BasicEarthPoint<double>::fromEastLongitude((*numbers)[1], (*numbers)[0]);
    if (std::fabs(point.eastLongitude()) > 180 || std::fabs(point.latitude()) > 90) {
      return std::nullopt;
    }
    lines.back().push_back(point);
    ++points;
  }
  if (!ended) return std::nullopt;
  return lines;
}

std::optional<LandMask> parseLandMask(std::string_view text) {
  const std::vector<std::string_view> lines = dataLines(text);
  if (lines.empty()) return std::nullopt;
  const auto size = numbersOf<int>(lines.front());
  if (!size || size->size() != 2) return std::nullopt;
  const int columns = (*size)[0];
  const int rows = (*size)[1];
  // One line for the size and one for each row, which keeps the row index below within the list.
  if (columns <= 0 || rows <= 0 || lines.size() != static_cast<std::size_t>(rows) + 1) {
    return std::nullopt;
  }
  std::vector<bool> land;
  land.reserve(static_cast<std::size_t>(columns) * rows);
  for (int row = 0; row < rows; ++row) {
    const auto runs = numbersOf<int>(lines[static_cast<std::size_t>(row) + 1]);
    if (!runs) return std::nullopt;
    // Each row starts with sea and alternates: for 10 columns, "3 4 3" is 3 sea, 4 land, 3 sea. A
    // row that starts with land begins with a run of 0.
    bool isLand = false;
    long total = 0;
    for (int run : *runs) {
      if (run < 0) return std::nullopt;
      total += run;
      // Tested before the insert, so an overlong run does not grow the mask past its row.
      if (total > columns) return std::nullopt;
      land.insert(land.end(), static_cast<std::size_t>(run), isLand);
      isLand = !isLand;
    }
    // A short row would shift all the cells after it.
    if (total != columns) return std::nullopt;
  }
  return LandMask(columns, rows, std::move(land));
}

}  // namespace quorvex::map
