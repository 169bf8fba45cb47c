// The words of a case with the country file: which reading wins (a
// position or locator by its form, then a preset, then the file), the
// forced forms, the refusals and their candidates, and that the file is
// asked for only by a word that needs it. Through the installed file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "case/case.h"
#include "case/case_words.h"
#include "dxcc/country_file_io.h"

namespace quorvex {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::variant<dxcc::CountryFile, std::string>& installedFile() {
  static const auto file = dxcc::readCountryFile(dxcc::installedCountryFile);
  return file;
}

// The installed file, with a count of the asks.
struct CountedSource {
  int asks = 0;
  CountryFileSource source() {
    return [this]() -> const std::variant<dxcc::CountryFile, std::string>& {
      ++asks;
      return installedFile();
    };
  }
};

TEST(EntityWords, WhichReadingWins) {
  struct Row {
    const char* word;
    EndSource source;
    const char* entity;  // "" for none
    EntityEnd::Given given;
    bool asksTheFile;
  };
  using Given = EntityEnd::Given;
  const Row rows[] = {
      {"FN42", EndSource::locator, "", Given::callsign, false},
      {"JN19", EndSource::locator, "", Given::callsign, false},  // a locator, though J is a prefix
      {"42.36N,71.06W", EndSource::position, "", Given::callsign, false},
      {"japan", EndSource::preset, "", Given::callsign, false},  // the preset, as in the dialogue
      {"JA", EndSource::entity, "Japan", Given::prefix, true},
      {"entity:japan", EndSource::entity, "Japan", Given::name, true},
      {"ENTITY:South Africa", EndSource::entity, "South Africa", Given::name, true},
      {"call:JN19", EndSource::entity, "Japan", Given::callsign, true},
      {"JA1ABC", EndSource::entity, "Japan", Given::callsign, true},
      {"ja1abc", EndSource::entity, "Japan", Given::callsign, true},
      {"VK2", EndSource::entity, "Australia", Given::prefix, true},
      {"KH6", EndSource::entity, "Hawaii", Given::prefix, true},
      {"F/W1AW", EndSource::entity, "France", Given::callsign, true},
      {"W1AW/P", EndSource::entity, "United States of America", Given::callsign, true},
      {"south africa", EndSource::entity, "South Africa", Given::name, true},
      {"cuba", EndSource::entity, "Cuba", Given::name, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    CountedSource counted;
    const Position p = parsePosition(row.word, End::to, counted.source()).value();
    EXPECT_EQ(p.source, row.source);
    EXPECT_EQ(counted.asks > 0, row.asksTheFile);
    if (*row.entity == '\0') {
      EXPECT_FALSE(p.entity.has_value());
      continue;
    }
    ASSERT_TRUE(p.entity.has_value());
    EXPECT_EQ(p.entity->entity.name, row.entity);
    EXPECT_EQ(p.entity->given, row.given);
    EXPECT_EQ(p.point, p.entity->facts.position);
  }
}

TEST(EntityWords, AnEntityIsPlacedByTheFilesFactsWithTheAliasesOverrides) {
  CountedSource counted;
  const Position japan = parsePosition("JA1ABC", End::to, counted.source()).value();
  EXPECT_EQ(japan.point.latitude(), 36.40f);
  EXPECT_EQ(japan.point.eastLongitude(), 138.38f);  // the file's -138.38 is east
  EXPECT_EQ(japan.entity->entity.primaryPrefix, "JA");
  EXPECT_EQ(japan.entity->facts.cqZone, 25);
  EXPECT_EQ(japan.entity->facts.ituZone, 45);
  // VE3's (4)[4] over Canada's 5 and 9.
  const Position ontario = parsePosition("VE3ABC", End::from, counted.source()).value();
  EXPECT_EQ(ontario.entity->facts.cqZone, 4);
  EXPECT_EQ(ontario.entity->facts.ituZone, 4);
  EXPECT_EQ(ontario.entity->entity.facts.cqZone, 5);
}

TEST(EntityWords, RefusalsSayWhyAndWhatIsAccepted) {
  struct Row {
    const char* word;
    End end;
    std::vector<const char*> says;
  };
  const Row rows[] = {
      // A city is not in the file: the forms there are, the presets for TO.
      {"tokyo", End::to, {"TO \"tokyo\": ", "Maidenhead locator", "call:WORD or entity:NAME", "the presets:"}},
      {"atlantis", End::from, {"FROM \"atlantis\": ", "a callsign or prefix (JA1ABC"}},
      {"russia", End::to, {"more than one entity:\n  European Russia (UA), Asiatic Russia (UA9)", "its prefix"}},
      {"W1AW/MM", End::to, {"maritime mobile", "no fixed place"}},
      {"W1AW/AM", End::from, {"aeronautical mobile"}},
      {"entity:tokyo", End::to, {"TO \"entity:tokyo\": "}},
      {"call:", End::to, {"TO \"call:\": "}},
      // Mistyped locators stay locators, not France or Finland.
      {"FN31p", End::to, {"4, 6 or 8 characters", "call:WORD"}},
      {"FN42yy", End::to, {"A to X"}},
      {"paris", End::from, {"a preset destination can only be TO"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.word);
    CountedSource counted;
    const Expected<Position> read = parsePosition(row.word, row.end, counted.source());
    ASSERT_FALSE(read) << "accepted";
    for (const char* part : row.says) EXPECT_THAT(read.refusal().text, HasSubstr(part));
  }
}

TEST(EntityWords, WithoutTheFileTheWordsAreRefusedAsBefore) {
  const Expected<Position> without = parsePosition("JA1ABC", End::to);
  ASSERT_FALSE(without) << "accepted";
  EXPECT_THAT(without.refusal().text, HasSubstr("must be digits"));
  EXPECT_THAT(without.refusal().text, Not(HasSubstr("call:")));
  // A file that cannot be read is named when a word needs it.
  const std::variant<dxcc::CountryFile, std::string> missing = std::string("the country file /nowhere: gone");
  const CountryFileSource source = [&missing]() -> const auto& { return missing; };
  const Expected<Position> unread = parsePosition("JA1ABC", End::to, source);
  ASSERT_FALSE(unread) << "accepted";
  EXPECT_THAT(unread.refusal().text, HasSubstr("the country file /nowhere: gone"));
  EXPECT_EQ(parsePosition("FN42", End::to, source)->source, EndSource::locator);
}

// The settings' callsign names the settings' station only; an end of the
// file is named by what it was given as; a callsign given with the case
// names FROM, whatever it is.
TEST(EntityWords, EachEndIsLabelledByWhatItIs) {
  struct Row {
    const char* name;
    const char* from;
    const char* to;
    std::optional<std::string> station;
    std::optional<std::string> givenCallsign;
    const char* txLabel;
    const char* rxLabel;
  };
  const Row rows[] = {
      {"the station with the settings' call", "JA1ABC", "", "FN42", std::nullopt, "W1AW", "JA1ABC"},
      {"another FROM: not the settings' call", "JO62qm15", "paris", "FN42", std::nullopt, "Transmitter",
       "to Paris"},
      {"another FROM by its call", "DL1ABC", "JA", "FN42", std::nullopt, "DL1ABC", "Japan"},
      {"an entity by name", "FN42", "entity:south africa", std::nullopt, std::nullopt, "Transmitter",
       "South Africa"},
      {"a callsign given labels any FROM", "JO62qm15", "JA1ABC", "FN42", "DL2XYZ", "DL2XYZ", "JA1ABC"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CaseWords words;
    words.from = row.from;
    words.to = row.to;
    words.dateAndActivity.date = "15,3";
    words.dateAndActivity.sunspotNumber = "100";
    if (row.givenCallsign) {
      words.callsign = *row.givenCallsign;
      words.callsignGiven = true;
    }
    CountedSource counted;
    CaseWordDefaults defaults;
    defaults.station = row.station;
    defaults.callsign = "W1AW";
    defaults.countryFile = counted.source();
    const Case c = caseFromWords(words, defaults).value();
    EXPECT_EQ(c.txLabel, row.txLabel);
    EXPECT_EQ(c.rxLabel, row.rxLabel);
  }
}

TEST(EntityWords, TheCaseKeepsWhatEachEndCameFrom) {
  CountedSource counted;
  CaseWords words;
  words.from = "W1AW";
  words.to = "ja1abc";
  words.dateAndActivity.date = "15,3";
  words.dateAndActivity.sunspotNumber = "100";
  CaseWordDefaults defaults;
  defaults.countryFile = counted.source();
  const Case c = caseFromWords(words, defaults).value();
  ASSERT_TRUE(c.transmitterEntity && c.receiverEntity);
  EXPECT_EQ(c.transmitterEntity->entity.name, "United States of America");
  EXPECT_EQ(c.receiverEntity->word, "ja1abc");
  EXPECT_EQ(c.receiverEntity->entity.name, "Japan");
  EXPECT_EQ(c.receiver, c.receiverEntity->facts.position);
  EXPECT_EQ(c.transmitterSource, EndSource::entity);
  // The far end's clock: the country file's standard time (west positive
  // there, east positive here), half hours kept.
  EXPECT_EQ(c.rxUtcOffsetHours, 9.0f);
  words.to = "VU2ABC";
  EXPECT_EQ(caseFromWords(words, defaults).value().rxUtcOffsetHours, 5.5f);
  words.to = "FN42";
  EXPECT_EQ(caseFromWords(words, defaults).value().rxUtcOffsetHours, std::nullopt);
}

}  // namespace
}  // namespace quorvex
