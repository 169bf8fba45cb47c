/*
 * Sets and removes keys in TOML text by changing just the characters or lines concerned, so that
 * the user's comments, order and spacing stay. A Document pairs the text with its parsed form;
 * follow() walks a dotted key through the tables, and the source positions of the nodes tell where
 * to cut or insert. A new key goes where its table's form allows: beside its siblings, below a
 * header, or in a new table at the end. Each edit is parsed again before it is returned, and one
 * that missed its aim is thrown away.
 */
#include "settings/text_edit.h"

#include <algorithm>
#include <set>
#include <vector>

#include "settings/error.h"
#include "settings/shown_text.h"
#include "settings/toml_document.h"
#include "settings/toml_text.h"

namespace quorvex::settings {

namespace {

// Splits at each dot without regard to quotes: "solar.url" gives solar and url. There is at least
// one part, if an empty one, so callers may use back().
std::vector<std::string> keyParts(std::string_view key) {
  std::vector<std::string> parts;
  while (true) {
    const std::size_t dot = key.find('.');
    parts.emplace_back(key.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    key.remove_prefix(dot + 1);
  }
}

// The parts from `from` up to but not including `to`, joined as TOML writes them; an empty range
// gives an empty text. Parts that are not bare keys are quoted, since they may come from what the
// user typed.
std::string keyText(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += '.';
    text += isBareKey(parts[i]) ? parts[i] : tomlString(parts[i]);
  }
  return text;
}

int lineOf(const toml::source_position& position) { return static_cast<int>(position.line); }

// How a table came to be in the document.
enum class Form {
  root,
  header,          // its own [header]
  impliedByHeader, // only named on the way to a deeper one: [solar.more]
  inlineTable,     // solar = { ... }
  dotted,          // solar.url = ... without a header
};

// A key = value as written: from the key's line to the value's last line.
struct Pair {
  int keyLine;
  int endLine;
};

// The text, its parsed tables and its line index, kept together because positions in the tables
// mean something only for this very text. It holds a view, so the caller's text must outlive it.
// Constructing one throws TextProblem when the text is not TOML.
class Document {
 public:
  explicit Document(std::string_view text)
      : text_(text), root_(parseToml(text)), lines_(text) {
    // The first line break decides the style for inserted lines, so a file with CRLF endings gets
    // CRLF; a text without a break gets a plain newline.
    const std::size_t end = text.find('\n');
    newline_ = end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
  }

  const toml::table& root() const { return root_; }
  const LineIndex& lines() const { return lines_; }
  const std::string& newline() const { return newline_; }
  std::string_view text() const { return text_; }

  char firstCharacter(const toml::node& node) const {
    const std::size_t at = lines_.offset(node.source().begin);
    return at < text_.size() ? text_[at] : '\0';
  }

  // Tells [[x]] from x = [{ ... }], which parse to the same kind of array: an element of the first
  // starts at its header's '[', one of the second at '{'. The second is an ordinary value on its
  // key's lines.
  bool isArrayOfTables(const toml::node& node) const {
    const toml::array* array = node.as_array();
    return array && !array->empty() && array->is_array_of_tables() &&
           firstCharacter(*array->get(0)) == '[';
  }

  // The parsed tree does not say how a table was written, so the character at its position does.
  // The root is told by its address first, as it has no opening character of its own.
  Form formOf(const toml::table& table) const {
    if (&table == &root_) return Form::root;
    switch (firstCharacter(table)) {
      case '{': return Form::inlineTable;
      case '[': return sharesItsHeader(table) ? Form::impliedByHeader : Form::header;
      default: return Form::dotted;
    }
  }

  // The lines of every pair in a table's keys and deeper, inline tables
  // counted as one value; the header lines of its tables when `headers`.
  void collect(const toml::table& table, std::vector<Pair>& pairs, std::set<int>* headers) const {
    for (const auto& [key, node] : table) {
      const int keyLine = lineOf(key.source().begin);
      if (const toml::table* inner = node.as_table(); inner && formOf(*inner) != Form::inlineTable) {
        if (headers && formOf(*inner) == Form::header) headers->insert(lineOf(inner->source().begin));
        collect(*inner, pairs, headers);
      } else if (isArrayOfTables(node)) {
        for (const toml::node& element : *node.as_array()) {
          if (headers) headers->insert(lineOf(element.source().begin));
          collect(*element.as_table(), pairs, headers);
        }
      } else {
        pairs.push_back({keyLine, lineOf(node.source().end)});
      }
    }
  }

