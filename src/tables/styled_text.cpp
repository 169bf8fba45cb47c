/*
 * Holds text as runs of equal look and writes it out as plain characters or with ANSI colour
 * sequences. StyledLine::add builds the runs, and renderInto turns finished lines into output,
 * dropping blanks at the end that nobody would see. The padding and wrapping helpers work on bare
 * text before it becomes a StyledLine. Widths are counted in code points, not bytes, so a degree
 * sign fills one column.
 */
#include "tables/styled_text.h"

#include <algorithm>

namespace quorvex::tables {

namespace {

// SGR numbers of a colour: the eight and the bright eight have their own,
// the rest the 256-colour form.
std::string colourCode(int colour, bool background) {
  // As a background, colour 3 gives 43, colour 9 gives 100 + 9 - 8 = 101, and colour 208 gives
  // "48;5;208".
  if (colour < 8) return std::to_string((background ? 40 : 30) + colour);
  if (colour < 16) return std::to_string((background ? 100 : 90) + colour - 8);
  return std::string(background ? "48;5;" : "38;5;") + std::to_string(colour);
}

std::string sequence(const Look& look) {
  // The leading 0 resets whatever was set before, so a part's look depends on its own fields
  // alone. Bold with foreground 2 gives "0;1;32"; a colour of -1 adds nothing and leaves the
  // terminal's own.
  std::string code = "\x1b[0";
  if (look.bold) code += ";1";
  if (look.reverse) code += ";7";
  if (look.foreground >= 0) code += ";" + colourCode(look.foreground, false);
  if (look.background >= 0) code += ";" + colourCode(look.background, true);
  return code + "m";
}

}  // namespace

StyledLine& StyledLine::add(std::string_view text, Look look) {
  if (!parts_.empty() && parts_.back().look == look) {
    parts_.back().text += text;
  } else {
    // Room for a whole line of 80 columns with a few multi-byte characters,
    // so that a plain line, one part, grows in place.
    constexpr std::size_t lineBytes = 96;
    Part& part = parts_.emplace_back(Part{std::string(), look});
    part.text.reserve(std::max(text.size(), lineBytes));
    part.text += text;
  }
  return *this;
}

std::string StyledLine::plainText() const {
  std::string text;
  for (const Part& part : parts_) text += part.text;
  // On a line of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::size_t StyledLine::width() const { return characterCount(plainText()); }

std::string render(const std::vector<StyledLine>& lines, bool colour) {
  std::string out;
  renderInto(out, lines, colour);
  return out;
}

void renderInto(std::string& out, const std::vector<StyledLine>& lines, bool colour) {
  for (const StyledLine& line : lines) {
    if (!colour) {
      const std::size_t start = out.size();
      for (const Part& part : line.parts()) out += part.text;
      // Blanks at the end go, but none of what came before the line.
      const std::size_t last = out.find_last_not_of(' ');
      // The search runs over all of `out`, so it may land before this line. With "ab\n" already
      // there and a line of two blanks, last is 2 and start is 3: the size goes back to 3 and the
      // earlier text stays whole.
      out.resize(last == std::string::npos || last < start ? start : last + 1);
    } else {
      // Blanks at the end go, unless a colour shows them.
      std::vector<Part> parts = line.parts();
      // Works from the last part backwards: a plain part that trims to nothing is removed and the
      // one before it is tried. The first part with text left, or with a look of its own, ends the
      // loop.
      while (!parts.empty() && parts.back().look.plain()) {
        std::string& text = parts.back().text;
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) break;
        parts.pop_back();
      }
      for (const Part& part : parts) {
        if (part.look.plain()) {
          out += part.text;
        } else {
          out += sequence(part.look) + part.text + "\x1b[0m";
        }
      }
    }
    out += '\n';
  }
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string padLeft(std::string_view text, std::size_t width) {
  const std::size_t count = characterCount(text);
  // Text already wider than the width comes back uncut; the comparison also keeps the unsigned
  // subtraction from wrapping.
  return std::string(count < width ? width - count : 0, ' ') + std::string(text);
}

std::string padRight(std::string_view text, std::size_t width) {
  const std::size_t count = characterCount(text);
  return std::string(text) + std::string(count < width ? width - count : 0, ' ');
}

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::size_t indent) {
  std::vector<std::string> lines;
  // An indent as wide as the line would leave no room for a word, and the breaking loop below
  // would never finish. For the same reason the width must be at least 1.
  if (indent >= width) indent = 0;
  std::string line;
  std::size_t lineWidth = 0;
  const auto startLine = [&] {
    lines.push_back(std::move(line));
    line.assign(indent, ' ');
    lineWidth = indent;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    // The next word with the blanks before it.
    const std::size_t wordStart = text.find_first_not_of(' ', at);
    if (wordStart == std::string_view::npos) break;
    std::size_t wordEnd = text.find(' ', wordStart);
    if (wordEnd == std::string_view::npos) wordEnd = text.size();
    const std::string_view blanks = text.substr(at, wordStart - at);
    std::string_view word = text.substr(wordStart, wordEnd - wordStart);
    at = wordEnd;
    const std::size_t wordWidth = characterCount(word);
    // True while the line holds no more than its indent; the first line has none. Blanks are
    // dropped at the start of a further line but kept at the start of the first, so a text can
    // bring its own indent.
    const bool lineStart = lineWidth == (lines.empty() ? 0 : indent);
    // With width 10 and indent 2, "alpha beta gamma" fills the first line exactly, 5 + 1 + 4 = 10,
    // and "gamma" moves to the next.
    if (!lineStart && lineWidth + blanks.size() + wordWidth > width) {
      startLine();
    } else if (!lineStart || lines.empty()) {
      line += blanks;
      lineWidth += blanks.size();
    }
    // A word wider than what is left: as much as fits, then the rest.
    while (lineWidth + characterCount(word) > width) {
      std::size_t bytes = 0;
      for (std::size_t count = 0; bytes < word.size(); ++bytes) {
        // Stops at the start of the first character that no longer fits. With width 10 and indent
        // 2, a word of 12 letters leaves 10 on the first line and 2 after the indent of the next.
        if ((static_cast<unsigned char>(word[bytes]) & 0xC0) != 0x80 && count++ == width - lineWidth) break;
      }
      line.append(word.substr(0, bytes));
      word.remove_prefix(bytes);
      startLine();
    }
    line += word;
    lineWidth += characterCount(word);
  }
  // The last line is pushed even when empty, so the result has at least one line: an empty or
  // blank text gives one empty string.
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace quorvex::tables
