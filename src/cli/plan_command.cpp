#include "cli/plan_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "bands/amateur_bands.h"
#include "cli/bounded_lines.h"
#include "cli/locator.h"
#include "cli/case_defaults.h"
#include "cli/output_choice.h"
#include "cli/plan_output.h"
#include "cli/predict_output.h"
#include "cli/prediction.h"
#include "formats/output_formats.h"
#include "io/closed_output.h"
#include "model/path_geometry.h"
#include "numeric/text.h"
#include "rules/paths.h"
#include "rules/solar_activity.h"
#include "tables/plan_grid.h"

namespace quorvex::cli {

namespace {

constexpr std::string_view planUsage =
    "usage: quorvex plan [--from FROM] [FROM] TO... [--presets] [--to-file FILE] [--band BAND] [OPTIONS]";

// A destination as given, and where it came from for a message.
struct GivenDestination {
  std::string text;
  std::string where;  // "" on the command line, "FILE line 3: " from a file
  std::optional<Position> preset;  // --presets
};

// The grid's label of a destination: a preset's short name, else the
// locator of the point.
std::string labelOf(const Position& to, const EarthPoint& point) {
  if (to.preset != 0) {
    const std::string_view label = rules::presets[static_cast<std::size_t>(to.preset - 1)].label.substr(3);
    return std::string(label.substr(0, label.find(',')));
  }
  return locatorOf(BasicEarthPoint<Extended>(point));
}

class PlanCommand : public Command {
 public:
  PlanCommand(const RunContext& context, StationSetting station)
      : context_(context), station_(std::move(station)) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand("plan", "Many destinations from one station, hour by hour");
    command_->add_option("WORDS", words_, "[FROM] TO...: the destinations in predict's forms")->type_name("");
    command_->add_option("--from", from_, "the station, when the first word is a destination")
        ->type_name("FROM")
        ->check(valueRequired());
    command_->add_flag("--presets", presets_, "the fifteen preset destinations of the menu");
    command_->add_option("--to-file", toFile_, "one destination a line of FILE (# comments)")
        ->type_name("FILE")
        ->check(valueRequired());
    command_->add_option("--band", bandName_, "one band only, open or closed: 20m, 20 or \"20 m\"")
        ->type_name("BAND")
        ->check(CLI::Validator(
            [](const std::string& text) { return parseBand(text) ? "" : bandRefusal(text); }, "",
            "band"));
    command_->add_flag("--sort", sort_, "with --band: the destinations open longest first");
    addDateAndActivityOptions(*command_, dateAndActivity_);
    callsignOption_ = command_->add_option("--callsign", callsign_, "your callsign, the label of FROM")
                          ->type_name("TEXT");
    const std::string names = formatNames(FormatCommand::plan, " or ");
    command_->add_option("--format", formatName_, names.substr(0, formatName_.size()) + " (the default)" +
                                                      names.substr(formatName_.size()))
        ->check(CLI::Validator(
            [names](const std::string& name) {
              return formatNamed(FormatCommand::plan, name) ? "" : "the format is " + names + ", not " + name;
            },
            "", "format"))
        ->type_name("FORMAT");
    addTextOutputOptions(*command_, textOptions_);
    command_->footer(
        "\nFROM is --from, else the settings file's station, else the first word.\n"
        "Each cell is the highest band the hour's MUF opens (the short path's), or\n"
        "with --band whether that band is open. A destination that is the station\n"
        "itself shows \"same location\". In --to-file, empty lines and lines starting\n"
        "with # are skipped; a bad line is named by its number and skipped.\n"
        "Exit status: 0 done, 1 a bad value, a bad line or no destination at all,\n"
        "2 a wrong command line, 3 a fault of the arithmetic.\n"
        "\nExamples:\n"
        "  quorvex plan FN42 --presets --band 20m --ssn 100 --date 15,3\n"
        "  quorvex plan FN42 paris JO62 33.9S,18.4E --date 2027-03-15 --flux 150\n"
        "  quorvex plan --from FN42 --to-file contest.txt --band 15m --sort --format csv");
    return *command_;
  }

  std::string usage() const override { return std::string(planUsage); }

