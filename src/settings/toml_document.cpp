/*
 * Parses a settings text into a toml++ table, refusing it with a TextProblem that carries a line
 * number, and maps toml++'s line and column positions back to byte offsets. Three checks run in a
 * fixed order: UTF-8, then nesting depth, then the parse itself. The line index stands apart from
 * the parse: it is built from the same text and turns the positions of parsed nodes into places in
 * it.
 */
#include "settings/toml_document.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/escaped_text.h"
#include "settings/error.h"
#include "settings/toml_depth.h"

namespace quorvex::settings {

namespace {

// The line of the first byte that is not UTF-8; 0 when every byte is.
int firstLineNotUtf8(std::string_view text) {
  const std::vector<std::optional<char32_t>> characters = decodeUtf8(text);
  int line = 1;
  for (const std::optional<char32_t>& c : characters) {
    // An empty optional marks bytes that could not be decoded, and the line is one more than the
    // line feeds decoded before it.
    if (!c) return line;
    if (*c == U'\n') ++line;
  }
  return 0;
}

}  // namespace

toml::table parseToml(std::string_view text) {
  if (const int line = firstLineNotUtf8(text); line > 0) {
    throw TextProblem{line, "bytes that are not UTF-8; accepted: text in UTF-8"};
  }
  if (const int line = firstLineTooDeep(text); line > 0) {
    const std::string levels = std::to_string(maximumKeyDepth);
    throw TextProblem{line, "a key or table nested more than " + levels +
                                " levels deep; accepted: at most " + levels +
                                " levels, a table's header, the key's dotted parts and the "
                                "arrays and inline tables around it counted together"};
  }
  try {
    // toml++ reports faults by throwing; the handler below turns that into a TextProblem, so
    // callers have one type of fault to catch.
    return toml::parse(text);
  } catch (const toml::parse_error& error) {
    // toml++ quotes the character it stopped at as it is, a control one too.
    throw TextProblem{static_cast<int>(error.source().begin.line),
                      "not TOML: " + escapedForMessage(error.description(), 200) +
                          "; accepted: lines of KEY = \"VALUE\" and a [solar] table"};
  }
}

bool isBareKey(std::string_view key) {
  // An empty key is not bare: TOML can write it only in quotes.
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-';
  });
}

std::string typeInWords(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string: return "text";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "a boolean";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time: return "a date or time";
    case toml::node_type::array: return "an array";
    case toml::node_type::table: return "a table";
    case toml::node_type::none: break;
  }
  return "nothing";
}

// Keeps a view, not a copy, so the text must outlive the index and stay unchanged.
LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A line feed that is the last byte starts no further line: "a\nb\n" gives starts 0 and 2, two
    // lines. An empty text still counts as one line.
    if (text[i] == '\n' && i + 1 < text.size()) starts_.push_back(i + 1);
  }
}

std::size_t LineIndex::lineStart(int line) const {
  if (line < 1) return 0;
  // Makes lineEnd of the last line the text's size.
  if (line > lineCount()) return text_.size();
  return starts_[static_cast<std::size_t>(line - 1)];
}

std::size_t LineIndex::offset(const toml::source_position& position) const {
  // Columns count characters, so the loop steps over whole UTF-8 sequences: in a line starting
  // with "é", column 2 is two bytes in.
  std::size_t at = lineStart(static_cast<int>(position.line));
  // Each character is one lead byte and its continuation bytes.
  for (toml::source_index column = 1; column < position.column && at < text_.size(); ++column) {
    ++at;
    while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace quorvex::settings
