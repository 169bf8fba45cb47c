// The settings file's text read into its values, checked key by key: in
// the module "settings-toml", with toml++.
#include <algorithm>

#include "settings/error.h"
#include "settings/settings.h"
#include "settings/shown_text.h"
#include "settings/toml_document.h"

namespace quorvex::settings {

namespace {

constexpr std::string_view solarTable = "solar";

// A key of the file as TOML writes it, cut short as every shown text is.
std::string fileKey(std::string_view key) { return isBareKey(key) ? shownKey(key) : quoted(key); }

// The key's line and not the value's, so that a fault points at where the user would look for the
// setting.
int lineOf(const toml::key& key) { return static_cast<int>(key.source().begin.line); }

// The keys of the [solar] table, as the file writes them: "url, ca_file, ...".
std::string solarTableKeys() {
  // Derived from the known keys, so a new "solar." setting shows up in the messages by itself:
  // "solar.ca_file" gives "ca_file". A name shorter than the prefix is harmless, as substr() stops
  // at its end.
  const std::string prefix = std::string(solarTable) + ".";
  std::string names;
  for (const KeyInfo& info : allKeys()) {
    if (info.name.substr(0, prefix.size()) != prefix) continue;
    names += (names.empty() ? "" : ", ") + std::string(info.name.substr(prefix.size()));
  }
  return names;
}

// Walks the parsed tables and gathers values and the earliest fault side by side. A fault does not
// stop the walk, because one on a lower line may still come; result() decides at the end.
class Reader {
 public:
  explicit Reader(const Checks& checks) : checks_(checks) {}

  void readRoot(const toml::table& root) {
    for (const auto& [key, node] : root) {
      if (key.str() == solarTable) {
        readSolar(key, node);
      } else if (const std::optional<Key> known = findKey(key.str())) {
        readValue(*known, key, node);
      } else {
        fault(lineOf(key), fileKey(key.str()) +
                               ": unknown key; accepted: callsign, station, printer, paper, format, tz, "
                               "activity, country_file and a [solar] table with " + solarTableKeys());
      }
    }
  }

  std::vector<FileValue> result() {
    if (problem_) throw *problem_;
    // toml++ iterates a table by key name, not by place in the file, so the file's order has to be
    // restored here.
    std::sort(values_.begin(), values_.end(),
              [](const FileValue& a, const FileValue& b) { return a.line < b.line; });
    return values_;
  }

 private:
  void readSolar(const toml::key& key, const toml::node& node) {
    // Both a [solar] header and an inline solar = { ... } arrive as a table and are read alike.
    const toml::table* table = node.as_table();
    if (!table) {
      fault(lineOf(key), "solar: " + typeInWords(node) +
                             ", not a table; accepted: a [solar] table with " + solarTableKeys());
      return;
    }
    // The inner key is joined to its full name before the lookup: url in [solar] is looked up as
    // "solar.url".
    for (const auto& [inner, value] : *table) {
      const std::string name = std::string(solarTable) + "." + std::string(inner.str());
      if (const std::optional<Key> known = findKey(name)) {
        readValue(*known, inner, value);
      } else {
        fault(lineOf(inner), "solar." + fileKey(inner.str()) +
                                 ": unknown key; accepted in [solar]: " + solarTableKeys());
      }
    }
  }

  void readValue(Key known, const toml::key& key, const toml::node& node) {
    const KeyInfo& info = infoOf(known);
    const std::string name(info.name);
    const toml::value<std::string>* text = node.as_string();
    if (!text) {
      fault(lineOf(key), name + ": " + typeInWords(node) + ", not text; accepted: " +
                             std::string(info.accepted) + ", in double quotes");
      return;
    }
    const std::string& value = text->get();
    if (const std::optional<std::string> problem = problemWith(known, value, checks_)) {
      fault(lineOf(key), name + ": " + *problem);
      return;
    }
    values_.push_back({known, value, lineOf(key)});
  }

  // Only the first fault in the file's order is told: one line.
  void fault(int line, std::string what) {
    if (!problem_ || line < problem_->line) problem_ = TextProblem{line, std::move(what)};
  }

  // Held by reference, so the checks must outlive the reader.
  const Checks& checks_;
  std::vector<FileValue> values_;
  std::optional<TextProblem> problem_;
};

}  // namespace

std::vector<FileValue> parseSettingsText(std::string_view text, const Checks& checks) {
  // A syntax error throws from here, before any key is looked at, so it is told ahead of a bad
  // value on an earlier line.
  const toml::table root = parseToml(text);
  Reader reader(checks);
  reader.readRoot(root);
  return reader.result();
}

}  // namespace quorvex::settings
