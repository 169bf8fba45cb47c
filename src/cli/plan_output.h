// What `quorvex plan` writes: the grid of destinations by the hour as
// text, or the same grid as CSV (one row per destination and hour) and
// JSON (one object with the destinations in the grid's order).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/case_facts.h"
#include "state/program_state.h"
#include "tables/plan_grid.h"

namespace quorvex::cli {

struct PlanDestination {
  std::string given;  // as the command line or the file named it
  PathCase pathCase;  // as the dialogue would hold the case
  tables::PlanRow row;
};

struct Plan {
  std::string fromLabel;  // PC character set, as the report's
  EarthPoint from;
  CaseFacts facts;
  std::optional<int> band;  // --band, an index into the bands
  std::vector<PlanDestination> destinations;
};

// The CSV columns in order, and the rows (CRLF-ended) after the header.
std::vector<std::string> planCsvColumns();
std::string planCsv(const Plan& plan);

nlohmann::ordered_json planJson(const Plan& plan);

// A CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote
// or a line end, its quotes doubled.
std::string csvField(const std::string& text);

}  // namespace quorvex::cli
