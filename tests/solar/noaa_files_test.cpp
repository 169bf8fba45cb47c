// The two NOAA files read and checked: good files give their values, and
// every fault is refused with the file, the record and the field named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixtures.h"
#include "solar/noaa_files.h"

namespace quorvex::solar {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The six values of June all differ, so two fields read into each other's place would show. May
// 2026 to June 2027 makes the 14 months.
TEST(NoaaFiles, ReadsTheForecast) {
  const std::vector<PredictedMonth> months = parsePredictedFile(fixtures::predicted);
  ASSERT_EQ(months.size(), 14u);
  EXPECT_EQ(months.front().month, (Month{2026, 5}));
  EXPECT_EQ(months.back().month, (Month{2027, 6}));
  const PredictedMonth& june = months[1];
  EXPECT_EQ(june.sunspotNumber, 99.0);
  EXPECT_EQ(june.highSunspotNumber, 140.0);
  EXPECT_EQ(june.lowSunspotNumber, 60.0);
  EXPECT_EQ(june.flux, 142.5);
  EXPECT_EQ(june.highFlux, 170.5);
  EXPECT_EQ(june.lowFlux, 110.5);
}

// A -1 becomes an empty optional rather than a number, and only in its own field: the months
// without smoothed values keep their measured flux.
TEST(NoaaFiles, ReadsTheObservationsWithMinusOneAsNotYetKnown) {
  const std::vector<ObservedMonth> months = parseObservedFile(fixtures::observed);
  ASSERT_EQ(months.size(), 11u);
  const ObservedMonth& june = months[5];  // integers are numbers too
  EXPECT_EQ(june.month, (Month{2026, 6}));
  EXPECT_EQ(june.sunspotNumber, 95.0);
  EXPECT_EQ(june.smoothedSunspotNumber, 100.0);
  EXPECT_EQ(june.flux, 142.0);
  EXPECT_EQ(june.smoothedFlux, 143.0);
  for (std::size_t i : {6u, 7u}) {  // -1 and -1.0
    EXPECT_EQ(months[i].flux.has_value(), true) << i;
    EXPECT_FALSE(months[i].smoothedFlux) << i;
    EXPECT_FALSE(months[i].smoothedSunspotNumber) << i;
  }
  EXPECT_EQ(months[6].flux, 141.7);
}

// Picks the parser a refused text is given to.
enum class Which { predicted, observed };

// One faulty text and the message it must give. A message names the file, then the record counted
// from 1, then the month in brackets once that has been read: a bad "time-tag" gives `record 1:`,
// a later field `record 1 (2027-03):`.
struct Refused {
  const char* name;
  Which file;
  std::string text;
  std::string message;  // the whole message, or its start when `startOnly`
  bool startOnly = false;
  // The default "" is contained in every string, so a row that leaves it out passes that check.
  const char* alsoSays = "";
};

// Good records that the rows below spoil in one place each. They must stay above `refusals`, since
// a file's globals are initialised in the order they are written and the table is built from these
// two.
const std::string goodPredicted = fixtures::predictedRecord("2027-03", "81.0", "131.6");
const std::string goodObserved = fixtures::observedRecord("2026-03", "101.2", "106.1", "150.9", "147.3");

// Replaces the first occurrence only. It aborts when `from` is missing, because the row would then
// hold an unspoiled record and test nothing. It runs while the globals are initialised, before any
// test could report a failure.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) std::abort();
  return text.replace(at, from.size(), to);
}

// Used to pass a limit by one: 10000 times `{},` and a last `{}` make 10001 entries, where 10000
// are allowed.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// googletest finds this by the type's namespace, so it must stay in the same one as `Refused`.
// Without it a failing row would be printed as the raw bytes of the struct instead of its name.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class NoaaFilesRefuse : public ::testing::TestWithParam<Refused> {};

// The parsed result is dropped, since only the exception counts. An exception of another type,
// such as one from the JSON library, is not caught here and fails the test too.
TEST_P(NoaaFilesRefuse, NamingTheFileRecordAndField) {
  const Refused& c = GetParam();
  try {
    if (c.file == Which::predicted) parsePredictedFile(c.text);
    else parseObservedFile(c.text);
    // Reached only when the parser threw nothing.
    FAIL() << "accepted: " << c.text;
  } catch (const SolarError& error) {
    // Only the start is compared where the JSON parser's own wording follows; everywhere else the
    // whole message must match.
    if (c.startOnly) EXPECT_THAT(error.message, StartsWith(c.message));
    else EXPECT_EQ(error.message, c.message);
    EXPECT_THAT(error.message, HasSubstr(c.alsoSays));
  }
}

