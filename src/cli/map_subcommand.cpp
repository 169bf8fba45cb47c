/*
 * Turns the map's command line into a checked order and has the map made. MapCommand::run() reads
 * the texts the parser stored into a MapRequest and hands it to its runner. The usual runner,
 * runMap(), gives it to checkMapRequest(), which returns either a refusal with its status or a
 * MapOrder with format, hour and projection settled, and then calls makeMap(). Values are judged
 * in that order too: single texts by validators during the parse, date and positions in run(), and
 * combinations of options in checkMapRequest(), which learns about the terminal only through its
 * arguments.
 */
#include "cli/map_subcommand.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>
#include <utility>

#include "bands/amateur_bands.h"
#include "console/escaped_text.h"
#include "formats/output_formats.h"
#include "io/closed_output.h"
#include "numeric/arith.h"
#include "numeric/text.h"
#include "rules/solar_activity.h"
#include "settings/clock.h"
#include "settings/error.h"
#include "terminal_map/terminal_map.h"

// POSIX leaves this declaration to the program. It must stand outside the namespace, where it
// would name a different variable.
extern char** environ;

namespace quorvex::cli {

namespace {

constexpr std::string_view mapUsage =
    "usage: quorvex map [FROM] [--date DAY,MONTH] [--ssn N | --flux F] [OPTIONS]";

// The map's messages name it: "quorvex map: ...".
constexpr std::string_view mapCommandName = "map";

// The formats this command accepts; checkMapRequest() uses it for every lookup and for the names
// in its refusals, so the two agree.
constexpr FormatCommand mapFormats = FormatCommand::map;

// A typed value as a message shows it: its controls escaped, cut short.
std::string shown(std::string_view typed) { return escapedForMessage(typed, 60, "\u2026"); }

// Compares in lower case, so "Azimuthal" is taken too; nullopt for an unknown name leaves the
// wording of the refusal to the caller.
std::optional<map::Projection::Kind> projectionOfName(const std::string& name) {
  const std::string lower = lowerCase(name);
  if (lower == projectionNames[0]) return map::Projection::Kind::azimuthal;
  if (lower == projectionNames[1]) return map::Projection::Kind::plateCarree;
  return std::nullopt;
}

// The two refusals differ in status: usageFault() for options that are wrong or do not go
// together, badValue() for a well-formed value that cannot be used, such as hour 24.
MapOptionsRefusal usageFault(std::string text) { return MapOptionsRefusal{exitUsage, std::move(text)}; }
MapOptionsRefusal badValue(std::string text) { return MapOptionsRefusal{exitBadValue, std::move(text)}; }

// cannotWrite leaves the switch for the return below, which also covers a value outside the
// enumeration.
ExitStatus statusOf(map::MapFailure::Kind kind) {
  switch (kind) {
    case map::MapFailure::Kind::cannotMake: return exitBadValue;
    case map::MapFailure::Kind::cannotShow: return exitUsage;
    case map::MapFailure::Kind::cannotWrite: break;
  }
  return exitFault;
}

// The map made as the request asks, its faults said; the exit status.
int runMap(const MapRequest& request, std::ostream& out, bool outIsTerminal) {
  // The question about the terminal is passed as a function, so it is asked only if the format
  // turns out to be the terminal map.
  const auto checked = checkMapRequest(request, outIsTerminal,
                                       [&] { return map::whyNoTerminalMap(request.environment); });
  if (const auto* refusal = std::get_if<MapOptionsRefusal>(&checked)) {
    message(refusal->text, mapCommandName);
    return refusal->status;
  }
  const auto failed = map::makeMap(std::get<map::MapOrder>(checked), out,
                                   [](const std::string& note) { message(note, mapCommandName); });
  if (!failed) return exitDone;
  // A reader that stopped early (head) has what it wanted: the run ends as
  // the broken pipe ends `cat`.
  if (failed->writeError != 0) endIfReaderGone(failed->writeError);
  message(failed->text, mapCommandName);
  return statusOf(failed->kind);
}

// Numbers are read in decimal, as people write hours and counts: CLI11 on
// its own would read 010 as eight, refuse 08, and take 0x3 for three.
std::string_view withoutSign(std::string_view text) {
  // Takes off one sign at most: "+5" gives "5", while "--5" keeps a "-" that the digit tests then
  // refuse.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return text;
}

// A whole number: digits, perhaps signed. Leading zeros come off, so that
// the conversion that follows has only a plain decimal to read. An empty
// value is left to the option's own rule.
const CLI::Validator& decimalWhole() {
  // The text is taken by reference and rewritten, so this one is given to transform(), not
  // check(). "010" becomes "10", "+08" becomes "8", "-08" becomes "-8", and "-0" or "000" becomes
  // "0". A sign alone has no digits and is refused.
  static const CLI::Validator validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "";
        const std::string_view digits = withoutSign(text);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
          return text + " is not a whole number in decimal";
        }
        const std::size_t first = digits.find_first_not_of('0');
        if (first == std::string_view::npos) {
          text = "0";
        } else {
          // The sign is read from the old text while the new one is being built, and digits is a
          // view into that old text; the assignment comes last, so both are still intact when they
          // are used.
          text = (text.front() == '-' ? "-" : "") + std::string(digits.substr(first));
        }
        return "";
      },
      "", "decimal");
  return validator;
}