  // Every line that opens a table or an element of an array of tables.
  std::vector<int> headerLines() const {
    std::vector<Pair> pairs;
    std::set<int> headers;
    collect(root_, pairs, &headers);
    return {headers.begin(), headers.end()};
  }

  // The last line of the pairs that lie between two lines (exclusive);
  // 0 when none does.
  int lastPairLine(const toml::table& table, int after, int before) const {
    std::vector<Pair> pairs;
    collect(table, pairs, nullptr);
    int last = 0;
    for (const Pair& pair : pairs) {
      if (pair.keyLine > after && pair.keyLine < before) last = std::max(last, pair.endLine);
    }
    return last;
  }

 private:
  // A table whose position is that of a table inside it was only named in
  // that table's header.
  bool sharesItsHeader(const toml::table& table) const {
    // An array of tables is compared through its first element, whose position is that of its
    // header: in [[solar.more]] it is the element that shares solar's place.
    for (const auto& [key, node] : table) {
      if (node.source().begin == table.source().begin) return true;
      if (isArrayOfTables(node) && node.as_array()->get(0)->source().begin == table.source().begin) {
        return true;
      }
    }
    return false;
  }

  std::string_view text_;
  toml::table root_;
  LineIndex lines_;
  std::string newline_;
};

// The tables along a key's way: the root, then one per part before the
// last, as far as they exist.
struct Way {
  std::vector<const toml::table*> tables;
  const toml::node* node = nullptr;  // the key's own node, when every table exists
  bool complete() const { return node != nullptr; }
};

// Steps down until a table is missing. A way of full length with a null node means that the parent
// exists and the key does not; a shorter one, that a table is missing or a plain value stands in
// its place. The latter throws when a setting is to be written and counts as "not held" otherwise.
// The pointers lead into the document's tables, so the document must outlive the way.
Way follow(const Document& document, const std::vector<std::string>& parts, bool forSetting) {
  Way way;
  way.tables.push_back(&document.root());
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const toml::node* node = way.tables.back()->get(parts[i]);
    if (!node) return way;
    const toml::table* table = node->as_table();
    if (!table) {
      if (!forSetting) return way;
      throw TextProblem{lineOf(node->source().begin),
                        shownKey(keyText(parts, 0, i + 1)) + " is " + typeInWords(*node) +
                            ", not a table"};
    }
    way.tables.push_back(table);
  }
  way.node = way.tables.back()->get(parts.back());
  return way;
}

std::string inserted(std::string_view text, std::size_t at, const std::string& lines,
                     const std::string& newline) {
  std::string result(text.substr(0, at));
  // Text that ends without a line break needs one first, or the new line would run on from the
  // last one.
  if (!result.empty() && result.back() != '\n') result += newline;
  result += lines;
  result.append(text.substr(at));
  return result;
}

// A new line after line `after` (0: at the very start).
std::string insertedAfter(const Document& document, int after, const std::string& line) {
  const std::size_t at = after == 0 ? 0 : document.lines().lineEnd(after);
  return inserted(document.text(), at, line + document.newline(), document.newline());
}

// A blank line is no comment line, which ends the upward search in withRootKey() at the gap above
// a table's comment.
bool isCommentLine(const Document& document, int line) {
  const LineIndex& lines = document.lines();
  const std::string_view text = document.text().substr(lines.lineStart(line),
                                                       lines.lineEnd(line) - lines.lineStart(line));
  const std::size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] == '#';
}

// After the final break is taken off, what follows the previous break is the last line: "a\n\n"
// leaves an empty one and is true, "a\n" leaves "a" and is false. A '\r' counts as blank, for CRLF
// files.
bool endsWithBlankLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  text.remove_suffix(1);
  const std::size_t previous = text.rfind('\n');
  const std::string_view last = text.substr(previous == std::string_view::npos ? 0 : previous + 1);
  return last.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Appends at the end, where a new header cannot take over pairs that belong to another table. A