// Truncated holds "[" and 40 characters, 41 in all, so the parser stops at column 42, just past
// the end. Depth counts the list and the record too: EightLevelsAreParsed adds six brackets to
// those two, makes 8 and fails only as a month, while NestedInADroppedField adds eight, makes 10
// and is refused although nobody reads that field. The observations take -1 as not known, but the
// forecast refuses it as out of range. A change to a limit or to a message's wording has to be
// made here as well.
const Refused refusals[] = {
    {"Truncated", Which::predicted, "[" + goodPredicted.substr(0, 40),
     "predicted-solar-cycle.json: not JSON: parse error at line 1, column 42", true, "end of input"},
    {"Malformed", Which::observed, "[" + goodObserved + ",, ]",
     "observed-solar-cycle-indices.json: not JSON: parse error", true, "syntax error"},
    {"Empty", Which::predicted, "", "predicted-solar-cycle.json: not JSON: ", true},
    {"AnHtmlPage", Which::observed, "<html>Service unavailable</html>",
     "observed-solar-cycle-indices.json: not JSON: ", true},
    {"NotAList", Which::predicted, goodPredicted,
     "predicted-solar-cycle.json: is an object, not a list of monthly records"},
    {"NoMonths", Which::predicted, "[]", "predicted-solar-cycle.json: holds no months"},
    {"NotARecord", Which::observed, "[" + goodObserved + ", 7]",
     "observed-solar-cycle-indices.json: record 2: is a number, not a record"},
    {"NoMonth", Which::predicted, "[" + replaced(goodPredicted, "\"time-tag\"", "\"time\"") + "]",
     "predicted-solar-cycle.json: record 1: \"time-tag\" is missing"},
    {"MonthThirteen", Which::predicted, "[" + replaced(goodPredicted, "2027-03", "2027-13") + "]",
     "predicted-solar-cycle.json: record 1: \"time-tag\" is \"2027-13\", not a month YYYY-MM"},
    {"ADay", Which::observed, "[" + replaced(goodObserved, "2026-03", "2026-03-01") + "]",
     "observed-solar-cycle-indices.json: record 1: \"time-tag\" is \"2026-03-01\", not a month "
     "YYYY-MM"},
    {"MonthAsNumber", Which::observed,
     "[" + replaced(goodObserved, "\"2026-03\"", "202603") + "]",
     "observed-solar-cycle-indices.json: record 1: \"time-tag\" is 202603, not a month YYYY-MM"},
    {"MissingFlux", Which::predicted,
     "[" + goodPredicted + "," +
         replaced(fixtures::predictedRecord("2027-04", "79.0", "130.4"), "\"predicted_f10.7\"",
                  "\"f10.7\"") +
         "]",
     "predicted-solar-cycle.json: record 2 (2027-04): \"predicted_f10.7\" is missing"},
    {"MissingSmoothedSunspots", Which::observed,
     "[" + replaced(goodObserved, "\"smoothed_ssn\"", "\"smooth_ssn\"") + "]",
     "observed-solar-cycle-indices.json: record 1 (2026-03): \"smoothed_ssn\" is missing"},
    {"FluxAsText", Which::predicted, "[" + replaced(goodPredicted, "170.5", "\"170.5\"") + "]",
     "predicted-solar-cycle.json: record 1 (2027-03): \"high_f10.7\" is \"170.5\", not a number"},
    {"FluxNull", Which::observed, "[" + replaced(goodObserved, "150.9", "null") + "]",
     "observed-solar-cycle-indices.json: record 1 (2026-03): \"f10.7\" is null, not a number"},
    {"SunspotsTrue", Which::predicted, "[" + replaced(goodPredicted, "60.0", "true") + "]",
     "predicted-solar-cycle.json: record 1 (2027-03): \"low_ssn\" is true, not a number"},
    {"FluxTooHigh", Which::predicted, "[" + replaced(goodPredicted, "131.6", "400.5") + "]",
     "predicted-solar-cycle.json: record 1 (2027-03): \"predicted_f10.7\" is 400.5, outside 50 to "
     "400"},
    {"FluxTooLow", Which::observed, "[" + replaced(goodObserved, "147.3", "49.9") + "]",
     "observed-solar-cycle-indices.json: record 1 (2026-03): \"smoothed_f10.7\" is 49.9, outside 50 "
     "to 400 (or -1, not known)"},
    {"SunspotsTooHigh", Which::observed, "[" + replaced(goodObserved, "101.2", "500.1") + "]",
     "observed-solar-cycle-indices.json: record 1 (2026-03): \"ssn\" is 500.1, outside 0 to 500 (or "
     "-1, not known)"},
    {"ForecastHasNoMinusOne", Which::predicted, "[" + replaced(goodPredicted, "81.0", "-1") + "]",
     "predicted-solar-cycle.json: record 1 (2027-03): \"predicted_ssn\" is -1, outside 0 to 500"},
    {"OnlyMinusOneIsNotKnown", Which::observed, "[" + replaced(goodObserved, "147.3", "-2") + "]",
     "observed-solar-cycle-indices.json: record 1 (2026-03): \"smoothed_f10.7\" is -2, outside 50 to "
     "400 (or -1, not known)"},
    {"HugeExponent", Which::observed, "[" + replaced(goodObserved, "150.9", "1e999") + "]",
     "observed-solar-cycle-indices.json: not JSON: number overflow parsing '1e999'"},
    {"MonthsBackwards", Which::predicted,
     "[" + goodPredicted + "," + fixtures::predictedRecord("2027-02", "79.0", "130.4") + "]",
     "predicted-solar-cycle.json: record 2 (2027-02): the month does not follow 2027-03, the month "
     "of record 1"},
    {"MonthTwice", Which::observed, "[" + goodObserved + "," + goodObserved + "]",
     "observed-solar-cycle-indices.json: record 2 (2026-03): the month does not follow 2026-03, the "
     "month of record 1"},
    // Bounds of what is parsed, each met before the memory grows with it.
    {"NestedBrackets", Which::predicted, std::string(4 << 20, '['),
     "predicted-solar-cycle.json: JSON nested more than 8 levels deep"},
    {"NestedInADroppedField", Which::observed,
     "[" + replaced(goodObserved, "}", ",\"junk\":[[[[[[[[1]]]]]]]]}") + "]",
     "observed-solar-cycle-indices.json: JSON nested more than 8 levels deep"},
    {"EightLevelsAreParsed", Which::predicted,
     "[" + replaced(goodPredicted, "\"2027-03\"", "[[[[[[]]]]]]") + "]",
     "predicted-solar-cycle.json: record 1: \"time-tag\" is [[[[[[]]]]]], not a month YYYY-MM"},
    {"TooManyRecords", Which::observed, "[" + repeated("{},", 10000) + "{}]",
     "observed-solar-cycle-indices.json: a JSON list or object of more than 10000 entries"},
    {"TooManyFields", Which::predicted, "[{" + repeated("\"low_ssn\":1,", 10000) + "\"low_ssn\":1}]",
     "predicted-solar-cycle.json: a JSON list or object of more than 10000 entries"},
    // The parser's quote of the text cut short.
    {"ALongBadText", Which::predicted, "[\"" + std::string(100000, 'a') + "\x01\"]",
     "predicted-solar-cycle.json: not JSON: parse error at line 1, column ", true, "aaa\xe2\x80\xa6"},
};

