// `quorvex plan`: many destinations from one station, hour by hour, as a
// grid of the highest band open (or one band open or closed), CSV or JSON,
// each destination written as it is computed.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/run_context.h"
#include "plan/plan_run.h"

namespace quorvex::cli {

// The station FROM stands for when neither --from nor a first word gives
// it: the settings' `station`.
using StationSetting = std::function<std::optional<std::string>()>;

std::unique_ptr<Command> makePlanCommand(const RunContext& context);
std::unique_ptr<Command> makePlanCommand(const RunContext& context, StationSetting station);

// The request, the destinations and the run are plan's (plan/plan_run.h).
using plan::GivenDestination;
using plan::PlanDestinations;
using plan::PlanRequest;
using plan::sortedDestinationsMost;

// plan's run written to `out` (standard output, or what stands for it),
// its messages on standard error: the exit status.
int runPlan(const PlanRequest& request, const PlanDestinations& destinations, std::FILE* out);

}  // namespace quorvex::cli