// blank line sets it off, except in an empty file.
std::string withNewTable(const Document& document, const std::vector<std::string>& parts,
                         const std::string& pair) {
  const std::string& newline = document.newline();
  std::string result(document.text());
  if (!result.empty() && result.back() != '\n') result += newline;
  if (!result.empty() && !endsWithBlankLine(result)) result += newline;
  result += "[" + keyText(parts, 0, parts.size() - 1) + "]" + newline + pair + newline;
  return result;
}

std::string withRootKey(const Document& document, const std::string& pair) {
  // A root key has to stand above the first header, since TOML counts the pairs below a header as
  // that table's. Without headers the bound is one past the last line, so that the whole file
  // qualifies.
  const std::vector<int> headers = document.headerLines();
  const int firstHeader = headers.empty() ? document.lines().lineCount() + 1 : headers.front();
  if (const int last = document.lastPairLine(document.root(), 0, firstHeader); last > 0) {
    return insertedAfter(document, last, pair);
  }
  // Neither pairs nor tables: the file is empty or holds comments, and the key goes below them.
  if (headers.empty()) return insertedAfter(document, document.lines().lineCount(), pair);
  // Before the first table, and before the comment that leads into it.
  int before = firstHeader;
  while (before > 1 && isCommentLine(document, before - 1)) --before;
  return insertedAfter(document, before - 1, pair);
}

std::string withNewKey(const Document& document, const Way& way,
                       const std::vector<std::string>& parts, const std::string& value) {
  const std::string leaf = keyText(parts, parts.size() - 1, parts.size()) + " = " + value;
  // The parent table is not there yet, so nothing in the file limits where it may open.
  if (way.tables.size() < parts.size()) return withNewTable(document, parts, leaf);
  // The nearest table on the way that has its own place in the file: the
  // root or a header. Tables after it are written as dotted keys.
  std::size_t anchor = way.tables.size() - 1;
  // Climbs from the parent towards the root. An inline table on the way stops the edit, because a
  // key cannot be added to it from outside its braces.
  while (anchor > 0 && document.formOf(*way.tables[anchor]) != Form::header) {
    const Form form = document.formOf(*way.tables[anchor]);
    if (form == Form::inlineTable) {
      throw TextProblem{lineOf(way.tables[anchor]->source().begin),
                        shownKey(keyText(parts, 0, anchor)) +
                            " is an inline table; change its line by hand"};
    }
    // Only for the direct parent: it was named on the way to a deeper table but has no header of
    // its own, and TOML allows that header to come later.
    if (form == Form::impliedByHeader && anchor == way.tables.size() - 1) {
      return withNewTable(document, parts, leaf);  // [solar] may follow [solar.more]
    }
    --anchor;
  }
  // The key is written relative to the anchor. For solar.url with solar made by dotted keys, the
  // anchor is the root (0) and the pair reads solar.url = ...; below a [solar] header the anchor
  // is 1, the first range is empty and it reads url = ...
  const std::string pair = keyText(parts, anchor, parts.size() - 1) +
                           (anchor + 1 < parts.size() ? "." : "") + leaf;
  const toml::table& table = *way.tables.back();
  if (anchor == 0) {
    if (&table == &document.root()) return withRootKey(document, pair);
    // Dotted keys in the root: after the last of them.
    return insertedAfter(document, document.lastPairLine(table, 0, document.lines().lineCount() + 1),
                         pair);
  }
  const int header = lineOf(way.tables[anchor]->source().begin);
  const std::vector<int> headers = document.headerLines();
  const auto next = std::upper_bound(headers.begin(), headers.end(), header);
  const int sectionEnd = next == headers.end() ? document.lines().lineCount() + 1 : *next;
  const int last = document.lastPairLine(table, header, sectionEnd);
  return insertedAfter(document, last > 0 ? last : header, pair);
}

// Copies the lines that stay, byte for byte with their own line breaks. Lines count from 1.
std::string withoutLines(const Document& document, const std::set<int>& lines) {
  std::string result;
  const LineIndex& index = document.lines();
  for (int line = 1; line <= index.lineCount(); ++line) {
    if (lines.count(line)) continue;
    result.append(document.text().substr(index.lineStart(line),
                                         index.lineEnd(line) - index.lineStart(line)));
  }
  return result;
}