// Makes each row a test of its own, such as
// `Faults/NoaaFilesRefuse.NamingTheFileRecordAndField/MonthTwice`. Row names must therefore be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, NoaaFilesRefuse, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Unknown fields are passed over, even large and nested ones, as long as they keep within the
// limits on depth and entries.
TEST(NoaaFiles, ReadsTheRecordsWhateverElseTheyHold) {
  // Inside the list and the record, the innermost object here is at level 5 of the 8 allowed. The
  // text is 1 MiB long, so size alone is no reason to refuse a field that is not read.
  const std::string junk =
      ",\"junk\":{\"deep\":[1,2,{\"x\":null}]},\"more\":\"" + std::string(1 << 20, 'j') + "\"";
  // The record's first closing brace is its end, so the extra fields go in just before it.
  const std::string padded = "[" + replaced(goodPredicted, "}", junk + "}") + "]";
  const std::vector<PredictedMonth> months = parsePredictedFile(padded);
  ASSERT_EQ(months.size(), 1u);
  EXPECT_EQ(months[0].flux, 131.6);
  // Each file has its own set of field names: "ssn" belongs to the observations and not to the
  // forecast, and "observed_swpc_ssn" is not among the observed fields that are read.
  EXPECT_TRUE(isPredictedField("low_f10.7"));
  EXPECT_FALSE(isPredictedField("ssn"));
  EXPECT_TRUE(isObservedField("smoothed_f10.7"));
  EXPECT_FALSE(isObservedField("observed_swpc_ssn"));
}

}  // namespace
}  // namespace quorvex::solar
