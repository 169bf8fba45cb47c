// What the end-to-end printer tests share: a session with printed copies,
// what a printed copy shows on paper, and running a tool.
#pragma once

#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex::e2e {

// The callsign, then `cases` cases from (40, 75) to (49, -2) with the
// printed copy and marks at 14 MHz, then D.
inline std::string printedSession(int cases) {
  std::vector<std::string> lines = {"W1AW"};
  for (int n = 0; n < cases; ++n) {
    for (const char* line : {"17", "40,75", "49,-2", "15,3", "S", "100", "Y", "Y", "14"}) {
      lines.push_back(line);
    }
    lines.push_back(n + 1 < cases ? "N" : "D");
  }
  return typed(lines);
}

// The lines each page of printer bytes shows: escape sequences and line
// ends gone, trailing blanks and the empty lines at a page's top and
// bottom dropped. A page ends at each form feed.
inline std::vector<std::vector<std::string>> paperPages(const std::string& bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  const auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    pages.back().push_back(line);
    line.clear();
  };
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const char c = bytes[n];
    if (c == '\x1b') ++n;
    else if (c == '\n') endLine();
    else if (c == '\f') {
      endLine();
      pages.emplace_back();
    } else if (c != '\r') line.push_back(c);
  }
  endLine();
  for (auto& page : pages) {
    while (!page.empty() && page.back().empty()) page.pop_back();
    while (!page.empty() && page.front().empty()) page.erase(page.begin());
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// Tools such as pdftotext run as the program does (see run_program.h).
using testing::outputOf;

}  // namespace quorvex::e2e