// A number with or without a fraction, in decimal (an empty value, again,
// is left to the option).
const CLI::Validator& decimalNumber() {
  static const CLI::Validator validator(
      [](const std::string& text) -> std::string {
        if (text.empty()) return "";
        const std::string_view number = withoutSign(text);
        // Splits at the first point. "0.5", ".5" and "5." pass; "." has no digit on either side
        // and is refused, and "1.2.3" fails because the fraction "2.3" still holds a point.
        // Exponents and hexadecimal fail the digit test.
        const std::size_t point = number.find('.');
        const std::string_view whole = number.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
        const auto digitsOnly = [](std::string_view part) {
          return part.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (whole.size() + fraction.size() == 0 || !digitsOnly(whole) || !digitsOnly(fraction)) {
          return text + " is not a number in decimal";
        }
        return "";
      },
      "", "decimal");
  return validator;
}

// A band as people type it (bands/amateur_bands.h); a wrong one is a wrong
// command line, named with the bands there are.
const CLI::Validator& bandName() {
  static const CLI::Validator validator(
      [](const std::string& text) -> std::string { return parseBand(text) ? "" : bandRefusal(text); }, "",
      "band");
  return validator;
}

// Works with or without a run context. With one, the home station, the case defaults and the
// environment come from it; without one, context_ is null, there are no such defaults and the
// environment is this process's. The parser writes straight into the members, so the object must
// stay in place from add() until run().
class MapCommand : public Command {
 public:
  MapCommand(MapRunner run, const RunContext* context) : run_(std::move(run)), context_(context) {
    // caseDefaults_ stays empty without a context, and run() then passes a null pointer in its
    // place.
    if (context_) {
      caseDefaults_.emplace(context_->caseDefaultSources(), [](const std::string& note) { message(note); });
    }
  }

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand(
        "map", "The MUF from a station to the world: map, CSV, GeoJSON");
    command_->add_option("FROM", from_,
                         "the station, 42.36N,71.06W or FN42; default: settings");
    addDateAndActivityOptions(*command_, dateAndActivity_);
    // Only the form of the number is settled in the parse. The range is left to checkMapRequest(),
    // so --hour 24 ends with exitBadValue and not as a wrong command line.
    command_->add_option("--hour", hour_, "the hour, 0 to 23 (pictures: now if today, else 0)")
        ->type_name("H")
        ->check(valueRequired())
        ->transform(decimalWhole());
    // Any decimal number passes here; which cell sizes exist is decided by checkMapRequest(), so 3
    // is refused there.
    command_->add_option("--grid", grid_, "cell size in degrees: 2 (the default), 1 or 0.5")
        ->type_name("DEG")
        ->check(decimalNumber());
    command_->add_option("--format", format_, formatNames(FormatCommand::map, " or "))
        ->type_name("FORMAT");
    command_->add_option("--output", output_, "write to FILE (its extension may name the format)")
        ->type_name("FILE");
    command_->add_flag("--cells", cells_, "GeoJSON: a polygon per cell, not per band and hour");
    command_->add_option("--hours", hours_, "all: the 24 hours on one sheet (png, svg)")
        ->type_name("all")
        ->check(valueRequired());
    command_->add_option("--projection", projection_,
                         "azimuthal (on FROM, the default) or plate-carree")
        ->type_name("NAME")
        ->check(valueRequired());
    command_->add_option("--to", to_, "the great circle to TO: a position, locator or preset")
        ->type_name("TO")
        ->check(valueRequired());
    command_->add_option("--band", band_, "one band only, open or closed: 80m, 60m, ... 6m")
        ->type_name("BAND")
        ->check(bandName());
    command_->add_option("--threads", threads_, "threads to compute on (default 0: every core)")
        ->type_name("N")
        ->transform(decimalWhole());
    command_->footer(
        "\nWithout --format: the extension of --output, else the terminal map when\n"
        "standard output is a terminal, else CSV. On the terminal map Left/Right\n"
        "(or -/+) step the hour, Home/End go to 0 and 23 UTC, b/B step through\n"
        "the bands, h/j/k/l move a cursor that reads a place, ? shows the keys,\n"
        "q or Esc quits. The sun is drawn for the year of --date YYYY-MM-DD, else\n"
        "for this year. --format words says, band by band (or for --band), the\n"
        "bearings and distances where it opens at --hour, with the country file's\n"
        "entities there, for a screen reader.\n"
        "The file of --output is replaced once the map is complete: a failure or a\n"
        "signal leaves the old one as it was.\n"
        "Exit status: 0 done, 1 a value out of range, a file that cannot be read\n"
        "or a picture or GIS file that cannot be made (its module missing), 2 a\n"
        "wrong command line, 3 a fault of the arithmetic or an output that cannot\n"
        "be written.");
    return *command_;
  }

  std::string usage() const override { return std::string(mapUsage); }

  int run() override {
    MapRequest request;
    std::vector<std::string> noWords;
    // The settings' station is offered only when no FROM was typed and there is a context to ask.
    // If the text is still empty, the UsageError leaves run() for the caller to handle, as it is
    // thrown outside the try block.
    from_ = pickFrom(from_, from_.empty() && context_ ? context_->settings().station() : std::nullopt, noWords, true);
    if (from_.empty()) throw UsageError{std::string(noHomeStation)};
    try {
      // The map's case is the one every face reads: FROM, the date with its
      // year and whether it was given, the activity.
      // The date and the activity are read before FROM, as they always were.
      const Expected<DateAndActivity> dateAndActivity =
          readDateAndActivity(dateAndActivity_, caseDefaults_ ? &*caseDefaults_ : nullptr);
      if (!dateAndActivity) return refused(dateAndActivity.refusal());
      // Without a context an empty source is passed, and the same one serves both FROM and TO.
      const CountryFileSource countryFile = context_ ? context_->countryFileSource() : CountryFileSource{};
      const Expected<Position> from = parsePosition(from_, End::from, countryFile);
      if (!from) return refused(from.refusal());
      Case c = stationCase(*from, *dateAndActivity, std::nullopt);
      warnIfFluxBeyondReliable(c, dateAndActivity_);
      // The sun is drawn for the date's own year, or this year's (the
      // run's today: the clock's, or QUORVEX_TODAY's).
      if (c.year == 0) c.year = settings::Clock::fromEnvironment(environment()).todayUtc().year;
      request.description.mapCase = c;
      if (to_) {
        const Expected<Position> to = parsePosition(*to_, End::to, countryFile);
        if (!to) return refused(to.refusal());
        // The path keeps TO as typed beside the point it was read as, so that a refusal can quote
        // the user's own words.
        request.description.path = map::pathTo(c, *to_, to->point);
      }
      // Worked out whatever the format is; checkMapRequest() decides whether this hour is used.
      request.hourNow = hourNowOnDateOf(c);
      // With no recent Kp, or one that is no storm, the notes stay empty.
      if (c.recentKp && sky::isStorm(*c.recentKp)) {
        std::vector<std::string>& notes = request.description.stormNotes;
        notes.push_back("geomagnetic storm: " + sky::stormWhat(*c.recentKp));
        notes.push_back("paths above 60\u00B0 geomagnetic latitude are disturbed");
        if (to_) {
          const Expected<Position> to = parsePosition(*to_, End::to, countryFile);  // read and checked above
          // The first reading of TO has already returned on a refusal, so this result is used
          // without another test.
          const sky::PathStorm path = sky::pathStorm(*c.recentKp, c.transmitter, to->point);
          notes.push_back(std::string("the path to ") + echoed(*to_) + (path.disturbed ? " is disturbed" : " is not disturbed"));
        }
      }
    } catch (const settings::SettingsError& fault) {
      message(fault.message);
      return exitBadValue;
    } catch (const FatalError& fault) {
      // A fault of the arithmetic gets exitFault, unlike the wrong values and settings above,
      // which give exitBadValue.
      message(fault.message + " converting --flux " + echoed(dateAndActivity_.solarFlux));
      return exitFault;
    }
    request.description.stationText = from_;
    request.gridDegrees = grid_;
    request.hour = hour_;
    request.format = format_;
    request.output = output_;
    request.threads = threads_;
    request.cells = cells_;
    request.hours = hours_;
    request.projection = projection_;
    // The validator has already refused names that parseBand() does not know, so an empty band in
    // the request means that no --band was given.
    if (band_) request.band = parseBand(*band_);
    request.environment = environment();
    // The runner's result is the exit status; a runner passed in by the caller sees the request
    // before checkMapRequest() has judged it.
    return run_(request);
  }

 private:
  MapRunner run_;
  // Not owned, and may be null; a context that is given must outlive the command.
  const RunContext* context_;
  std::optional<CaseDefaults> caseDefaults_;
  CLI::App* command_ = nullptr;
  std::string from_;
  DateAndActivityTexts dateAndActivity_;
  // Optional, so that hour 0 can be told from no --hour at all.
  std::optional<int> hour_;
  double grid_ = 2;
  std::optional<std::string> format_;
  std::optional<std::string> output_;
  std::optional<std::string> hours_;
  std::optional<std::string> projection_;
  std::optional<std::string> to_;
  std::optional<std::string> band_;
  unsigned threads_ = 0;
  bool cells_ = false;

  // The UTC hour now, when the case's date (this year's without a year) is today.
  std::optional<int> hourNowOnDateOf(const Case& c) const {
    // Gives nullopt for any day but today, so a map of another date does not open at the present
    // hour.
    const settings::Clock clock = settings::Clock::fromEnvironment(environment());
    CalendarDate date = c.calendarDate();
    if (date.year == 0) date.year = clock.todayUtc().year;
    if (date != clock.todayUtc()) return std::nullopt;
    return clock.hourUtc();
  }

  // The run's environment; without a run's context (a test's own runner),
  // this process's.
  settings::Environment environment() const {
    return context_ ? context_->environment() : settings::Environment::fromEntries(environ);
  }
};

}  // namespace

