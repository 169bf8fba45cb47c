#include "printer/paper.h"

#include <algorithm>

namespace quorvex::printing {

namespace {

constexpr char escape = 0x1b;

}  // namespace

LinePrinter::LinePrinter(int linesPerPage) : linesPerPage_(std::max(1, linesPerPage)) {}

void LinePrinter::feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (afterEscape_) {
      afterEscape_ = false;
      if (ch == 'E') bold_ = true;
      if (ch == 'F') bold_ = false;
      continue;
    }
    switch (c) {
      case escape: afterEscape_ = true; break;
      case '\r': column_ = 1; break;
      case '\n': lineFeed(); break;
      case '\f': ejectPage(); break;
      case '\b': column_ = std::max(1, column_ - 1); break;
      default:
        if (c >= ' ' && c != 0x7f) put(ch);
        break;
    }
  }
}

void LinePrinter::put(char ch) {
  // A printer whose line is full goes on at the start of the next one.
  if (column_ > paperColumns) {
    lineFeed();
    column_ = 1;
  }
  if (sheet_.size() <= static_cast<std::size_t>(line_)) sheet_.resize(line_ + 1);
  std::vector<Cell>& cells = sheet_[line_];
  if (cells.empty()) cells.resize(paperColumns);
  Cell& cell = cells[column_ - 1];
  // Striking a space over a character leaves the character.
  if (ch != ' ' || cell.ch == ' ') {
    cell.ch = ch;
    cell.bold = bold_;
  }
  ++column_;
}

void LinePrinter::lineFeed() {
  column_ = 1;
  if (++line_ >= linesPerPage_) {
    ejectPage();
  }
}

void LinePrinter::ejectPage() {
  finished_.push_back(currentPage());
  sheet_.clear();
  line_ = 0;
}

bool LinePrinter::pageHasInk() const {
  return std::any_of(sheet_.begin(), sheet_.end(), [](const std::vector<Cell>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return c.ch != ' '; });
  });
}

Page LinePrinter::currentPage() const {
  Page page;
  page.lines.resize(sheet_.size());
  for (std::size_t n = 0; n < sheet_.size(); ++n) {
    const std::vector<Cell>& cells = sheet_[n];
    std::vector<TextRun>& runs = page.lines[n];
    // The runs cover the line from column 1 to its last ink, each space
    // in the face of the ink after it, so that each line reads as one text.
    int end = 1;  // the column after the last run
    for (std::size_t col = 0; col < cells.size(); ++col) {
      const Cell& cell = cells[col];
      if (cell.ch == ' ') continue;
      if (runs.empty() || runs.back().bold != cell.bold) runs.push_back({end, "", cell.bold});
      const int column = static_cast<int>(col) + 1;
      runs.back().text.append(static_cast<std::size_t>(column - end), ' ');
      runs.back().text.push_back(cell.ch);
      end = column + 1;
    }
  }
  // Trailing lines without ink carry nothing.
  while (!page.lines.empty() && page.lines.back().empty()) page.lines.pop_back();
  return page;
}

}  // namespace quorvex::printing
