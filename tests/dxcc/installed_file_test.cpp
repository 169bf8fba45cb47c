// The country file Debian's hamradio-files installs: read whole, its
// conventions on a table of known entities, calls and prefixes to their
// entities, and the file checked against its sibling cty.csv. Then the
// reading of a file from disk, and the one copy a run keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dxcc/country_file_io.h"
#include "dxcc/resolution.h"

namespace quorvex::dxcc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const CountryFile& installed() {
  static const std::variant<CountryFile, std::string> file = readCountryFile(installedCountryFile);
  if (const auto* why = std::get_if<std::string>(&file)) {
    ADD_FAILURE() << *why;
    std::abort();
  }
  return std::get<CountryFile>(file);
}

const Entity& entityNamed(std::string_view name) {
  for (const Entity& entity : installed().entities()) {
    if (entity.name == name) return entity;
  }
  ADD_FAILURE() << "no entity " << name;
  std::abort();
}

TEST(InstalledFile, HoldsThe340DxccEntitiesAnd6OfOtherListsAndItsDate) {
  const auto& entities = installed().entities();
  EXPECT_EQ(entities.size(), 346u);
  EXPECT_EQ(std::count_if(entities.begin(), entities.end(), [](const Entity& e) { return e.dxcc; }), 340);
  ASSERT_TRUE(installed().date().has_value());
  EXPECT_EQ(isoDate(*installed().date()), "2023-05-02");
}

