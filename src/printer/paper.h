// A line printer's paper as a value: the bytes a printer is sent become
// pages of lines, each line runs of text in the normal or the bold face.
// Carriage return, line feed, form feed, backspace and the emphasized-print
// sequences ESC "E" and ESC "F" (on and off) act as the printed copy uses
// them; other control bytes, and the byte after any other ESC, print nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::printing {

inline constexpr int paperColumns = 80;

// Text that starts at `column` (from 1) in one face.
struct TextRun {
  int column = 1;
  std::string text;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Index 0 is the top line of the page. A line's runs follow each other from
// column 1 to its last printed character; a line without ink has none.
struct Page {
  std::vector<std::vector<TextRun>> lines;
  bool operator==(const Page&) const = default;
};

class LinePrinter {
 public:
  // A page holds `linesPerPage` lines; a line feed past the last one moves
  // to a new page, as continuous paper would.
  explicit LinePrinter(int linesPerPage);

  void feed(std::string_view bytes);

  // The pages that have left the printer (a form feed, or a full page).
  const std::vector<Page>& finishedPages() const { return finished_; }
  // Whether the page in the printer has anything printed on it yet.
  bool pageHasInk() const;
  // The page in the printer, as far as it is printed.
  Page currentPage() const;

 private:
  struct Cell {
    char ch = ' ';
    bool bold = false;
  };
  void put(char ch);
  void lineFeed();
  void ejectPage();

  int linesPerPage_;
  std::vector<std::vector<Cell>> sheet_;  // lines touched so far
  std::vector<Page> finished_;
  int line_ = 0;
  int column_ = 1;
  bool bold_ = false;
  bool afterEscape_ = false;
};

}  // namespace quorvex::printing
