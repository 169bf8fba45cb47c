// Any line against every field list the dialogues use: never a crash, no
// value that is not finite, and every accepted line's values survive being
// written out again and read back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/input_line.h"

using namespace quorvex;

namespace {

std::string render(const FieldValue& value) {
  if (const Single* number = std::get_if<Single>(&value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*number));
    return buffer;
  }
  const std::string& text = std::get<std::string>(value);
  // An unquoted text has no comma and no blanks at its ends; a quoted one no quote.
  if (text.find('"') == std::string::npos) return '"' + text + '"';
  return text;
}

void check(const std::string& line, const std::vector<FieldKind>& fields) {
  const InputLineResult result = parseInputLine(line, fields);
  if (!result.accepted()) {
    if (!result.values.empty() || result.refusal.back() != "Redo from start") std::abort();
    return;
  }
  if (result.values.size() != fields.size()) std::abort();
  std::string again;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldValue& v = result.values[i];
    if (fields[i] == FieldKind::number) {
      if (!std::holds_alternative<Single>(v) || !std::isfinite(std::get<Single>(v))) std::abort();
    } else if (!std::holds_alternative<std::string>(v)) {
      std::abort();
    }
    if (i) again += ',';
    again += render(v);
  }
  const InputLineResult reread = parseInputLine(again, fields);
  if (!reread.accepted() || reread.values != result.values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 300));
  check(line, {FieldKind::number});
  check(line, {FieldKind::number, FieldKind::number});
  check(line, {FieldKind::text});
  return 0;
}