  int run() override {
    if (sort_ && bandName_.empty()) throw UsageError{"--sort needs --band: it orders by the band's open hours"};
    const settings::Environment& environment = context_.environment();
    const OutputFormat format = formatNamed(FormatCommand::plan, formatName_).value_or(OutputFormat::text);
    bool anyBad = false;
    Plan plan;
    std::optional<zone::Zone> zone;
    std::vector<GivenDestination> given;
    std::string fromText;
    DateAndActivity dateAndActivity;
    Position from;
    std::optional<std::string> callsign;
    try {
      zone = homeZone(textOptions_, environment);
      std::vector<std::string> words = words_;
      fromText = from_;
      if (fromText.empty()) {
        if (const std::optional<std::string> station = station_()) fromText = *station;
      }
      if (fromText.empty() && !words.empty()) {
        fromText = words.front();
        words.erase(words.begin());
      }
      if (fromText.empty()) throw UsageError{"FROM is required: the first word, --from or the settings' station"};
      from = parsePosition(fromText, End::from);
      for (const std::string& word : words) given.push_back({word, "", std::nullopt});
      if (presets_) {
        for (const rules::Preset& preset : rules::presets) {
          std::string name = lowerCase(preset.label.substr(3));
          given.push_back({name, "", Position{preset.point, preset.path}});
        }
      }
      if (!toFile_.empty()) anyBad = !readDestinationFile(given);
      if (given.empty()) {
        message("no destination: give TO, --presets or --to-file FILE");
        return exitBadValue;
      }
      caseDefaults_.emplace(context_, [](const std::string& note) { message(note); });
      dateAndActivity = readDateAndActivity(dateAndActivity_, &*caseDefaults_);
      if (dateAndActivity.activity.beyondReliableFlux) {
        message("--flux " + echoed(dateAndActivity_.solarFlux) + ": " + std::string(rules::inaccurateFluxWarning));
      }
      if (callsignOption_->count() > 0) {
        callsign = parseCallsign(callsign_);
      } else if (const auto setting = context_.settings().callsign()) {
        callsign = parseCallsign(*setting);
      }
      if (!bandName_.empty()) plan.band = parseBand(bandName_);
    } catch (const BadValue& bad) {
      message(bad.message);
      return exitBadValue;
    } catch (const FatalError& fault) {
      message(fault.message + " converting --flux " + echoed(dateAndActivity_.solarFlux));
      return exitFault;
    }

    const settings::Clock clock = settings::Clock::fromEnvironment(environment);
    OutputClock outputClock;
    outputClock.homeZone = &*zone;
    outputClock.today = clock.todayUtc();
    outputClock.hourNow = clock.hourUtc();
    plan.facts = caseFacts(dateAndActivity, outputClock);
    plan.from = from.point;
    ProgramState state;
    setStartUpConstants(state);
    bool anyFault = false;
    for (const GivenDestination& destination : given) {
      Prediction prediction;
      prediction.from = from;
      prediction.dateAndActivity = dateAndActivity;
      prediction.callsign = callsign;
      try {
        prediction.to = destination.preset ? *destination.preset : parsePosition(destination.text, End::to);
      } catch (const BadValue& bad) {
        message(destination.where + bad.message);
        anyBad = true;
        continue;
      }
      fillCase(prediction, state);
      plan.fromLabel = state.pathCase.txLabel;
      PlanDestination d{destination.text, state.pathCase, {}};
      d.row.label = labelOf(prediction.to, state.pathCase.receiver);
      // A preset by its label ("to Paris"), any other point as it was given.
      d.row.name = prediction.to.preset != 0
                       ? endName(state.pathCase.rxLabel, state.pathCase.receiver)
                       : echoed(destination.text) + " (" + locatorOf(BasicEarthPoint<Extended>(state.pathCase.receiver)) + ")";
      d.row.sameLocation = state.pathCase.receiver == state.pathCase.transmitter;
      if (!d.row.sameLocation) {
        // The one prediction function, as for every other face.
        const PathPrediction figures = predictPath(pathInDegreesOf(state.pathCase), state.constants);
        if (figures.fault) {
          message(destination.where + figures.fault->error.message + " on the path to " + echoed(destination.text));
          anyFault = true;
          continue;
        }
        d.row.muf = figures.muf;
        d.row.geometry = pathGeometry(pathInDegreesOf(state.pathCase), *figures.greatCircle, state.constants);
      } else {
        d.row.geometry.longPath.miles = circumferenceMiles;
        d.row.geometry.longPath.kilometres = std::lround(circumferenceMiles * kilometresPerMile);
      }
      plan.destinations.push_back(std::move(d));
    }
    if (plan.fromLabel.empty()) plan.fromLabel = callsign.value_or(std::string(rules::transmitterLabel));
    if (sort_) {
      const int band = *plan.band;
      std::stable_sort(plan.destinations.begin(), plan.destinations.end(),
                       [band](const PlanDestination& a, const PlanDestination& b) {
                         return tables::openHours(a.row, band) > tables::openHours(b.row, band);
                       });
    }

    if (!plan.destinations.empty()) {
      std::string out;
      if (format == OutputFormat::csv) {
        out = planCsv(plan);
      } else if (format == OutputFormat::json) {
        out = planJson(plan).dump(2) + "\n";
      } else {
        const bool colour = colourWanted(environment, textOptions_.plain, STDOUT_FILENO);
        out = tables::render(tables::planGrid(gridOf(plan, *zone, colour ? terminalColours(environment) : 0)), colour);
      }
      if (!writeToStandardOutput(out)) return exitFault;
    }
    if (anyFault) return exitFault;
    return anyBad || plan.destinations.empty() ? exitBadValue : exitDone;
  }