// Latitudes north positive; the file's longitudes west positive and its
// offsets the hours to add to local time for UTC, read into east
// longitudes and local time less UTC. Both hemispheres, both sides of the
// date line, half and quarter hours.
TEST(InstalledFile, KnownEntitiesInTheProgramsConventions) {
  struct Row {
    const char* name;
    const char* prefix;
    int cq, itu;
    const char* continent;
    Single latitude, eastLongitude;
    int offsetMinutes;
  };
  const Row rows[] = {
      {"England", "G", 14, 27, "EU", 52.77f, -1.47f, 0},               // 1.47: 1.47 W
      {"Japan", "JA", 25, 45, "AS", 36.40f, 138.38f, 9 * 60},          // -138.38, -9.0: 138.38 E, UTC+9
      {"United States of America", "K", 5, 8, "NA", 37.60f, -91.87f, -5 * 60},
      {"South Africa", "ZS", 38, 57, "AF", -29.07f, 22.63f, 2 * 60},
      {"Argentina", "LU", 13, 14, "SA", -32.50f, -62.13f, -3 * 60},
      {"Iceland", "TF", 40, 17, "EU", 64.80f, -18.73f, 0},
      {"Sri Lanka", "4S", 22, 41, "AS", 7.60f, 80.70f, 5 * 60 + 30},
      {"Nepal", "9N", 22, 42, "AS", 27.70f, 85.33f, 5 * 60 + 45},
      // West of the date line.
      {"Fiji", "3D2", 32, 56, "OC", -17.78f, 177.92f, 12 * 60},
      {"New Zealand", "ZL", 32, 60, "OC", -39.03f, 174.47f, 12 * 60},
      // East of it, some on the clock of its west.
      {"Hawaii", "KH6", 31, 61, "OC", 21.12f, -157.48f, -10 * 60},
      {"Chatham Islands", "ZL7", 32, 60, "OC", -43.85f, -176.48f, 12 * 60 + 45},
      {"Samoa", "5W", 32, 62, "OC", -13.93f, -171.70f, 13 * 60},
      {"Eastern Kiribati", "T32", 31, 61, "OC", 1.80f, -157.35f, 14 * 60},
      {"Antarctica", "CE9", 13, 74, "SA", -90.00f, 0.00f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Entity& entity = entityNamed(row.name);
    EXPECT_EQ(entity.primaryPrefix, row.prefix);
    EXPECT_TRUE(entity.dxcc);
    EXPECT_EQ(entity.facts.cqZone, row.cq);
    EXPECT_EQ(entity.facts.ituZone, row.itu);
    EXPECT_EQ(continentCode(entity.facts.continent), row.continent);
    EXPECT_EQ(entity.facts.position.latitude(), row.latitude);
    EXPECT_EQ(entity.facts.position.eastLongitude(), row.eastLongitude);
    EXPECT_EQ(entity.facts.offsetMinutes, row.offsetMinutes);
  }
  const Entity& sicily = entityNamed("Sicily");
  EXPECT_FALSE(sicily.dxcc);
  EXPECT_EQ(sicily.primaryPrefix, "IT9");
}

TEST(InstalledFile, CallsAndPrefixesFindTheirEntities) {
  struct Row {
    const char* word;
    const char* entity;
    int cq, itu;
  };
  const Row rows[] = {
      {"JA1ABC", "Japan", 25, 45},
      {"JA", "Japan", 25, 45},
      {"W1AW", "United States of America", 5, 8},
      {"W1AW/P", "United States of America", 5, 8},
      {"W1AW/M", "United States of America", 5, 8},
      {"W1AW/0", "United States of America", 4, 7},
      {"F/W1AW", "France", 14, 27},
      {"KH6/W1AW", "Hawaii", 31, 61},
      {"W1AW/KH6", "Hawaii", 31, 61},
      {"VP2E/K1ABC", "Anguilla", 8, 11},
      {"VK2", "Australia", 30, 59},
      {"VK2ABC", "Australia", 30, 59},
      {"ZS6ABC", "South Africa", 38, 57},
      {"VE3ABC", "Canada", 4, 4},     // VE3(4)[4]
      {"VE1ABC/3", "Canada", 4, 4},   // moved into call area 3
      {"VE2FK", "Canada", 5, 9},      // =VE2FK[9] over VE2[4]
      {"UA9ABC", "Asiatic Russia", 17, 30},
      {"UA3ABC/9", "Asiatic Russia", 17, 30},
      {"MM/W1AW", "Scotland", 14, 27},
      {"3D2AG/P", "Rotuma Island", 32, 56},
      {"3D2ABC", "Fiji", 32, 56},
      // Listed under Scotland and under Shetland Islands: the more exact.
      {"GB2ELH", "Shetland Islands", 14, 27},
      {"IT9ABC", "Sicily", 15, 28},
      // A real call under Serbia; the version pseudo-call is no call of Canada's.
      {"VERSION", "Serbia", 15, 28},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    const auto resolution = resolveWord(installed(), row.word);
    const auto* resolved = std::get_if<Resolved>(&resolution);
    ASSERT_NE(resolved, nullptr) << std::get<Refused>(resolution).words;
    EXPECT_EQ(resolved->entity.name, row.entity);
    EXPECT_EQ(resolved->facts.cqZone, row.cq);
    EXPECT_EQ(resolved->facts.ituZone, row.itu);
  }
  EXPECT_EQ(installed().wholeCall("VER20230502"), nullptr);
  EXPECT_NE(installed().wholeCall("VERSION"), nullptr);
}

TEST(InstalledFile, NamesAndRefusals) {
  const auto southAfrica = std::get<Resolved>(resolveWord(installed(), "south africa"));
  EXPECT_EQ(southAfrica.entity.primaryPrefix, "ZS");
  EXPECT_EQ(std::get<Resolved>(resolveWord(installed(), "JAPAN")).entity.primaryPrefix, "JA");

  const auto russia = std::get<Refused>(resolveWord(installed(), "russia"));
  EXPECT_EQ(russia.reason, Refusal::ambiguous);
  EXPECT_THAT(russia.candidates, ElementsAre("European Russia (UA)", "Asiatic Russia (UA9)"));
  const auto korea = std::get<Refused>(resolveWord(installed(), "korea"));
  EXPECT_EQ(korea.candidates.size(), 2u);

  for (const char* word : {"W1AW/MM", "II0PN/MM", "NQ4I/AM"}) {
    EXPECT_EQ(std::get<Refused>(resolveWord(installed(), word)).reason, Refusal::noFixedPlace) << word;
  }
  EXPECT_EQ(std::get<Refused>(resolveWord(installed(), "tokyo")).reason, Refusal::notFound);
  EXPECT_EQ(std::get<Refused>(resolveWord(installed(), "VP2")).candidates.size(), 3u);
}

// Every alias of the file leads back to its entity by the rules a word is
// resolved by: each whole call as typed (but those of ships and aircraft),
// each prefix as a word (but those that are a whole call too, as RA9J is,
// which the whole call takes).
TEST(InstalledFile, EveryAliasLeadsBackToItsEntity) {
  const CountryFile& file = installed();
  for (const auto* aliases : {&file.prefixes(), &file.wholeCalls()}) {
    for (const Alias& alias : *aliases) {
      if (alias.text.find("/MM") != std::string::npos || alias.text.find("/AM") != std::string::npos) continue;
      if (!alias.wholeCall && file.wholeCall(alias.text)) continue;
      const auto resolution = resolveCallsign(file, alias.text);
      const auto* resolved = std::get_if<Resolved>(&resolution);
      ASSERT_NE(resolved, nullptr) << alias.text << ": " << std::get<Refused>(resolution).words;
      EXPECT_EQ(resolved->entity, file.entities()[alias.entity]) << alias.text;
      EXPECT_EQ(resolved->facts, withOverrides(file.entities()[alias.entity].facts, alias.overrides)) << alias.text;
    }
  }
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in{std::string(text)};
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

Single decimal(const std::string& text) {
  Single value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// cty.csv is the same file written otherwise: a row per entity with its
// aliases on it, in the same conventions. Each row's facts and prefixes
// must be what cty.dat gave. (Its whole calls are left out: upstream's two
// files differ in a few, as =RI1F, a prefix in cty.dat.)
TEST(InstalledFile, AgreesWithItsSiblingCsv) {
  std::ifstream csv("/usr/share/hamradio-files/cty.csv");
  ASSERT_TRUE(csv) << "no cty.csv beside cty.dat";
  const CountryFile& file = installed();
  std::size_t rows = 0;
  for (std::string line; std::getline(csv, line);) {
    const std::vector<std::string> fields = split(line, ',');
    ASSERT_EQ(fields.size(), 10u) << line;
    ++rows;
    SCOPED_TRACE(fields[1]);
    const std::string prefix = fields[0].starts_with('*') ? fields[0].substr(1) : fields[0];
    const auto entity = std::find_if(file.entities().begin(), file.entities().end(),
                                     [&](const Entity& e) { return e.primaryPrefix == prefix; });
    ASSERT_NE(entity, file.entities().end());
    EXPECT_EQ(entity->dxcc, !fields[0].starts_with('*'));
    EXPECT_EQ(continentCode(entity->facts.continent), fields[3]);
    EXPECT_EQ(entity->facts.cqZone, std::stoi(fields[4]));
    EXPECT_EQ(entity->facts.ituZone, std::stoi(fields[5]));
    EXPECT_EQ(entity->facts.position, EarthPoint::fromWestLongitude(decimal(fields[6]), decimal(fields[7])));
    EXPECT_EQ(entity->facts.offsetMinutes, -static_cast<int>(std::stod(fields[8]) * 60));
    ASSERT_TRUE(fields[9].ends_with(';'));
    std::vector<std::string> csvPrefixes;
    for (const std::string& written : split(fields[9].substr(0, fields[9].size() - 1), ' ')) {
      if (!written.starts_with('=')) csvPrefixes.push_back(written.substr(0, written.find_first_of("([<{~")));
    }
    std::vector<std::string> datPrefixes;
    const auto index = static_cast<std::size_t>(entity - file.entities().begin());
    for (const Alias& alias : file.prefixes()) {
      if (alias.entity == index) datPrefixes.push_back(alias.text);
    }
    std::sort(csvPrefixes.begin(), csvPrefixes.end());
    EXPECT_EQ(datPrefixes, csvPrefixes);
  }
  EXPECT_EQ(rows, file.entities().size());
}

// A scratch folder that goes with the test.
class Scratch {
 public:
  Scratch() {
    char name[] = "/tmp/quorvex-dxcc-test-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    path_ = name;
  }
  ~Scratch() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

constexpr const char* monaco = "Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n";

TEST(CountryFileOnDisk, NamesThePathInEveryReasonWhyNot) {
  const Scratch scratch;
  const auto reason = [](const std::filesystem::path& path) {
    const auto result = readCountryFile(path);
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "read";
  };
  EXPECT_EQ(reason(scratch.path() / "none.dat"),
            "the country file " + (scratch.path() / "none.dat").string() + ": No such file or directory");
  EXPECT_EQ(reason(scratch.path()), "the country file " + scratch.path().string() + ": Is a directory");
  writeText(scratch.path() / "bad.dat", "Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A,\n");
  EXPECT_EQ(reason(scratch.path() / "bad.dat"), "the country file " + (scratch.path() / "bad.dat").string() +
                                                    ": line 2: the aliases of \"Monaco\" (line 1) are not ended by ';'");
  writeText(scratch.path() / "good.dat", monaco);
  EXPECT_EQ(reason(scratch.path() / "good.dat"), "read");
}

TEST(CountryFileOnDisk, IsReadOnTheFirstAskAndKeptForTheRun) {
  const Scratch scratch;
  const std::filesystem::path path = scratch.path() / "cty.dat";
  const CountryFileOnFirstUse source(path);
  EXPECT_EQ(source.path(), path);
  // Not read when made: the file may come after.
  writeText(path, monaco);
  const auto& first = source.get();
  ASSERT_TRUE(std::holds_alternative<CountryFile>(first));
  // Changed or gone, it is not read again.
  std::filesystem::remove(path);
  const auto& second = source.get();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(std::get<CountryFile>(second).entities().front().name, "Monaco");

  // A failure is kept too.
  const CountryFileOnFirstUse missing(scratch.path() / "none.dat");
  ASSERT_TRUE(std::holds_alternative<std::string>(missing.get()));
  writeText(scratch.path() / "none.dat", monaco);
  EXPECT_TRUE(std::holds_alternative<std::string>(missing.get()));
  EXPECT_EQ(CountryFileOnFirstUse().path(), "/usr/share/hamradio-files/cty.dat");
}

}  // namespace
}  // namespace quorvex::dxcc
