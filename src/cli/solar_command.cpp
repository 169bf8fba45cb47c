/*
 * Builds the `solar` command with its two subcommands and runs the one chosen. The order is add,
 * then the parse, then run: add gives the parser monthText_ to fill and keeps the subcommand
 * pointers that run reads. Both subcommands take the table first and today's sky second, gather
 * their output in one string, send faults as messages and settle the exit status at the end. A
 * fault of the table or of one feed does not stop the others, unless there is no cache folder.
 */
#include "cli/solar_command.h"

#include <chrono>

#include "console/escaped_text.h"
#include "settings/clock.h"
#include "sky/show.h"
#include "sky/update.h"
#include "solar/cache.h"
#include "solar/show.h"
#include "solar/update.h"

namespace quorvex::cli {

namespace {

using namespace quorvex::solar;
using sky::Feed;

constexpr std::string_view solarUsage = "usage: quorvex solar (update | show [--month YYYY-MM])";

// A fault from outside (a server's words, a kept file's) as one safe line.
void say(const std::string& text) { message(escapedForMessage(text, 1000)); }

// The context is held by reference and must outlive the command. The parser keeps the address of
// monthText_, so the object must stay where it is from add until the parse is done.
class SolarCommand : public Command {
 public:
  explicit SolarCommand(const RunContext& context) : context_(context) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand(
        "solar", "The month's solar activity and today's sky");
    // Exactly one subcommand must be given, which lets run take anything but `update` as `show`.
    command_->require_subcommand(1);
    update_ = command_->add_subcommand(
        "update", "download the month's table and today's sky");
    show_ = command_->add_subcommand(
        "show", "the months around one and today's sky, with sources");
    show_->add_option("--month", monthText_,
                      "that month alone (default: this month and today's sky)")
        ->type_name("YYYY-MM")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
              // CLI11 takes an empty string as acceptance and any other text as the error to
              // report. Since a bad month ends the parse here, show can dereference parseMonth's
              // result without a check.
              return parseMonth(text) ? "" : "a month is YYYY-MM, such as 2027-03, not " + text;
            },
            "", "month"));
    command_->footer(
        "\nThe table is kept in $XDG_CACHE_HOME/quorvex (default ~/.cache/quorvex).\n"
        "It is downloaded from " + std::string(defaultSolarUrl) + ", or the base address\n"
        "of the setting solar.url (or QUORVEX_SOLAR_URL); solar.ca_file (or\n"
        "QUORVEX_SOLAR_CA_FILE) names certificates to trust. An update is refused\n"
        "when the files leave this month or the next two without a flux.\n"
        "Today's sky is kept beside it, each feed on its own: the planetary K index\n"
        "and the noon 10.7 cm flux from the same base address, the effective sunspot\n"
        "number and the ionosondes' measurements from " + std::string(settings::defaultGiroUrl) + "\n"
        "or solar.giro_url (QUORVEX_SOLAR_GIRO_URL). Those are the GIRO ionosonde\n"
        "network's, licensed CC BY-NC-SA by GIRO: fetched when you ask, never shipped.\n"
        "Exit status: 0 done, 1 a failed or refused update of the table or of a feed\n"
        "(each kept copy then unchanged, the others updated), no table to show or a\n"
        "kept copy damaged, 2 a wrong command line, 3 standard output cannot be\n"
        "written (an update's copies are kept all the same).");
    return *command_;
  }

  std::string usage() const override { return std::string(solarUsage); }

  // Valid only after add and a successful parse, since update_ is null until add has set it.
  int run() override {
    if (update_->parsed()) return update(context_.solarSettingsToDownload());
    return show(context_.solarSettings());
  }

 private:
  // The GIRO address comes from the context's settings; the base address, certificates and cache
  // folder are those of the table, so the feeds are kept in the folder where the table is.
  sky::SkySettings skySettings(const SolarSettings& solar) const {
    return sky::SkySettings{solar.url, context_.settings().solarGiroUrl(), solar.caFile, solar.cacheDir};
  }

  // The instant the day's values are judged against: QUORVEX_TODAY's when set.
  sky::Instant clockNow() const { return settings::Clock::fromEnvironment(context_.environment()).now(); }

  // The table, then each feed: one that fails is said and leaves its copy;
  // the others go on.
  int update(const SolarSettings& settings) const {
    // The day and the sky's instant are read before any download, so one that runs past midnight
    // does not change the month or the instant judged against.
    const sky::Instant skyNow = clockNow();
    const CalendarDate today = context_.today();
    bool failed = false;
    std::string out;
    try {
      const StoredTable stored = updateSolarTable(settings, FetchLimits{}, fetchWithProgramModule,
                                                  std::chrono::system_clock::now(),
                                                  Month{today.year, today.month});
      // Held back until the feeds are done, so that the run writes its output once. After a
      // SolarError `out` stays empty and the feeds' summary stands alone.
      out = storedTableSummary(stored, tablePath(settings.cacheDir).string());
    } catch (const SolarError& error) {
      message("solar update: " + shownSolarFault(error));
      failed = true;
    }
    // No folder to keep anything in: said once, for the table.
    if (settings.cacheDir.empty()) return exitBadValue;
    const std::vector<sky::FeedOutcome> outcomes =
        sky::updateSky(skySettings(settings), sky::feedLimits, fetchWithProgramModule, skyNow);
    for (const sky::FeedOutcome& outcome : outcomes) {
      if (outcome.stored) continue;
      // One failed feed is enough for exitBadValue, even when the table and the other feeds were
      // stored.
      failed = true;
      say("solar update: " + std::string(sky::feedTitle(outcome.feed)) + ": " + outcome.error + "; " +
          (outcome.oldCopy ? "its copy fetched " + sky::minuteText(*outcome.oldCopy) + " is kept"
                           : std::string("no copy is kept yet")));
    }
    // The summary is given every outcome, the failed ones too, not just the stored feeds.
    out += sky::updateSummary(outcomes, settings.cacheDir, skyNow);
    // With nothing to write, standard output is left alone and counts as written.
    const bool written = out.empty() || writeToStandardOutput(out);
    // A failed update outranks a failed write: with both, the status is exitBadValue, and
    // exitFault is left for a run whose sole fault was the output.
    return failed ? exitBadValue : written ? exitDone : exitFault;
  }

  int show(const SolarSettings& settings) const {
    // The table is shown against the system clock, while the sky below uses clockNow(), which the
    // environment can set.
    const TimePoint now = std::chrono::system_clock::now();
    const CalendarDate today = context_.today();
    const Month month = monthText_.empty() ? Month{today.year, today.month} : *parseMonth(monthText_);
    if (settings.cacheDir.empty()) {
      message("solar show: no solar table: neither XDG_CACHE_HOME nor HOME is set");
      return exitBadValue;
    }
    std::string out;
    bool failed = false;
    // Appends the table to `out` and returns true, or says why it cannot and returns false with
    // `out` untouched. The reasons are a SolarError while loading, no table kept yet, and a month
    // the table lacks.
    const auto table = [&]() -> bool {
      std::optional<StoredTable> stored;
      try {
        stored = loadStoredTable(settings.cacheDir);
      } catch (const SolarError& error) {
        message("solar show: " + shownSolarFault(error) + "; run 'quorvex solar update'");
        return false;
      }
      if (!stored) {
        message("solar show: no solar table yet in " + settings.cacheDir + "; run 'quorvex solar update'");
        return false;
      }
      const std::vector<Entry>& entries = stored->table.entries;
      if (!lookUp(stored->table, month.year, month.month)) {
        message("solar show: " + monthText(month) + " is not in the solar table, which covers " +
                monthText(entries.front().month) + " to " + monthText(entries.back().month));
        return false;
      }
      out += showTable(*stored, month, now);
      return true;
    };
    // Runs before the sky part so that the table comes first in the output. A false result sets
    // the status but does not end the run, so the sky can still be shown without a table.
    failed = !table();
    // A month asked for is the table's alone; today's sky comes with this month's.
    if (monthText_.empty()) {
      const sky::TodaysSky kept = sky::loadTodaysSky(settings.cacheDir);
      bool anyKept = false;
      for (const Feed feed : sky::allFeeds) {
        if (!kept[feed].damage.empty()) {
          say("solar show: " + kept[feed].damage + "; run 'quorvex solar update'");
          failed = true;
        }
        // A damaged copy counts as kept, so showSky is still called when damage is all there is.
        // With no feed kept at all the sky is left out, and that alone is not a failure.
        anyKept = anyKept || kept[feed].feed || !kept[feed].damage.empty();
      }
      // The line break parts the sky from the table and is left out when no table was shown.
      if (anyKept) out += (out.empty() ? "" : "\n") + sky::showSky(kept, clockNow());
    }
    const bool written = out.empty() || writeToStandardOutput(out);
    // As in update, a failure outranks output that could not be written, though whatever could be
    // shown has been sent by then.
    return failed ? exitBadValue : written ? exitDone : exitFault;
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
