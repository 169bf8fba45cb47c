/*
 * Runs `quorvex plan`: settles the station and the case all destinations share, gathers the
 * destinations and hands both to the planner. add binds the CLI11 options to members, so parsing
 * has filled them before run reads them. run checks the combinations of options first, then their
 * values, and opens the destinations file last. Output and messages leave separately, through the
 * sink that runPlan builds.
 */
#include "cli/plan_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "bands/amateur_bands.h"
#include "dxcc/country_file.h"
#include "case/case_defaults.h"
#include "cli/entity_filter.h"
#include "cli/output_choice.h"
#include "cli/case_options.h"
#include "formats/output_formats.h"
#include "numeric/text.h"
#include "rules/paths.h"
#include "tables/plan_grid.h"

namespace quorvex::cli {

namespace {

constexpr std::string_view planUsage =
    "usage: quorvex plan [--from FROM] [FROM] TO... [--presets] [--to-file FILE] [--band BAND] [OPTIONS]";

// Holds one command from registration to run. CLI11 keeps references to the members bound in add,
// so the object has to stay alive and in place until parsing is over.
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
    command_->add_flag("--entities", entities_, "the 340 DXCC entities of the country file");
    command_->add_flag("--all-entities", entityFilter_.all, "those and the entities of other lists (*)");
    entityFilter_.addOptions(*command_, "with --entities: ");
    command_->add_option("--top", top_, "the first N destinations (with --sort: most open)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    addDateAndActivityOptions(*command_, dateAndActivity_);
    // The option is kept because its count tells a --callsign that was given, even as empty text,
    // from one left out.
    callsignOption_ = command_->add_option("--callsign", callsign_, "your callsign, the label of FROM")
                          ->type_name("TEXT");
    const std::string names = formatNames(FormatCommand::plan, " or ");
    // Puts the words after the first name, which works only while formatName_ still holds the
    // default and formatNames lists that one first: "text or csv" would become "text (the default)
    // or csv".
    command_->add_option("--format", formatName_, names.substr(0, formatName_.size()) + " (the default)" +
                                                      names.substr(formatName_.size()))
        ->check(CLI::Validator(
            [names](const std::string& name) {
              // CLI11 takes an empty string as accepted and other text as the error. The names are
              // captured by copy, since the check runs after add has returned.
              return formatNamed(FormatCommand::plan, name) ? "" : "the format is " + names + ", not " + name;
            },
            "", "format"))
        ->type_name("FORMAT");
    addTextOutputOptions(*command_, textOptions_);
    command_->footer(
        "\nFROM is --from, else the settings file's station, else the first word.\n"
        "Each cell is the highest band the hour's MUF opens (the short path's), or\n"
        "with --band whether that band is open. A destination that is the station\n"
        "itself shows \"same location\". The key below the grid names the first " +
        std::to_string(tables::planKeyRows) +
        "\n"
        "destinations and counts the rest; --sort orders at most " +
        std::to_string(sortedDestinationsMost) +
        ". In --to-file,\n"
        "empty lines and lines starting with # are skipped; a bad line is named by\n"
        "its number and skipped. --format words gives each destination's hours\n"
        "band by band in a sentence, for a screen reader. --entities plans every\n"
        "DXCC entity of the country file (a callsign, prefix or entity:NAME names\n"
        "one as a TO too).\n"
        "Exit status: 0 done, 1 a bad value, a bad line or no destination at all,\n"
        "2 a wrong command line, 3 a fault of the arithmetic.\n"
        "\nExamples:\n"
        "  quorvex plan FN42 --presets --band 20m --ssn 100 --date 15,3\n"
        "  quorvex plan FN42 paris JO62 33.9S,18.4E --date 2027-03-15 --flux 150\n"
        "  quorvex plan --from FN42 --to-file contest.txt --band 15m --sort --format csv\n"
        "  quorvex plan FN42 --entities --band 10m --sort --top 20");
    return *command_;
  }

  std::string usage() const override { return std::string(planUsage); }