const toml::node* find(const toml::table& root, const std::vector<std::string>& parts) {
  const toml::node* node = &root;
  for (const std::string& part : parts) {
    const toml::table* table = node->as_table();
    node = table ? table->get(part) : nullptr;
    if (!node) return nullptr;
  }
  return node;
}

[[noreturn]] void noPlace(std::string_view key) {
  throw TextProblem{0, "the file leaves no place for " + shownKey(key) + "; change it by hand"};
}

}  // namespace

std::string withValue(std::string_view text, std::string_view key, std::string_view value) {
  const Document document(text);
  const std::vector<std::string> parts = keyParts(key);
  const Way way = follow(document, parts, true);
  const std::string written = tomlString(value);
  std::string result;
  // The key is there: the value's own characters are exchanged and the rest of the line stays, so
  // paper = "letter" # desk becomes paper = "a4" # desk. This works inside an inline table too,
  // where a new key would be refused.
  if (way.complete()) {
    const toml::node& node = *way.node;
    if (node.is_table() || document.isArrayOfTables(node)) {
      throw TextProblem{lineOf(node.source().begin), shownKey(key) + " is a table, not a value"};
    }
    const std::size_t begin = document.lines().offset(node.source().begin);
    const std::size_t end = document.lines().offset(node.source().end);
    result = std::string(text.substr(0, begin)) + written + std::string(text.substr(end));
  } else {
    result = withNewKey(document, way, parts, written);
  }
  // The edit must give a document that holds the value where it was meant.
  try {
    const toml::table check = parseToml(result);
    const toml::node* found = find(check, parts);
    // Compared as text, so a missing key, another type and a different value are refused alike.
    if (!found || found->value<std::string>() != std::string(value)) noPlace(key);
  } catch (const TextProblem&) {
    noPlace(key);
  }
  return result;
}

std::string withoutKey(std::string_view text, std::string_view key) {
  const Document document(text);
  const std::vector<std::string> parts = keyParts(key);
  const Way way = follow(document, parts, false);
  // The same text back tells change() that there is nothing to write.
  if (!way.complete()) return std::string(text);
  for (std::size_t i = 1; i < way.tables.size(); ++i) {
    // Lines are removed whole, and a line of an inline table may hold its other keys too. The loop
    // covers the tables above the key, so a key whose own value is an inline table can still be
    // removed.
    if (document.formOf(*way.tables[i]) == Form::inlineTable) {
      throw TextProblem{lineOf(way.tables[i]->source().begin),
                        shownKey(key) + " is inside an inline table; change its line by hand"};
    }
  }
  const toml::node& node = *way.node;
  std::set<int> lines;
  std::vector<Pair> pairs;
  const toml::table* table = node.as_table();
  if (table && document.formOf(*table) != Form::inlineTable) {
    // A table made by dotted keys or named by a deeper header has no header line of its own to
    // remove; collect() adds those of the tables inside it.
    if (document.formOf(*table) == Form::header) lines.insert(lineOf(table->source().begin));
    document.collect(*table, pairs, &lines);
  } else if (document.isArrayOfTables(node)) {
    for (const toml::node& element : *node.as_array()) {
      lines.insert(lineOf(element.source().begin));
      document.collect(*element.as_table(), pairs, &lines);
    }
  } else {
    // A value starts on its key's line.
    pairs.push_back({lineOf(node.source().begin), lineOf(node.source().end)});
  }
  for (const Pair& pair : pairs) {
    // A value over several lines goes as a whole, with any comment on those lines. Comment lines
    // between pairs stay.
    for (int line = pair.keyLine; line <= pair.endLine; ++line) lines.insert(line);
  }
  std::string result = withoutLines(document, lines);
  try {
    // Taking lines out can leave text that no longer parses or still holds the key; both end in
    // noPlace(), and the caller's text is untouched.
    if (find(parseToml(result), parts)) noPlace(key);
  } catch (const TextProblem&) {
    noPlace(key);
  }
  return result;
}

// True for a table as well as for a value, as withoutKey() removes either. Text that is not TOML
// throws TextProblem here, before an answer is given.
bool holdsKey(std::string_view text, std::string_view key) {
  const Document document(text);
  const Way way = follow(document, keyParts(key), false);
  return way.complete();
}

}  // namespace quorvex::settings
