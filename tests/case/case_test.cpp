// One case from its words and defaults: where each end came from, the
// labels the dialogue would give them, the date with its year, the solar
// activity, the options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case/case.h"

namespace quorvex {
namespace {

// Builds the words most tests start from. The sunspot number of 100 is there so that a case has
// its solar activity without a table or a default. A test that wants a flux must clear it first,
// as the two exclude each other. An empty `to` leaves a single word in `from`, which is how a lone
// destination is given.
CaseWords wordsOf(std::string from, std::string to, std::string date = "15,3") {
  CaseWords words;
  words.from = std::move(from);
  words.to = std::move(to);
  words.dateAndActivity.date = std::move(date);
  words.dateAndActivity.sunspotNumber = "100";
  return words;
}

// The path number follows from where the ends came from. A preset gives its own number (9 for
// Paris), a typed receiver gives 17, and a typed receiver reached from the settings' station gives
// 16. The last row has a station too, but names both ends itself, so it stays at 17.
TEST(ReadCase, NamesEachEndAndWhereItCameFrom) {
  struct Row {
    const char* name;
    CaseWords words;
    std::optional<std::string> station;
    std::optional<std::string> callsign;
    int path;
    EndSource from;
    EndSource to;
    const char* txLabel;
    const char* rxLabel;
  };
  const Row rows[] = {
      // The settings' callsign names the settings' station only.
      {"a preset from a locator", wordsOf("FN42", "paris"), std::nullopt, "W1AW", 9, EndSource::locator,
       EndSource::preset, "Transmitter", "to Paris"},
      {"two typed points", wordsOf("42.36N,71.06W", "33.9S,18.4E"), std::nullopt, std::nullopt, 17,
       EndSource::position, EndSource::position, "Transmitter", "Receiver"},
      {"one word: TO from the station", wordsOf("JO62", ""), "FN42", "W1AW", 16, EndSource::station,
       EndSource::locator, "W1AW", "Receiver"},
      {"two words beside a station", wordsOf("JO62", "FN42"), "IO91", std::nullopt, 17, EndSource::locator,
       EndSource::locator, "Transmitter", "Receiver"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CaseWordDefaults defaults;
    defaults.station = row.station;
    defaults.callsign = row.callsign;
    const Case c = caseFromWords(row.words, defaults).value();
    EXPECT_EQ(c.pathChoice, static_cast<Single>(row.path));
    EXPECT_EQ(c.transmitterSource, row.from);
    EXPECT_EQ(c.receiverSource, row.to);
    EXPECT_EQ(c.txLabel, row.txLabel);
    EXPECT_EQ(c.rxLabel, row.rxLabel);
  }
}

TEST(ReadCase, KeepsTheDateWithItsYearAndTheOptions) {
  CaseWords words = wordsOf("FN42", "paris", "2027-03-15");
  // wordsOf has put 100 here. Left in place beside the flux below, it would turn the case into a
  // usage refusal.
  words.dateAndActivity.sunspotNumber.clear();
  words.dateAndActivity.solarFlux = "250";
  words.flag = "14";
  words.print = true;
  const Case c = caseFromWords(words).value();
  EXPECT_EQ(c.calendarDate(), (CalendarDate{2027, 3, 15}));
  EXPECT_TRUE(c.yearGiven);
  EXPECT_EQ(c.solarFlux, 250);
  EXPECT_TRUE(c.fluxBeyondReliable);
  // Only the sign is checked: the number is converted from the flux, and the exact conversions are
  // compared in the tests of parseSolarFlux.
  EXPECT_GT(c.sunspotNumber, 0);
  EXPECT_TRUE(c.flagOn);
  EXPECT_EQ(c.flagFrequency, 14);
  EXPECT_TRUE(c.hardcopy);
  EXPECT_EQ(c.activitySource.kind, ActivitySource::Kind::given);
  EXPECT_EQ(c.activitySource.month.year, 2027);

  const Case dayAndMonth = caseFromWords(wordsOf("FN42", "paris", "15,3")).value();
  EXPECT_FALSE(dayAndMonth.yearGiven);
  // A case given by sunspot number holds 0 for its flux, so 0 here means that no flux was given.
  EXPECT_EQ(dayAndMonth.solarFlux, 0);
}

TEST(ReadCase, RefusesWhatIsMissing) {
  // Returns the refusal's text, with a prefix when its kind is not usage. One string comparison
  // then checks both the wording and the kind, and an accepted case shows up as "accepted".
  const auto usage = [](const CaseWords& words, const CaseWordDefaults& defaults = {}) {
    const Expected<Case> read = caseFromWords(words, defaults);
    if (read) return std::string("accepted");
    return (read.refusal().kind == Refusal::Kind::usage ? "" : "not a usage fault: ") + read.refusal().text;
  };
  EXPECT_EQ(usage(wordsOf("", "")), "FROM and TO are required");
  // One word with no station is TO, whatever its form: the station is missing.
  for (const char* word : {"FN42", "paris", "42N,71W"}) EXPECT_EQ(usage(wordsOf(word, "")), noHomeStation) << word;
  CaseWordDefaults station;
  station.station = "FN42";
  // A station can stand for FROM but never for TO, so with no word at all it does not help.
  EXPECT_EQ(usage(wordsOf("", ""), station), "FROM and TO are required");
  // With a station, the lone word becomes TO and both ends are settled. The date is then the only
  // thing missing.
  EXPECT_EQ(usage(wordsOf("paris", "", ""), station), "--date is required");
  EXPECT_EQ(usage(wordsOf("FN42", "paris", "")), "--date is required");
}

TEST(CaseFromWords, GivesTheCaseOrARefusalWithItsKindAndStatus) {
  struct Row {
    CaseWords words;
    bool ok;
    Refusal::Kind kind;
    const char* says;
  };
  // Keeps the 100 of wordsOf and adds a flux, which makes the conflicting pair.
  CaseWords bothActivities = wordsOf("FN42", "paris");
  bothActivities.dateAndActivity.solarFlux = "150";
  const Row rows[] = {
      {wordsOf("FN42", "paris"), true, Refusal::Kind::badValue, ""},
      {wordsOf("FN42", "atlantis"), false, Refusal::Kind::badValue, "TO"},
      {wordsOf("FN42", "paris", "31,2"), false, Refusal::Kind::badValue, "--date"},
      {wordsOf("FN42", ""), false, Refusal::Kind::usage, "no home station"},
      {bothActivities, false, Refusal::Kind::usage, "--ssn and --flux exclude each other"},
  };
  for (const Row& row : rows) {
    const Expected<Case> read = caseFromWords(row.words);
    // An assertion, because the lines below ask for a refusal, which only a row that was refused
    // has. For the accepted row the kind and text are not looked at.
    ASSERT_EQ(read.ok(), row.ok) << row.says;
    if (row.ok) continue;
    EXPECT_EQ(read.refusal().kind, row.kind) << row.says;
    EXPECT_EQ(read.refusal().status(), row.kind == Refusal::Kind::usage ? exitUsage : exitBadValue);
    EXPECT_NE(read.refusal().text.find(row.says), std::string::npos) << read.refusal().text;
  }
}

// A given FROM leaves the words alone, and so does a station when the words are destinations only.
// Otherwise the first word is FROM, even beside a station: "JO62", "lima" with IO91 gives JO62 and
// leaves "lima". With nothing to take, the result is an empty string.
TEST(PickFrom, TheGivenOneElseTheStationForDestinationsElseTheFirstWord) {
  struct Row {
    const char* given;
    std::optional<std::string> station;
    std::vector<std::string> words;
    bool destinationsOnly;
    const char* from;
    std::vector<std::string> left;
  };
  const Row rows[] = {
      {"FN42", "IO91", {"paris", "lima"}, true, "FN42", {"paris", "lima"}},
      {"", "IO91", {"paris", "lima"}, true, "IO91", {"paris", "lima"}},
      {"", "IO91", {"JO62", "lima"}, false, "JO62", {"lima"}},
      {"", std::nullopt, {"JO62", "lima"}, true, "JO62", {"lima"}},
      {"", std::nullopt, {}, true, "", {}},
  };
  for (const Row& row : rows) {
    // pickFrom removes the word it uses from the list it is passed, so each row works on its own
    // copy and then checks what is left.
    std::vector<std::string> words = row.words;
    EXPECT_EQ(pickFrom(row.given, row.station, words, row.destinationsOnly), row.from);
    EXPECT_EQ(words, row.left);
  }
}

// The station's half is built once and used for two destinations. The receivers must differ while
// transmitter and date stay equal, so nothing of Paris may carry over into the case to Lima.
TEST(CaseTo, TheStationsPartGoesToEveryDestination) {
  DateAndActivity when = readDateAndActivity({"2027-03-15", "100", "", ""}).value();
  const Case station = stationCase(parsePosition("FN42", End::from).value(), when, std::string("W1AW"));
  EXPECT_EQ(station.txLabel, "W1AW");
  const Case toParis = caseTo(station, parsePosition("paris", End::to).value(), std::string("W1AW"));
  const Case toLima = caseTo(station, parsePosition("lima", End::to).value(), std::string("W1AW"));
  EXPECT_EQ(toParis.rxLabel, "to Paris");
  EXPECT_NE(toParis.receiver, toLima.receiver);
  EXPECT_EQ(toParis.transmitter, toLima.transmitter);
  EXPECT_EQ(toLima.calendarDate(), (CalendarDate{2027, 3, 15}));
}

}  // namespace
}  // namespace quorvex