  int run() override {
    if (sort_ && bandName_.empty()) throw UsageError{"--sort needs --band: it orders by the band's open hours"};
    if (entityFilter_.narrowed() && !entities_ && !entityFilter_.all) {
      throw UsageError{"--continent and --cq-zone choose among --entities or --all-entities"};
    }
    const settings::Environment& environment = context_.environment();
    PlanRequest request;
    // PositiveNumber refuses 0, so 0 here means that --top was not given, and the request keeps no
    // limit.
    if (top_ != 0) request.top = top_;
    request.format = formatNamed(FormatCommand::plan, formatName_).value_or(OutputFormat::text);
    request.sort = sort_;
    PlanDestinations destinations;
    // Empty until homeZone answers inside the try block; every path that reaches its use below has
    // set it.
    std::optional<zone::Zone> zone;
    // Every option's value is checked before the destinations file is
    // opened: a file that never ends (a FIFO, /dev/zero) is no reason to
    // leave a bad value unsaid.
    try {
      zone = homeZone(textOptions_, environment, context_.settings().timeZone());
      // A copy, so that FROM can be taken off the front while words_ stays as parsed. With `FN42
      // paris JO62`, no --from and no station setting, FROM is FN42, and paris and JO62 remain as
      // destinations.
      std::vector<std::string> words = words_;
      // The setting is asked for only without --from, so fromStation below is false whenever
      // --from is given.
      const std::optional<std::string> station = from_.empty() ? station_() : std::nullopt;
      const std::string fromText = pickFrom(from_, station, words, true);
      // No station and no --from: a first word that can only be TO was
      // meant as a destination, and the station is what is missing.
      if (fromText.empty() || (from_.empty() && isDestinationOnly(fromText))) {
        throw UsageError{std::string(noHomeStation)};
      }
      request.countryFile = context_.countryFileSource();
      const Expected<Position> from = parsePosition(fromText, End::from, request.countryFile);
      if (!from) return refused(from.refusal());
      const bool fromStation = station && !station->empty();  // pickFrom took it
      for (const std::string& word : words) destinations.listed.push_back({word, "", std::nullopt});
      if (entities_ || entityFilter_.all) {
        if (!addEntities(request.countryFile, destinations)) return exitBadValue;
      }
      if (presets_) {
        for (const rules::Preset& preset : rules::presets) {
          // The first three characters of the label are left out and the rest is put in lower
          // case; substr throws if a label is shorter than three.
          std::string name = lowerCase(preset.label.substr(3));
          destinations.listed.push_back({name, "", Position{preset.point, preset.path}});
        }
      }
      // With --to-file an empty list is no error yet, as the file may still supply destinations.
      if (destinations.listed.empty() && toFile_.empty()) {
        message(std::string(plan::noDestination));
        return exitBadValue;
      }
      // Built only once there is a station and something to plan. It is a member, so the pointer
      // given to readDateAndActivity stays valid after this block.
      caseDefaults_.emplace(context_.caseDefaultSources(), [](const std::string& note) { message(note); });
      const Expected<DateAndActivity> dateAndActivity = readDateAndActivity(dateAndActivity_, &*caseDefaults_);
      if (!dateAndActivity) return refused(dateAndActivity.refusal());
      // A case without a callsign is enough for the flux warning; once the callsign has been read,
      // the case is built again with it.
      request.station = stationCase(*from, *dateAndActivity, std::nullopt);
      warnIfFluxBeyondReliable(request.station, dateAndActivity_);
      // The settings' callsign names the settings' station only.
      const std::optional<std::string> callsign =
          callsignOption_->count() > 0 ? std::optional(callsign_)
          : fromStation                ? context_.settings().callsign()
                                       : std::nullopt;
      if (callsign) {
        const Expected<std::string> read = parseCallsign(*callsign);
        if (!read) return refused(read.refusal());
        request.callsign = *read;
      }
      if (!bandName_.empty()) request.band = parseBand(bandName_);
      request.station = stationCase(*from, *dateAndActivity, request.callsign);  // named by the callsign
    } catch (const BadValue& bad) {
      message(bad.message);
      return exitBadValue;
    } catch (const FatalError& fault) {
      message(fault.message + " converting --flux " + echoed(dateAndActivity_.solarFlux));
      return exitFault;
    }

    request.clock = outputs::OutputClock::forRun(*zone, environment);
    request.colour = colourWanted(environment, textOptions_.plain, STDOUT_FILENO);
    request.colours = request.colour ? terminalColours(environment) : 0;

    // Declared outside the if because destinations.file only points to it: the stream has to live
    // until runPlan returns.
    std::ifstream file;
    // An unreadable file does not stop the plan: the listed destinations are still passed on, and
    // the failure shows in the exit status.
    bool fileUnread = false;
    if (!toFile_.empty()) {
      destinations.fileName = echoed(toFile_);
      file.open(toFile_);
      if (file) {
        destinations.file = &file;
        // Written as they come from a FIFO or a terminal; from a file, in blocks.
        struct stat status{};
        // A failed stat counts as not regular, so in doubt each destination is flushed. For
        // /dev/stdin on a terminal S_ISREG is false, and each destination's output leaves at once.
        destinations.flushEachDestination = ::stat(toFile_.c_str(), &status) != 0 || !S_ISREG(status.st_mode);
      } else {
        message(destinations.fileName + ": " + std::strerror(errno));
        fileUnread = true;
      }
    }
    const int status = runPlan(request, destinations, stdout);
    // Turns done into a bad value when the file could not be opened. Another status from the plan
    // is kept, so a fault is still returned as a fault.
    return fileUnread && status == exitDone ? exitBadValue : status;
  }

