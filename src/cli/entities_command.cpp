#include "cli/entities_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "case/case_words.h"
#include "dxcc/country_file.h"

namespace quorvex::cli {

namespace {

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// "JA      Japan                     25  45  AS   36.40N 138.38E"
std::string entityRow(const dxcc::Entity& entity) {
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
    command_->add_flag("--all-entities", all_, "the entities of other lists (*) too");
    command_->add_option("--continent", continent_, "one continent, AF AN AS EU NA OC SA")
        ->type_name("CODE")
        ->check(CLI::Validator(
            [](const std::string& text) {
              return dxcc::continentFromCode(upperCase(text))
                         ? ""
                         : "the continent is AF, AN, AS, EU, NA, OC or SA, not " + echoed(text);
            },
            "", "continent"));
    command_->add_option("--cq-zone", cqZone_, "one CQ zone, 1 to 40")
        ->type_name("N")
        ->check(CLI::Validator(
            [](const std::string& text) {
              const bool whole = !text.empty() && text.size() <= 2 &&
                                 std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
              return whole && std::stoi(text) >= 1 && std::stoi(text) <= dxcc::highestCqZone
                         ? ""
                         : "a CQ zone is a whole number from 1 to 40, not " + echoed(text);
            },
            "", "CQ zone"));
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
    if (const auto* why = std::get_if<std::string>(&loaded)) {
      message(*why);
      return exitBadValue;
    }
    const dxcc::CountryFile& entities = std::get<dxcc::CountryFile>(loaded);
    const std::optional<dxcc::Continent> continent =
        continent_.empty() ? std::nullopt : dxcc::continentFromCode(upperCase(continent_));
    std::string rows;
    std::size_t listed = 0;
    for (const dxcc::Entity& entity : entities.entities()) {
      if (!entity.dxcc && !all_) continue;
      if (continent && entity.facts.continent != *continent) continue;
      if (cqZone_ != 0 && entity.facts.cqZone != cqZone_) continue;
      rows += entityRow(entity);
      ++listed;
    }
    const auto& date = entities.date();
    std::string out = "Country file " + file.path().string() + " of " +
                      (date ? dxcc::isoDate(*date) : std::string("no date")) + ": " + std::to_string(listed) +
                      (listed == 1 ? " entity" : " entities") + (all_ ? ", * marking those of other lists" : "") + "\n" +
                      "Prefix  Entity                     CQ  ITU Cont. Position\n" + rows;
    return writeToStandardOutput(out) ? exitDone : exitFault;
  }

 private:
  const RunContext& context_;
  CLI::App* command_ = nullptr;
  bool all_ = false;
  std::string continent_;
  int cqZone_ = 0;
};

}  // namespace

std::unique_ptr<Command> makeEntitiesCommand(const RunContext& context) {
  return std::make_unique<EntitiesCommand>(context);
}

}  // namespace quorvex::cli
