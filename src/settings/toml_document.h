// A settings file's text read as TOML, with toml++ (Debian's
// libtomlplusplus). Not with CLI11's own configuration reading: CLI11 reads
// a file into the options of one parse, as part of that parse, so it knows
// neither the line of a value nor of a key it does not know (which it
// drops or passes on, but cannot name with its line), keeps no record of
// where each value came from for `config show`, and would read the file
// only for the subcommand being parsed. toml++ gives the whole document
// with the line and column of every key and value, which both the checks
// and the editing of single lines rest on. It does not keep comments when
// it writes a document, so the editing is the program's own (text_edit.h);
// toml++ writes only the single values.
//
// Used inside the settings room's module only ("settings-toml"): the
// header brings toml++ in, and only that module links it.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <toml++/toml.h>

namespace quorvex::settings {

// The text as a TOML document. Throws TextProblem: for bytes that are not
// UTF-8 (found before the parse, so that the fault names its line), for a
// key nested too deep (toml_depth.h: before the parse, which it would
// crash) and for every fault toml++ reports, with its line.
toml::table parseToml(std::string_view text);

// Whether a key may be written bare (letters, digits, _ and -), not quoted.
bool isBareKey(std::string_view key);

// What a TOML value is, in words ("an integer").
std::string typeInWords(const toml::node& node);

// Where toml++'s positions (lines and columns from 1, columns counted in
// characters) lie in the text's bytes.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  int lineCount() const { return static_cast<int>(starts_.size()); }
  // The first byte of a line; the text's size for the line after the last.
  std::size_t lineStart(int line) const;
  // The byte just after the line's end, its line end included.
  std::size_t lineEnd(int line) const { return lineStart(line + 1); }
  std::size_t offset(const toml::source_position& position) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

}  // namespace quorvex::settings
