#include "cli/solar_command.h"

#include <chrono>

#include "solar/cache.h"
#include "solar/show.h"
#include "solar/update.h"

namespace quorvex::cli {

namespace {

using namespace quorvex::solar;

constexpr std::string_view solarUsage = "usage: quorvex solar (update | show [--month YYYY-MM])";

// What an update stored, for its output.
std::string storedSummary(const StoredTable& stored, const std::string& path) {
  std::string fetched = isoTime(stored.fetched);
  fetched = fetched.substr(0, 10) + " " + fetched.substr(11, 5) + " UTC";
  std::string out = "Stored the solar table in " + path + ",\nfetched " + fetched + " from " +
                    stored.url + ":\n";
  const auto months = [](std::size_t count, Month first, Month last) {
    return monthText(first) + " to " + monthText(last) + " (" + std::to_string(count) + " months)";
  };
  out += "  observations  " +
         months(stored.observed.size(), stored.observed.front().month, stored.observed.back().month);
  const ObservedMonth* lastSmoothed = nullptr;
  for (const ObservedMonth& month : stored.observed) {
    if (month.smoothedFlux) lastSmoothed = &month;
  }
  out += lastSmoothed ? ", smoothed flux to " + monthText(lastSmoothed->month) : ", no smoothed flux";
  out += "\n  forecast      " + months(stored.predicted.size(), stored.predicted.front().month,
                                       stored.predicted.back().month) + "\n";
  return out;
}

class SolarCommand : public Command {
 public:
  explicit SolarCommand(const RunContext& context) : context_(context) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand(
        "solar", "The month's solar activity, observed and forecast");
    command_->require_subcommand(1);
    update_ = command_->add_subcommand(
        "update", "download the observed values and the forecast");
    show_ = command_->add_subcommand(
        "show", "the table around a month, each value's source");
    show_->add_option("--month", monthText_, "the month to show, YYYY-MM (default: this month)")
        ->type_name("YYYY-MM")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
              return parseMonth(text) ? "" : "a month is YYYY-MM, such as 2027-03, not " + text;
            },
            "", "month"));
    command_->footer(
        "\nThe table is kept in $XDG_CACHE_HOME/quorvex (default ~/.cache/quorvex).\n"
        "It is downloaded from " + std::string(defaultSolarUrl) + ", or the base address\n"
        "of the setting solar.url (or QUORVEX_SOLAR_URL); solar.ca_file (or\n"
        "QUORVEX_SOLAR_CA_FILE) names certificates to trust. An update is refused\n"
        "when the files leave this month or the next two without a flux.\n"
        "Exit status: 0 done, 1 a failed or refused update (the kept table then\n"
        "unchanged) or no table to show, 2 a wrong command line, 3 standard output\n"
        "cannot be written (an update's table is kept all the same).");
    return *command_;
  }

  std::string usage() const override { return std::string(solarUsage); }

  int run() override {
    if (update_->parsed()) return update(context_.solarSettingsToDownload());
    return show(context_.solarSettings());
  }

 private:
  int update(const SolarSettings& settings) const {
    const CalendarDate today = context_.today();
    try {
      const StoredTable stored = updateSolarTable(settings, FetchLimits{}, fetchWithProgramModule,
                                                  std::chrono::system_clock::now(),
                                                  Month{today.year, today.month});
      return writeToStandardOutput(storedSummary(stored, tablePath(settings.cacheDir).string())) ? exitDone
                                                                                                 : exitFault;
    } catch (const SolarError& error) {
      message("solar update: " + shownSolarFault(error));
      return exitBadValue;
    }
  }

  int show(const SolarSettings& settings) const {
    const TimePoint now = std::chrono::system_clock::now();
    const CalendarDate today = context_.today();
    const Month month = monthText_.empty() ? Month{today.year, today.month} : *parseMonth(monthText_);
    if (settings.cacheDir.empty()) {
      message("solar show: no solar table: neither XDG_CACHE_HOME nor HOME is set");
      return exitBadValue;
    }
    std::optional<StoredTable> stored;
    try {
      stored = loadStoredTable(settings.cacheDir);
    } catch (const SolarError& error) {
      message("solar show: " + shownSolarFault(error) + "; run 'quorvex solar update'");
      return exitBadValue;
    }
    if (!stored) {
      message("solar show: no solar table yet in " + settings.cacheDir + "; run 'quorvex solar update'");
      return exitBadValue;
    }
    const std::vector<Entry>& entries = stored->table.entries;
    if (!lookUp(stored->table, month.year, month.month)) {
      message("solar show: " + monthText(month) + " is not in the solar table, which covers " +
              monthText(entries.front().month) + " to " + monthText(entries.back().month));
      return exitBadValue;
    }
    return writeToStandardOutput(showTable(*stored, month, now)) ? exitDone : exitFault;
  }

  const RunContext& context_;
  CLI::App* command_ = nullptr;
  CLI::App* update_ = nullptr;
  CLI::App* show_ = nullptr;
  std::string monthText_;
};

}  // namespace

std::unique_ptr<Command> makeSolarCommand(const RunContext& context) {
  return std::make_unique<SolarCommand>(context);
}

}  // namespace quorvex::cli
