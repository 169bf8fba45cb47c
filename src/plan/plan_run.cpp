#include "plan/plan_run.h"

#include "case/case_lines.h"
#include "case/case_words.h"
#include "forecast/now_line.h"
#include "outcome/exit_status.h"
#include "outputs/plan_output.h"
#include "outputs/predict_output.h"
#include "outputs/words_output.h"
#include "plan/plan_rules.h"
#include "tables/plan_grid.h"
#include "tables/styled_text.h"

namespace quorvex::plan {

using namespace outputs;  // the writers

namespace {

// A destination's figures and labels, or nothing when it is bad or its path
// meets a fault of the arithmetic (said, with where it was given).
struct Computed {
  std::optional<PlanDestination> destination;
  bool bad = false;
  bool fault = false;
};

Computed compute(const PlanRequest& request, const GivenDestination& destination, const ModelConstants& constants,
                 const PlanSink& sink) {
  const Expected<Position> to =
      destination.preset ? Expected<Position>(*destination.preset) : parsePosition(destination.text, End::to, request.countryFile);
  if (!to) {
    sink.say(destination.where + to.refusal().text);
    return {std::nullopt, true, false};
  }
  Planned planned = planDestination(request.station, request.callsign, destination.text, *to, constants);
  if (planned.fault) {
    sink.say(destination.where + planned.fault->error.message + " on the path to " + echoed(destination.text));
    return {std::nullopt, false, true};
  }
  return {std::move(planned.destination), false, false};
}

// The plan's output in its format, a destination at a time: the heading,
// the CSV's columns or the JSON's opening come with the first, so that a
// plan with no good destination writes nothing. Kept to 64 KiB between
// writes, or written after each destination when asked.
class PlanWriter {
 public:
  PlanWriter(const PlanRequest& request, const PlanHead& head, const PlanSink& sink, bool flushEach)
      : request_(request), head_(head), sink_(sink), flushEach_(flushEach), key_(head.band) {
    grid_.from = endName(head.fromLabel, head.from);
    if (head.fromEntity) grid_.fromTakenAs = takenAsLine(*head.fromEntity);
    grid_.caseText = caseText(head.facts);
    grid_.zoneName = request.clock.homeZone->name();
    for (std::size_t hour = 0; hour < grid_.localHours.size(); ++hour) {
      const zone::LocalTime& local = head.facts.local->hours[hour];
      grid_.localHours[hour] = (local.hour < 10 ? "0" : "") + std::to_string(local.hour);
      grid_.localHalfHours = grid_.localHalfHours || local.minute != 0;
      // The zone's offsets through the day, each said once: "UTC+10:30, then UTC+9:30".
      const std::string offset = offsetText(local.offsetMinutes);
      if (hour == 0 || local.offsetMinutes != head.facts.local->hours[hour - 1].offsetMinutes) {
        grid_.localOffsets += (hour == 0 ? "" : ", then ") + offset;
      }
    }
    grid_.band = head.band;
    if (head.facts.storm && head.facts.storm->storm) {
      grid_.skyLines.push_back(sky::stormLine(head.facts.storm->kp));
      grid_.skyLines.push_back("Paths above 60\xc2\xb0 geomagnetic latitude are disturbed: the key says which.");
    }
    grid_.colours = request.colour ? request.colours : 0;
    grid_.currentHour = head.facts.currentHour;
  }

  // False when the output could not be written (said by the sink).
  bool add(const PlanDestination& d) {
    const bool first = count_++ == 0;
    if (request_.format == OutputFormat::csv) {
      if (first) buffer_ += planCsvHeader();
      appendPlanCsvRows(buffer_, head_, d);
    } else if (request_.format == OutputFormat::json) {
      if (first) buffer_ += planJsonOpening(head_);
      appendPlanJsonDestination(buffer_, head_, d, first);
    } else if (request_.format == OutputFormat::words) {
      if (first) buffer_ += planWordsHead(grid_.from, grid_.caseText, grid_.zoneName, head_.band);
      buffer_ += planWordsLine(d.row, *head_.facts.local, head_.band);
    } else {
      if (first) {
        grid_.nowLine = firstRowNowLine(d);
        if (!grid_.nowLine.empty()) grid_.nowOf = d.row.label;
        tables::renderInto(buffer_, tables::planGridHead(grid_), request_.colour);
      }
      tables::renderInto(buffer_, {tables::planGridRow(grid_, d.row)}, request_.colour);
      key_.add(d.row);
    }
    return flushEach_ || buffer_.size() >= 64 * 1024 ? written() : true;
  }

