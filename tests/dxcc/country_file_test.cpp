// The country file's text read into values, on small files of the tests'
// own: the header's fields and their conventions, the five overrides, the
// file's date, a call listed twice, and every fault with its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "dxcc/country_file.h"

namespace quorvex::dxcc {
namespace {

using ::testing::HasSubstr;

// ADD_FAILURE records the fault's text without stopping the test, and unlike ASSERT_* it may stand
// in a function that returns a value. After a fault the caller goes on with an empty CountryFile,
// so a test that indexes entities() should first be sure the text parsed.
CountryFile parsed(std::string_view text) {
  auto result = parseCountryFile(text);
  if (const auto* fault = std::get_if<CountryFileFault>(&result)) {
    ADD_FAILURE() << fault->message();
    return {};
  }
  // The move takes the whole file out of the variant, which works without a copy only while
  // `result` is not const.
  return std::get<CountryFile>(std::move(result));
}

// Each override alone on its own alias, all five on one, and a second
// entity of another list holding the file's date.
constexpr std::string_view overridesFile =
    "Testland:                 14:  27:  EU:   52.77:     1.47:     0.0:  TL:\n"
    "    TL,TM(15),TN[28],=TL1ABC<10.5/-20.25>,=TL2XYZ{AF},TP~-5.75~,\n"
    "    TO(16)[29]<-33.5/70.25>{SA}~3.0~;\n"
    "Farland:                  25:  45:  AS:  -36.40:  -138.38:    -9.0:  *FL:\n"
    "    FL,=VER20991231;\n";

// One entity lies west at offset 0, the other east and ahead of UTC, so a lost or doubled change
// of sign shows in Farland. The coordinates are compared exactly: each has to be the very single
// its literal gives.
TEST(CountryFile, ReadsTheHeaderWestPositiveAndTheOffsetAsHoursToAddForUtc) {
  const CountryFile file = parsed(overridesFile);
  // Has to be an ASSERT: the lines below index both entities, and parsed() returns none after a
  // fault.
  ASSERT_EQ(file.entities().size(), 2u);
  const Entity& testland = file.entities()[0];
  EXPECT_EQ(testland.name, "Testland");
  EXPECT_EQ(testland.primaryPrefix, "TL");
  EXPECT_TRUE(testland.dxcc);
  EXPECT_EQ(testland.facts.cqZone, 14);
  EXPECT_EQ(testland.facts.ituZone, 27);
  EXPECT_EQ(testland.facts.continent, Continent::europe);
  EXPECT_EQ(testland.facts.position.latitude(), 52.77f);
  EXPECT_EQ(testland.facts.position.westLongitude(), 1.47f);  // 1.47 W
  EXPECT_EQ(testland.facts.offsetMinutes, 0);

  const Entity& farland = file.entities()[1];
  EXPECT_EQ(farland.primaryPrefix, "FL");  // the '*' is the flag, not the prefix
  EXPECT_FALSE(farland.dxcc);
  EXPECT_EQ(farland.facts.position.latitude(), -36.40f);
  // The file's -138.38 counts west as positive, so the east reading is its negation; Testland is
  // read through westLongitude() and keeps the file's sign.
  EXPECT_EQ(farland.facts.position.eastLongitude(), 138.38f);  // -138.38: 138.38 E
  EXPECT_EQ(farland.facts.offsetMinutes, 9 * 60);              // -9.0: UTC+9
}

// EntityFacts is compared whole, so an override that also touched a second fact would fail here.
// Each `expected` starts again from `own`, which keeps one alias's change out of the next one's
// check.
TEST(CountryFile, EachOverrideReplacesItsOwnFactAlone) {
  const CountryFile file = parsed(overridesFile);
  const EntityFacts own = file.entities()[0].facts;
  // Puts an alias's overrides on the facts of the entity its index names. A null alias gives
  // default facts after the recorded failure, so the remaining aliases are still checked.
  const auto factsOf = [&](const Alias* alias) {
    EXPECT_NE(alias, nullptr);
    return alias ? withOverrides(file.entities()[alias->entity].facts, alias->overrides) : EntityFacts{};
  };
  EXPECT_EQ(factsOf(file.prefix("TL")), own);

  EntityFacts expected = own;
  expected.cqZone = 15;
  EXPECT_EQ(factsOf(file.prefix("TM")), expected);

  expected = own;
  expected.ituZone = 28;
  EXPECT_EQ(factsOf(file.prefix("TN")), expected);

  expected = own;
  // Latitude comes first between the brackets. The expected point is built from the east
  // longitude, so the parser's west-positive -20.25 has to come out equal to 20.25 E.
  expected.position = EarthPoint::fromEastLongitude(10.5f, 20.25f);  // <10.5/-20.25>, west positive
  EXPECT_EQ(factsOf(file.wholeCall("TL1ABC")), expected);

  expected = own;
  expected.continent = Continent::africa;
  EXPECT_EQ(factsOf(file.wholeCall("TL2XYZ")), expected);

  expected = own;
  expected.offsetMinutes = 5 * 60 + 45;  // ~-5.75~: UTC+5:45
  EXPECT_EQ(factsOf(file.prefix("TP")), expected);

  // TO stands on the second alias line and carries all five overrides at once. Its 70.25 is
  // already west positive and stays as written, while ~3.0~, three hours to add for UTC, becomes
  // -180 minutes.
  const EntityFacts all{16, 29, Continent::southAmerica, EarthPoint::fromWestLongitude(-33.5f, 70.25f), -3 * 60};
  EXPECT_EQ(factsOf(file.prefix("TO")), all);
}

TEST(CountryFile, TheVersionPseudoCallIsTheFilesDateAndNoCall) {
  const CountryFile file = parsed(overridesFile);
  ASSERT_TRUE(file.date().has_value());
  EXPECT_EQ(*file.date(), (FileDate{2099, 12, 31}));
  EXPECT_EQ(isoDate(*file.date()), "2099-12-31");
  EXPECT_EQ(file.wholeCall("VER20991231"), nullptr);

  // Only =VER and a real date in eight digits is one; anything else is a call.
  const CountryFile other = parsed(
      "Serbia:  15:  28:  EU:   44.00:   -21.00:    -1.0:  YU:\n"
      "    YU,=VERSION,=VER2023,=VER20231399;\n");
  // VERSION has no digits, VER2023 has only four, and VER20231399 has eight but names month 13;
  // each fails the date test at a different step and has to stay in the list as a call.
  EXPECT_FALSE(other.date().has_value());
  for (const char* call : {"VERSION", "VER2023", "VER20231399"}) {
    EXPECT_NE(other.wholeCall(call), nullptr) << call;
  }
}

// VK9XAB begins with both VK and VK9X, and the longer wins; VK9AB does not begin with VK9X and
// falls back to VK. VP2 finds nothing because the listed prefix must fit whole inside the word,
// and VP2E is longer. prefix() wants the exact text, so VK9 is null though VK9X is listed.
TEST(CountryFile, LooksUpPrefixesWholeLongestAndByTheirStart) {
  const CountryFile file = parsed(
      "Anguilla:    08:  11:  NA:   18.23:    63.00:     4.0:  VP2E:\n"
      "    VP2E;\n"
      "Montserrat:  08:  11:  NA:   16.75:    62.18:     4.0:  VP2M:\n"
      "    VP2M;\n"
      "Australia:   30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
      "    VK,VK9X;\n");
  EXPECT_EQ(file.longestPrefixOf("VK9XAB")->text, "VK9X");
  EXPECT_EQ(file.longestPrefixOf("VK9AB")->text, "VK");
  EXPECT_EQ(file.longestPrefixOf("VP2"), nullptr);
  EXPECT_EQ(file.prefix("VK9"), nullptr);
  std::vector<std::string> starting;
  for (const Alias* alias : file.prefixesStartingWith("VP2")) starting.push_back(alias->text);
  // This order is both the file's and the alphabet's.
  EXPECT_EQ(starting, (std::vector<std::string>{"VP2E", "VP2M"}));
}

// GB2ELH goes to Shetland Islands, whose '*' marks another list, although Scotland comes first.
// Scotland and Wales both lack the '*', so GB2AAA stays with the earlier one.
TEST(CountryFile, ACallListedTwiceBelongsToTheEntityOfAnotherListElseToTheFirst) {
  // As Scotland and Shetland Islands both list =GB2ELH.
  const CountryFile file = parsed(
      "Scotland:          14:  27:  EU:   56.82:     4.18:     0.0:  GM:\n"
      "    GM,=GB2ELH,=GB2AAA;\n"
      "Shetland Islands:  14:  27:  EU:   60.50:     1.50:     0.0:  *GM/s:\n"
      "    =GB2ELH;\n"
      "Wales:             14:  27:  EU:   52.28:     3.73:     0.0:  GW:\n"
      "    GW,=GB2AAA;\n");
  EXPECT_EQ(file.entities()[file.wholeCall("GB2ELH")->entity].name, "Shetland Islands");
  EXPECT_EQ(file.entities()[file.wholeCall("GB2AAA")->entity].name, "Scotland");
  // Four listings leave two entries: the losing duplicate is dropped, not kept beside the winner.
  EXPECT_EQ(file.wholeCalls().size(), 2u);
}

// The blank lines stand before the header and in the middle of the aliases, where they must not
// end the list. A tab serves as the indent that marks an alias line, and also as the space after a
// header's colon.
TEST(CountryFile, TakesCarriageReturnsBlankLinesAndTabs) {
  const CountryFile file = parsed(
      "\r\nMonaco:\t14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\r\n"
      "\t3A,\r\n"
      "\r\n"
      "    =3A/4Z5KJ/LH;\r\n");
  ASSERT_EQ(file.entities().size(), 1u);
  EXPECT_EQ(file.entities()[0].name, "Monaco");
  EXPECT_NE(file.wholeCall("3A/4Z5KJ/LH"), nullptr);
}

TEST(CountryFile, NamesEachFaultWithItsLine) {
  const std::string good = "Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n";
  struct Row {
    std::string text;
    std::size_t line;
    const char* what;
  };
  const Row rows[] = {
      {"", 0, "no entity"},
      {"\n  \n", 0, "no entity"},
      {"Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:\n    3A;\n", 1, "8 fields"},
      {"Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A: x\n    3A;\n", 1, "text after the 8 fields"},
      {" :  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n", 1, "without an entity's line"},
      {"  x:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n", 1, "without an entity's line"},
      {":  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n", 1, "without a name"},
      {"Monaco:  41:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n", 1, "CQ zone \"41\" is not a zone 1 to 40"},
      {"Monaco:  14:  0:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n", 1, "ITU zone \"0\""},
      {"Monaco:  14:  27:  XX:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n", 1, "continent \"XX\""},
      {"Monaco:  14:  27:  EU:   90.5:    -7.40:    -1.0:  3A:\n    3A;\n", 1, "latitude \"90.5\""},
      {"Monaco:  14:  27:  EU:   43.73:    180.01:    -1.0:  3A:\n    3A;\n", 1, "longitude \"180.01\""},
      {"Monaco:  14:  27:  EU:   43.73:    -7.40:    -14.5:  3A:\n    3A;\n", 1, "time offset \"-14.5\""},
      {"Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.01:  3A:\n    3A;\n", 1, "not a whole number of minutes"},
      {"Monaco:  14:  27:  EU:   43.73:    N7.40:    -1.0:  3A:\n    3A;\n", 1, "longitude \"N7.40\""},
      {"Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  *:\n    3A;\n", 1, "\"*\" is not a primary prefix"},
      {good, 1, "\"Monaco\" (line 1) are not ended by ';'"},
      {good + "    3A,\n" + good + "    3A;\n", 3, "(line 1) are not ended by ';'"},
      {good + good, 2, "not ended by ';'"},
      {good + "    3A\n    3B;\n", 2, "ends with ',' or with the ';'"},
      {good + "    3A;x\n", 2, "text after the ';'"},
      {good + "    3A,,3B;\n", 2, "an empty alias"},
      {good + "    3A,\n    ;\n", 3, "an empty alias"},
      {good + "    3a;\n", 2, "other than A-Z, 0-9 and /"},
      {good + "    =;\n", 2, "no call or prefix"},
      {good + "    3A(14;\n", 2, "opened by '(' is not closed"},
      {good + "    3A(14)(15);\n", 2, "overrides a value twice"},
      {good + "    3A(99);\n", 2, "CQ zone \"99\""},
      {good + "    3A<43.7>;\n", 2, "<latitude/longitude>"},
      {good + "    3A<43.7/200>;\n", 2, "longitude \"200\""},
      {good + "    3A{XX};\n", 2, "continent \"XX\""},
      {good + "    3A~x~;\n", 2, "time offset \"x\""},
      {good + "    3A(14)x;\n", 2, "\"x\" is not an override"},
      // The file's own text comes escaped.
      {good + "    3A\x1b[31m;\n", 2, "alias \"3A\\x1b[31m\" has a character other than"},
      {good + "    3A;\n" + "\x01Monaco:  14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A;\n", 3, "control character"},
  };
  // Only a part of the wording is matched. A row that parses without a fault ends the test at
  // once, since `fault` is read right after.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const auto result = parseCountryFile(row.text);
    const auto* fault = std::get_if<CountryFileFault>(&result);
    ASSERT_NE(fault, nullptr);
    EXPECT_EQ(fault->line, row.line);
    EXPECT_THAT(fault->what, HasSubstr(row.what));
    EXPECT_EQ(fault->message(), row.line ? "line " + std::to_string(row.line) + ": " + fault->what : fault->what);
  }
}

// Rounding to the minute still has a limit: the fault table's -1.01 h would be 60.6 minutes and is
// refused.
TEST(CountryFile, AnOffsetInDecimalHoursIsTakenToTheMinute) {
  // 5.1 h is not exact in binary, 306 minutes it is.
  const CountryFile file = parsed("Eastland:  14:  27:  EU:  1.0:  1.0:  -5.1:  EL:\n    EL~5.1~;\n");
  EXPECT_EQ(file.entities()[0].facts.offsetMinutes, 306);
  // The override is stored with its sign already turned, +5.1 in the file giving -306, so
  // withOverrides() can put it in place of the entity's offset as it is.
  EXPECT_EQ(file.prefix("EL")->overrides.offsetMinutes, -306);
}

// Each code has to survive the way to a Continent and back. Lower case and the empty string give
// no value instead of some default continent.
TEST(CountryFile, ContinentsByTheirCodes) {
  for (const char* code : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}) {
    const auto continent = continentFromCode(code);
    ASSERT_TRUE(continent.has_value()) << code;
    EXPECT_EQ(continentCode(*continent), code);
  }
  EXPECT_FALSE(continentFromCode("eu").has_value());
  EXPECT_FALSE(continentFromCode("").has_value());
}

}  // namespace
}  // namespace quorvex::dxcc
