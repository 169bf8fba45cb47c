/*
 * Builds the plain text from screen rows. Rows that leave during the run and those left at the end
 * go through the same appendRowText, so both have the same form.
 */
#include "console/transcript.h"

#include "console/cp437.h"

namespace quorvex {

void TranscriptDisplay::rowLeaving(const Row& row) { appendRowText(text_, row); }

void appendRowText(std::string& text_, const Row& row) {
  // An all-blank row shrinks to length 0 and adds just its line end.
  int length = screenColumns;
  while (length > 0 && row[static_cast<std::size_t>(length - 1)].character == ' ') --length;
  char ascii[screenColumns + 1];
  int plain = 0;  // the row's leading run of plain ASCII goes in with one append
  while (plain < length) {
    const std::uint8_t byte = row[static_cast<std::size_t>(plain)].character;
    // The first byte outside 32 to 126 ends the run; from there on even ASCII goes through the
    // conversion one character at a time.
    if (byte < 32 || byte >= 127) break;
    ascii[plain++] = static_cast<char>(byte);
  }
  text_.append(ascii, static_cast<std::size_t>(plain));
  for (int c = plain; c < length; ++c) {
    appendUtf8(text_, cp437ToUnicode(row[static_cast<std::size_t>(c)].character));
  }
  text_.push_back('\n');
}

void TranscriptDisplay::finish(const Screen& screen) {
  // Rows count from 1, and those below the lowest written one are left out.
  for (int r = 1; r <= screen.lowestWrittenRow(); ++r) rowLeaving(screen.rowCells(r));
}

}  // namespace quorvex
