/*
 * Prints the country file's entities as a table, a row for each one that the filter takes. add()
 * binds the options to an EntityFilter; after the parse, run() gets the file from the run context,
 * puts each entity through the filter and formats those taken with entityRow(). The whole text is
 * built in memory and written once, under a heading with the file's path, date and count.
 */
#include "cli/entities_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "case/case_words.h"
#include "cli/entity_filter.h"
#include "dxcc/country_file.h"

namespace quorvex::cli {

namespace {

// "JA      Japan                     25  45  AS   36.40N 138.38E"
std::string entityRow(const dxcc::Entity& entity) {
  // The sign of a coordinate becomes a letter: an east longitude of -71.06 prints as 71.06W, and a
  // latitude of 36.4 as 36.40N. Zero counts as N or E.
  const double latitude = entity.facts.position.latitude();
  const double longitude = entity.facts.position.eastLongitude();
  const std::string prefix = (entity.dxcc ? "" : "*") + entity.primaryPrefix;  // "*" marks other lists
  char row[160];
  std::snprintf(row, sizeof row, "%-7s %-26s %2d  %2d  %s  %6.2f%c %6.2f%c\n", prefix.c_str(), entity.name.c_str(), entity.facts.cqZone, entity.facts.ituZone,
                std::string(dxcc::continentCode(entity.facts.continent)).c_str(), std::fabs(latitude),
                latitude < 0 ? 'S' : 'N', std::fabs(longitude), longitude < 0 ? 'W' : 'E');
  return row;
}

class EntitiesCommand : public Command {
 public:
  explicit EntitiesCommand(const RunContext& context) : context_(context) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand("entities", "The DXCC entities of the country file");
    command_->add_flag("--all-entities", filter_.all, "the entities of other lists (*) too");
    filter_.addOptions(*command_, "");
    command_->footer(
        "\nThe file is the setting country_file (or QUORVEX_COUNTRY_FILE), else the\n"
        "one Debian's hamradio-files installs. Each entity is a TO of predict and\n"
        "plan by its prefix or as entity:NAME; plan --entities takes them all.\n"
        "Exit status: 0 done, 1 the file cannot be read, 2 a wrong command line.");
    return *command_;
  }

  std::string usage() const override {
    return "usage: quorvex entities [--all-entities] [--continent CODE] [--cq-zone N]";
  }

  int run() override {
    const dxcc::CountryFileOnFirstUse& file = context_.countryFile();
    const auto& loaded = file.get();
    // The result holds either the reason why there is no file or the file itself. The reason has
    // to be dealt with first, since std::get throws when the other alternative is held.
    if (const auto* why = std::get_if<std::string>(&loaded)) {
      message(*why);
      return exitBadValue;
    }
    const dxcc::CountryFile& entities = std::get<dxcc::CountryFile>(loaded);
    // Rows are gathered before the heading is made, because the heading tells how many were taken:
    // 1 gives "1 entity", while 0 and 2 give "entities".
    std::string rows;
    std::size_t listed = 0;
    for (const dxcc::Entity& entity : entities.entities()) {
      if (!filter_.takes(entity)) continue;
      rows += entityRow(entity);
      ++listed;
    }
    const auto& date = entities.date();
    std::string out = "Country file " + file.path().string() + " of " +
                      (date ? dxcc::isoDate(*date) : std::string("no date")) + ": " + std::to_string(listed) +
                      (listed == 1 ? " entity" : " entities") + (filter_.all ? ", * marking those of other lists" : "") + "\n" +
                      "Prefix  Entity                     CQ  ITU Cont. Position\n" + rows;
    return writeToStandardOutput(out) ? exitDone : exitFault;
  }

 private:
  // Held by reference: the context must outlive the command.
  const RunContext& context_;
  CLI::App* command_ = nullptr;
  EntityFilter filter_;
};

}  // namespace

std::unique_ptr<Command> makeEntitiesCommand(const RunContext& context) {
  return std::make_unique<EntitiesCommand>(context);
}

}  // namespace quorvex::cli