std::variant<map::MapOrder, MapOptionsRefusal> checkMapRequest(
    const MapRequest& request, bool outIsTerminal,
    const std::function<std::optional<std::string>()>& whyNoTerminalMap) {
  // The refusals come in a fixed order and the first one wins, so a request with several faults
  // reports one. Later checks rely on earlier ones: from here on the format is known to be set.
  const auto grid = map::MapGrid::withCellDegrees(request.gridDegrees);
  if (!grid) return usageFault("--grid must be 2, 1 or 0.5 degrees");
  std::optional<OutputFormat> format;
  if (request.format) {
    // An explicit --format wins over the file's extension, which is looked at only without it;
    // with neither, the terminal decides.
    format = formatNamed(mapFormats, lowerCase(*request.format));
    if (!format) {
      return usageFault("--format " + shown(*request.format) + " is not one of " + formatNames(mapFormats, ", "));
    }
  } else if (request.output) {
    format = formatOfFileName(mapFormats, *request.output);
    if (!format) {
      return usageFault("cannot tell the format from the name " + shown(*request.output) + "; give --format " +
                        formatNames(mapFormats, " or ", true));
    }
  } else {
    format = outIsTerminal ? OutputFormat::terminal : OutputFormat::csv;
  }
  // A signed number passes the parse, so both ends are tested: -1 and 24 are refused, 0 and 23 are
  // taken.
  if (request.hour && (*request.hour < 0 || *request.hour >= hoursPerDay)) {
    return badValue("--hour " + std::to_string(*request.hour) + " is not an hour from 0 to 23");
  }
  const bool terminal = *format == OutputFormat::terminal;
  const bool picture = *format == OutputFormat::png || *format == OutputFormat::svg;
  // The default must remain a name that projectionOfName() knows, because the refusal below reads
  // request.projection, which is empty when no --projection was given.
  const auto projection = projectionOfName(request.projection.value_or("azimuthal"));
  if (!projection) {
    return usageFault("--projection " + shown(*request.projection) + " is not one of azimuthal, plate-carree");
  }
  if (request.hours && lowerCase(*request.hours) != "all") {
    return usageFault("--hours takes only \"all\" (the day on one sheet); give --hour H for one hour");
  }
  // Past this check, a request with --hours has no hour of its own; the choice of the order's hour
  // below counts on that.
  if (request.hours && request.hour) {
    return usageFault("give --hours all (the day on one sheet) or --hour H, not both");
  }
  if (request.hours && !picture) {
    return usageFault("--hours all draws the day on one sheet, as --format png or svg");
  }
  // The words name one band too; they are read on no plane and draw no path.
  const bool words = *format == OutputFormat::words;
  if (words && (request.projection || request.description.path)) {
    return usageFault("--projection and --to are drawn on pictures and the terminal map; words say the bands "
                      "by bearing and distance from the station");
  }
  // What is left here are the data formats. They hold every cell and band, so an option that
  // narrows or draws would have no effect and is refused rather than ignored.
  if (!terminal && !picture && !words && (request.projection || request.band || request.description.path)) {
    return usageFault("--projection, --band and --to are drawn on pictures and the terminal map; " +
                      std::string(entryOf(*format).name) + " holds every cell's MUF");
  }
  const map::MapDescription& description = request.description;
  // Found by pathTo() when the path was made; two equal points fix no single great circle.
  if (description.path && description.path->sameLocation) {
    return badValue("--to " + shown(description.path->toText) +
                    " is the station itself: there is no great circle to it");
  }
  // Reached only with a format chosen by name or extension, since the default takes the terminal
  // map only when there is no --output.
  if (terminal && request.output) {
    return usageFault("the terminal map is not written to a file; give --format " +
                      formatNames(mapFormats, " or ", true) + " with --output");
  }
  if (terminal) {
    // Asked after the option checks above, so a wrong combination is reported first and other
    // formats do not depend on the terminal at all.
    if (const auto why = whyNoTerminalMap()) return usageFault(map::terminalMapRefusal(*why));
  }
  if (*format == OutputFormat::png && !request.output && outIsTerminal) {
    return usageFault("a PNG picture is not written to a terminal; give --output FILE");
  }
  if (*format == OutputFormat::geotiff && !request.output && outIsTerminal) {
    return usageFault("a GeoTIFF is not written to a terminal; give --output FILE");
  }
  if (request.cells && *format != OutputFormat::geojson) return usageFault("--cells is for --format geojson");
  // The hour is the one typed, or none, for --hours and for formats other than pictures and the
  // terminal map. Otherwise it is the hour now: a PNG for today without --hour, made at 14:20 UTC,
  // gets 14, while one for another date gets none, as hourNow is then empty. CSV without --hour
  // gets none even today.
  return map::MapOrder{.description = request.description,
                       .grid = *grid,
                       .format = *format,
                       // Today's map opens at the hour now; CSV and the data files
                       // keep every hour without --hour.
                       .hour = request.hour || request.hours || !(terminal || picture) ? request.hour
                                                                                       : request.hourNow,
                       .sheet = request.hours.has_value(),
                       .projection = *projection,
                       .band = request.band,
                       .cells = request.cells,
                       .threads = request.threads,
                       .output = request.output,
                       .environment = request.environment};
}

std::unique_ptr<Command> makeMapCommand(const RunContext& context) {
  return std::make_unique<MapCommand>(
      [](const MapRequest& request) {
        // Both ends must be terminals, because the terminal map is steered by keys as well as
        // shown. With standard input redirected, the default format is therefore CSV.
        const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
        return runMap(request, std::cout, terminal);
      },
      &context);
}

// For a caller with its own runner: no context is given, so FROM has to be typed and the request
// goes to that runner in place of runMap().
std::unique_ptr<Command> makeMapCommand(MapRunner run) {
  return std::make_unique<MapCommand>(std::move(run), nullptr);
}

}  // namespace quorvex::cli
