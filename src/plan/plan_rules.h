// plan's rules, pure: a destination's row of the grid from the station's
// case (its labels, the model's one "same location" rule, the figures from
// the one forecast), and the order of --sort.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "case/case.h"
#include "model/constants.h"
#include "model/path_prediction.h"
#include "outputs/plan_output.h"

namespace quorvex::plan {

// A destination planned: its row, or the fault of the arithmetic its path met.
struct Planned {
  std::optional<outputs::PlanDestination> destination;
  std::optional<PredictionFault> fault;
};

// The destination `to`, given as `given`, seen from the station's case
// (named by `callsign`): the grid's label (a preset's short name, else the
// point's locator), its name in the key (a preset by its label, any other
// point as given, with its locator), the figures, both ways round; the
// station itself is the same location, without figures.
Planned planDestination(const Case& station, const std::optional<std::string>& callsign, const std::string& given,
                        const Position& to, const ModelConstants& constants);

// --sort: the destinations open longest on the band first, those alike in
// the order given.
void sortByOpenHours(std::vector<outputs::PlanDestination>& destinations, int band);

}  // namespace quorvex::plan