  // The key below the grid or the JSON's closing, and all written.
  bool finish() {
    if (count_ == 0) return true;
    if (request_.format == OutputFormat::json) {
      buffer_ += planJsonClosing();
    } else if (request_.format != OutputFormat::csv && request_.format != OutputFormat::words) {
      tables::renderInto(buffer_, key_.lines(), request_.colour);
    }
    return written();
  }

  std::size_t count() const { return count_; }

 private:
  // On today's date, the now line of the first row's path, which it names;
  // none when the first row is the station itself.
  std::string firstRowNowLine(const PlanDestination& d) const {
    if (!head_.facts.currentHour || d.row.sameLocation) return "";
    const int hour = *head_.facts.currentHour;
    const Forecast forecast = forecastOf(d.pathCase, startUpModelConstants());
    return nowLine(forecast, hour, nowClockText(head_.facts.local->hours[static_cast<std::size_t>(hour)]));
  }

  bool written() {
    const bool good = sink_.write(buffer_);
    buffer_.clear();
    return good;
  }

  const PlanRequest& request_;
  const PlanHead& head_;
  const PlanSink& sink_;
  bool flushEach_;
  tables::PlanGridHead grid_;
  tables::PlanKey key_;
  std::string buffer_;
  std::size_t count_ = 0;
};

}  // namespace

int runPlan(const PlanRequest& request, const PlanDestinations& destinations, const PlanSink& sink) {
  PlanHead head;
  // What the station is named on every path: the callsign, else "Transmitter".
  head.fromLabel = request.station.txLabel;
  head.from = request.station.transmitter;
  head.fromEntity = request.station.transmitterEntity;
  head.facts = caseFacts(request.station, request.clock);
  head.band = request.band;
  PlanWriter writer(request, head, sink, destinations.flushEachDestination);
  const ModelConstants constants = startUpModelConstants();
  std::vector<PlanDestination> sorted;  // --sort's, in the order given
  std::size_t given = 0;
  bool anyBad = false;
  bool anyFault = false;
  std::optional<int> stopped;  // the status of a run that cannot go on

  const auto take = [&](const GivenDestination& destination) {
    ++given;
    Computed computed = compute(request, destination, constants, sink);
    anyBad = anyBad || computed.bad;
    anyFault = anyFault || computed.fault;
    if (!computed.destination) return;
    if (request.sort) {
      // Only what it holds counts: a bad line takes no room.
      if (sorted.size() == sortedDestinationsMost) {
        sink.say(destination.where + "--sort orders at most " + std::to_string(sortedDestinationsMost) +
                 " destinations; nothing written");
        stopped = exitBadValue;
        return;
      }
      sorted.push_back(std::move(*computed.destination));
    } else if (!writer.add(*computed.destination)) {
      stopped = exitFault;
    } else if (request.top && writer.count() == *request.top) {
      stopped = exitDone;  // the rest left unpredicted
    }
  };

  for (const GivenDestination& destination : destinations.listed) {
    take(destination);
    if (stopped == exitDone) break;
    if (stopped) return *stopped;
  }
  if (destinations.file && !stopped) {
    CaseLines lines(*destinations.file);
    for (std::string line;;) {
      const BoundedLines::Read read = lines.next(line);
      if (read == BoundedLines::Read::end) break;
      const std::string where = destinations.fileName + " line " + std::to_string(lines.number()) + ": ";
      if (read == BoundedLines::Read::tooLong) {
        sink.say(where + tooLongLineNote());
        anyBad = true;
        continue;
      }
      const std::size_t start = line.find_first_not_of(" \t");
      const std::size_t end = line.find_last_not_of(" \t");
      take({line.substr(start, end + 1 - start), where, std::nullopt});
      if (stopped == exitDone) break;
      if (stopped) return *stopped;
    }
    if (lines.failed()) {
      sink.say(destinations.fileName + ": could not be read to its end");
      anyBad = true;
    }
  }
  if (given == 0) {
    sink.say(std::string(noDestination));
    return exitBadValue;
  }
  if (request.sort) {
    sortByOpenHours(sorted, *request.band);
    for (const PlanDestination& d : sorted) {
      if (request.top && writer.count() == *request.top) break;
      if (!writer.add(d)) return exitFault;
    }
  }
  if (!writer.finish()) return exitFault;
  if (anyFault) return exitFault;
  return anyBad || writer.count() == 0 ? exitBadValue : exitDone;
}

}  // namespace quorvex::plan
