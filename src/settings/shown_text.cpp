#include "settings/shown_text.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "console/cp437.h"
#include "console/escaped_text.h"
#include "settings/toml_text.h"

namespace quorvex::settings {

namespace {

constexpr std::string_view ellipsis = "\u2026";

}  // namespace

std::string quoted(std::string_view text) {
  const std::vector<std::optional<char32_t>> characters = decodeUtf8(text);
  std::string shown = "\"";
  std::string run;  // characters since the last bad byte, for tomlString
  const auto writeRun = [&] {
    if (run.empty()) return;
    const std::string written = tomlString(run);  // in its own quotes
    shown.append(written, 1, written.size() - 2);
    run.clear();
  };
  std::size_t at = 0;  // where the character starts in `text`
  for (std::size_t i = 0; i < characters.size() && i < shownCharacters; ++i) {
    if (!characters[i]) {
      writeRun();
      shown += escapedForMessage(text.substr(at++, 1), 1);
      continue;
    }
    const std::size_t before = run.size();
    appendUtf8(run, *characters[i]);
    at += run.size() - before;
    if (*characters[i] >= 0x80 && *characters[i] < 0xA0) {
      // A C1 control, which TOML leaves as it is and a terminal may obey.
      run.resize(before);
      writeRun();
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(*characters[i]));
      shown += escape;
    }
  }
  writeRun();
  if (characters.size() > shownCharacters) shown += ellipsis;
  return shown + "\"";
}

std::string shownKey(std::string_view key) {
  return escapedForMessage(key, shownCharacters, ellipsis);
}

}  // namespace quorvex::settings
