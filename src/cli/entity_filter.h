// The options that choose among the country file's entities, the same in
// `quorvex entities` and `quorvex plan --entities`.
#pragma once

#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "dxcc/country_file.h"

namespace quorvex::cli {

struct EntityFilter {
  bool all = false;       // the entities of other lists (*) too
  std::string continent;  // AF ... SA as typed; empty: every continent
  int cqZone = 0;         // 0: every zone

  // --continent and --cq-zone on `command`, each help beginning with `lead`
  // ("with --entities: " or "").
  void addOptions(CLI::App& command, std::string_view lead);
  bool narrowed() const { return !continent.empty() || cqZone != 0; }
  bool takes(const dxcc::Entity& entity) const;
};

}  // namespace quorvex::cli
