// The check of one typed input line against a list of field kinds: either
// one value per field, or the message lines of the refusal.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numeric/arith.h"

namespace quorvex {

enum class FieldKind { number, text };

using FieldValue = std::variant<Single, std::string>;

struct InputLineResult {
  std::vector<FieldValue> values;     // one per field when accepted
  std::vector<std::string> refusal;   // message lines, "Redo from start" last; empty when accepted
  bool accepted() const { return refusal.empty(); }
};

InputLineResult parseInputLine(std::string_view line, const std::vector<FieldKind>& fields);

}  // namespace quorvex