 private:
  // The entities of the country file as destinations, in the file's order,
  // each by its primary prefix; false when the file cannot be read (said).
  bool addEntities(const CountryFileSource& countryFile, PlanDestinations& destinations) const {
    const auto& loaded = countryFile();
    if (const auto* why = std::get_if<std::string>(&loaded)) {
      message("--entities: " + *why);
      return false;
    }
    std::size_t added = 0;
    for (const dxcc::Entity& entity : std::get<dxcc::CountryFile>(loaded).entities()) {
      if (!entityFilter_.takes(entity)) continue;
      EntityEnd end{entity.primaryPrefix, EntityEnd::Given::prefix, entity, entity.facts};
      destinations.listed.push_back(
          {entity.primaryPrefix, "", Position{entity.facts.position, 0, EndSource::entity, std::move(end)}});
      ++added;
    }
    // Nothing matched is a failure too: run then ends with a bad value, even if other destinations
    // were given as words.
    if (added == 0) message("--entities: no entity of the country file is in that continent and CQ zone");
    return added > 0;
  }

  // Not owned: the context has to outlive the command.
  const RunContext& context_;
  StationSetting station_;
  CLI::App* command_ = nullptr;
  std::vector<std::string> words_;
  std::string from_;
  bool presets_ = false;
  std::string toFile_;
  std::string bandName_;
  bool sort_ = false;
  bool entities_ = false;
  EntityFilter entityFilter_;
  std::size_t top_ = 0;
  DateAndActivityTexts dateAndActivity_;
  std::string callsign_;
  CLI::Option* callsignOption_ = nullptr;
  std::string formatName_ = std::string(entryOf(OutputFormat::text).name);
  TextOutputOptions textOptions_;
  std::optional<CaseDefaults> caseDefaults_;
};

}  // namespace

int runPlan(const PlanRequest& request, const PlanDestinations& destinations, std::FILE* out) {
  // The planner gets no stream, just two functions: one for the output, one for messages. The
  // pointer `out` is captured by value, and the caller keeps the stream open until the plan is
  // done.
  const plan::PlanSink sink{[out](std::string_view text) { return writeToStandardOutput(text, out); },
                            [](const std::string& text) { message(text); }};
  return plan::runPlan(request, destinations, sink);
}

std::unique_ptr<Command> makePlanCommand(const RunContext& context, StationSetting station) {
  return std::make_unique<PlanCommand>(context, std::move(station));
}

std::unique_ptr<Command> makePlanCommand(const RunContext& context) {
  return makePlanCommand(context, [&context] { return context.settings().station(); });
}

}  // namespace quorvex::cli
