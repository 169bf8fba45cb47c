#include "cli/map_subcommand.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "formats/output_formats.h"
#include "map/map_command.h"
#include "numeric/arith.h"
#include "rules/solar_activity.h"

namespace quorvex::cli {

namespace {

constexpr std::string_view mapUsage =
    "usage: quorvex map FROM --date DAY,MONTH (--ssn N | --flux F) [OPTIONS]";

void message(const std::string& text) { std::fprintf(stderr, "quorvex: %s\n", text.c_str()); }

class MapCommand : public Command {
 public:
  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand(
        "map", "The MUF from a station to the world: map, CSV, GeoJSON");
    command_->add_option("FROM", from_, "the station: 42.36N,71.06W or a locator such as FN42")
        ->required();
    addDateAndActivityOptions(*command_, dateAndActivity_);
    command_->add_option("--hour", hour_, "the hour to show or write, 0 to 23 (pictures: 0)")
        ->type_name("H")
        ->check(valueRequired());
    command_->add_option("--grid", grid_, "cell size in degrees: 2 (the default), 1 or 0.5")
        ->type_name("DEG");
    command_->add_option("--format", format_, formatNames(FormatCommand::map, " or "))
        ->type_name("FORMAT");
    command_->add_option("--output", output_, "write to FILE (its extension may name the format)")
        ->type_name("FILE");
    command_->add_option("--threads", threads_, "threads to compute on (default 0: every core)")
        ->type_name("N");
    command_->footer(
        "\nWithout --format: the extension of --output, else the terminal map when\n"
        "standard output is a terminal, else CSV. On the terminal map Left/Right\n"
        "(or -/+) step the hour, Home/End go to 0 and 23 UTC, q or Esc quits.\n"
        "Exit status: 0 done, 1 a value out of range or a file that cannot be\n"
        "read or written, 2 a wrong command line, 3 a fault of the arithmetic.");
    return *command_;
  }

  std::string usage() const override { return std::string(mapUsage); }

  int run() override {
    map::MapRequest request;
    try {
      const Position station = parsePosition(from_, End::from);
      const DateAndActivity dateAndActivity = readDateAndActivity(dateAndActivity_);
      if (dateAndActivity.activity.beyondReliableFlux) {
        message("--flux " + dateAndActivity_.solarFlux + ": " + std::string(rules::inaccurateFluxWarning));
      }
      map::MapCase& mapCase = request.description.mapCase;
      mapCase.station = station.point;
      mapCase.day = dateAndActivity.date.day;
      mapCase.month = dateAndActivity.date.month;
      mapCase.sunspotNumber = dateAndActivity.activity.sunspotNumber;
      request.description.solarFlux = dateAndActivity.activity.solarFlux;
    } catch (const BadValue& bad) {
      message(bad.message);
      return exitBadValue;
    } catch (const FatalError& fault) {
      message(fault.message + " converting --flux " + dateAndActivity_.solarFlux);
      return exitFault;
    }
    request.description.stationText = from_;
    request.gridDegrees = grid_;
    request.hour = hour_;
    request.format = format_;
    request.output = output_;
    request.threads = threads_;
    const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    return map::runMap(request, std::cout, std::cerr, terminal);
  }

 private:
  CLI::App* command_ = nullptr;
  std::string from_;
  DateAndActivityTexts dateAndActivity_;
  std::optional<int> hour_;
  double grid_ = 2;
  std::optional<std::string> format_;
  std::optional<std::string> output_;
  unsigned threads_ = 0;
};

}  // namespace

std::unique_ptr<Command> makeMapCommand() { return std::make_unique<MapCommand>(); }

}  // namespace quorvex::cli