 private:
  // The destinations of --to-file, in `given`; false when a line was bad
  // or the file could not be read (said on standard error).
  bool readDestinationFile(std::vector<GivenDestination>& given) const {
    std::ifstream file(toFile_);
    const std::string name = echoed(toFile_);
    if (!file) {
      message(name + ": " + std::strerror(errno));
      return false;
    }
    BoundedLines lines(file);
    bool good = true;
    long number = 0;
    for (std::string line;;) {
      const BoundedLines::Read read = lines.next(line);
      if (read == BoundedLines::Read::end) break;
      const std::string where = name + " line " + std::to_string(++number) + ": ";
      if (read == BoundedLines::Read::tooLong) {
        message(where + "longer than " + std::to_string(longestInputLine) + " bytes (64 KiB); skipped");
        good = false;
        continue;
      }
      if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      const std::size_t end = line.find_last_not_of(" \t");
      given.push_back({line.substr(start, end + 1 - start), where, std::nullopt});
    }
    if (lines.failed()) {
      message(name + ": could not be read to its end");
      good = false;
    }
    return good;
  }

  static tables::PlanGrid gridOf(const Plan& plan, const zone::Zone& zone, int colours) {
    tables::PlanGrid grid;
    grid.from = endName(plan.fromLabel, plan.from);
    grid.caseText = caseText(plan.facts);
    grid.zoneName = zone.name();
    for (std::size_t hour = 0; hour < grid.localHours.size(); ++hour) {
      const zone::LocalTime& local = plan.facts.local->hours[hour];
      grid.localHours[hour] = (local.hour < 10 ? "0" : "") + std::to_string(local.hour);
      grid.localHalfHours = grid.localHalfHours || local.minute != 0;
    }
    grid.band = plan.band;
    for (const PlanDestination& d : plan.destinations) grid.rows.push_back(d.row);
    grid.colours = colours;
    return grid;
  }

  const RunContext& context_;
  StationSetting station_;
  CLI::App* command_ = nullptr;
  std::vector<std::string> words_;
  std::string from_;
  bool presets_ = false;
  std::string toFile_;
  std::string bandName_;
  bool sort_ = false;
  DateAndActivityTexts dateAndActivity_;
  std::string callsign_;
  CLI::Option* callsignOption_ = nullptr;
  std::string formatName_ = std::string(entryOf(OutputFormat::text).name);
  TextOutputOptions textOptions_;
  std::optional<CaseDefaults> caseDefaults_;
};

}  // namespace

std::unique_ptr<Command> makePlanCommand(const RunContext& context, StationSetting station) {
  return std::make_unique<PlanCommand>(context, std::move(station));
}

std::unique_ptr<Command> makePlanCommand(const RunContext& context) {
  return makePlanCommand(context, [&context] { return context.settings().station(); });
}

}  // namespace quorvex::cli
