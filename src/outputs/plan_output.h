// What `quorvex plan` writes besides its text grid: CSV (one row per
// destination and hour) and JSON (one object with the destinations in the
// grid's order), each made a destination at a time, so that a plan of any
// length is written as it is computed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outputs/case_facts.h"
#include "case/case.h"
#include "tables/plan_grid.h"

namespace quorvex::outputs {

// What every destination of a plan shares.
struct PlanHead {
  std::string fromLabel;  // PC character set, as the report's
  EarthPoint from;
  std::optional<EntityEnd> fromEntity;  // FROM found in the country file
  CaseFacts facts;
  std::optional<int> band;  // --band, an index into the bands
};

struct PlanDestination {
  std::string given;  // as the command line or the file named it
  Case pathCase;  // as the dialogue would hold the case
  tables::PlanRow row;
  std::optional<MeasuredMufCheck> measured{};  // today, with ionosondes kept
};

// The CSV columns in order; their line (CRLF-ended), written before the
// first destination's rows; a destination's 24 rows, CRLF-ended.
std::vector<std::string> planCsvColumns();
std::string planCsvHeader();
void appendPlanCsvRows(std::string& out, const PlanHead& head, const PlanDestination& destination);

// The JSON document in pieces: its opening up to the destinations' array,
// each destination (`first` for the one that opens the array) and its
// closing. Together they are byte for byte the document nlohmann::json's
// dump(2) writes, and a line end.
std::string planJsonOpening(const PlanHead& head);
void appendPlanJsonDestination(std::string& out, const PlanHead& head, const PlanDestination& destination,
                               bool first);
std::string planJsonClosing();

// A CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote
// or a line end, its quotes doubled.
std::string csvField(const std::string& text);

}  // namespace quorvex::outputs
