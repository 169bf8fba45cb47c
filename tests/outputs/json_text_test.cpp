// JSON written straight into text: the same bytes as nlohmann::json's
// compact dump of the same values, so that predict's lines read as they
// always have and one case alone can be indented by the library.
#include "outputs/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "case/case.h"
#include "console/format.h"
#include "forecast/forecast.h"
#include "outputs/case_facts.h"
#include "outputs/predict_output.h"

namespace quorvex::outputs {
namespace {

std::string written(void (*write)(JsonText&)) {
  std::string text;
  JsonText json(text);
  write(json);
  return text;
}

TEST(JsonText, StringsAreEscapedAsTheLibraryEscapesThem) {
  const std::vector<std::string> texts = {
      "",           "W1AW",       "say \"hi\"",     "back\\slash", "\b\f\n\r\t",     std::string(1, '\0'),
      "\x01\x1f",   "\x7f",       "to Bogot\xc3\xa1", "56\xc2\xb0", "\"\xc3\xa9\\\n", "a/b",
  };
  for (const std::string& text : texts) {
    std::string out;
    JsonText(out).string(text);
    EXPECT_EQ(out, nlohmann::json(text).dump()) << text;
  }
  // A broken UTF-8 sequence is refused as the library refuses it.
  std::string out;
  EXPECT_THROW(JsonText(out).string("to \xff"), nlohmann::json::type_error);
}

TEST(JsonText, NumbersAreTheLibrarysDigits) {
  const std::vector<long> integers = {0, 7, -7, 16777215, std::numeric_limits<long>::min(),
                                      std::numeric_limits<long>::max()};
  for (const long value : integers) {
    std::string out;
    JsonText(out).integer(value);
    EXPECT_EQ(out, nlohmann::json(value).dump());
  }
  const std::vector<double> numbers = {0.0,     -0.0,   14.0,    33.1,     -159.7,  0.1,    1e-4,    1e-5,
                                       123.456, 1e15,   1e16,    1.5e300,  5e-324,  31270.0, 2.0 / 3,
                                       std::numeric_limits<double>::max(),  std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const double value : numbers) {
    std::string out;
    JsonText(out).number(value);
    EXPECT_EQ(out, nlohmann::json(value).dump()) << value;
  }
}

TEST(JsonText, ObjectsAndArraysTakeTheirCommasAsTheLibraryWritesThem) {
  const std::string text = written([](JsonText& json) {
    json.beginObject().key("a").integer(1).key("empty").beginArray().endArray();
    json.key("none").beginObject().endObject().key("list").beginArray().string("x").null().number(2.5);
    json.beginObject().key("b").null().endObject().beginArray().integer(3).endArray().endArray();
    json.key("yes").boolean(true).key("no").boolean(false);
    json.key("last").string("end").endObject();
  });
  nlohmann::ordered_json document;
  document["a"] = 1;
  document["empty"] = nlohmann::ordered_json::array();
  document["none"] = nlohmann::ordered_json::object();
  document["list"] = {"x", nullptr, 2.5, {{"b", nullptr}}, {3}};
  document["yes"] = true;
  document["no"] = false;
  document["last"] = "end";
  EXPECT_EQ(text, document.dump());
}

// The report's field of the MUF, blanks and overflow mark off: what the
// JSON's muf_mhz always was.
double fieldMuf(Single muf) {
  const std::string field = formatUsing("##.#", muf);
  return std::strtod(field.substr(field.find_first_not_of(" %")).c_str(), nullptr);
}

TEST(JsonText, TheMufToOneDecimalIsTheReportsField) {
  std::vector<Single> values = {0.0f, 99.94f, 99.95f, 99.96f, 100.0f, 999.96f, 1000.0f, 1e7f, -0.04f, -3.5f, -150.3f};
  // The floats around each tenth's half, up to past the field's overflow.
  for (int half = 0; half <= 1100; ++half) {
    Single boundary = static_cast<Single>((half + 0.5) / 10);
    for (int step = 0; step < 8; ++step) boundary = std::nextafter(boundary, 0.0f);
    for (int step = 0; step < 16; ++step, boundary = std::nextafter(boundary, 2000.0f)) values.push_back(boundary);
  }
  for (const Single value : values) ASSERT_EQ(mufJson(value), fieldMuf(value)) << value;
}

// A case's line, on the clock of `zoneName`, today 15 January 2027.
std::string caseLine(const CaseWords& words, const zone::Zone& home) {
  const Case c = caseFromWords(words).value();
  const Forecast forecast = forecastOf(c, startUpModelConstants());
  OutputClock clock;
  clock.homeZone = &home;
  clock.today = {2027, 1, 15};
  std::string line;
  appendCaseJson(line, c, forecast, caseFacts(c, clock));
  return line;
}

// Every kind of case writes a line that is the library's own compact form
// of itself: its separators, numbers and escapes, so that the indented
// single case, which the library writes from the line, has the same values.
TEST(JsonText, ACasesLineIsTheLibrarysCompactFormOfIt) {
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("America/New_York", why);
  ASSERT_TRUE(home) << why;
  const struct {
    const char* from;
    const char* to;
    const char* date;
    const char* ssn;
    const char* flux;
    const char* flag;
  } cases[] = {
      {"FN42", "paris", "15,3", "100", "", "14"},
      {"42N,71W", "42N,71W", "15,6", "50", "", ""},           // the same location
      {"10S,20E", "50S,20E", "1,1", "0", "", ""},             // due south
      {"10S,20E", "50N,20E", "28,2", "", "150", ""},          // due north
      {"42N,71W", "42S,109E", "15,12", "", "300", "7.5"},     // the antipode
      {"JO01", "QF56", "2027-07-04", "180", "", "7.5"},       // locators, a year
      {"42.36N,200.3W", "buenos aires", "2027-01-15", "12.5", "", "28"},  // a longitude past 180, today
  };
  for (const auto& c : cases) {
    CaseWords words;
    words.from = c.from;
    words.to = c.to;
    words.dateAndActivity.date = c.date;
    words.dateAndActivity.sunspotNumber = c.ssn;
    words.dateAndActivity.solarFlux = c.flux;
    words.flag = c.flag;
    const std::string line = caseLine(words, *home);
    EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line) << c.from << " " << c.to;
  }
}

// Plan writes the same ends, ways round and solar facts as documents of
// its own: each reads in its bytes as in predict's line.
TEST(JsonText, PlansDocumentsOfTheEndsWaysAndSunAreTheLinesOwn) {
  std::string why;
  const std::optional<zone::Zone> home = zone::Zone::named("UTC", why);
  ASSERT_TRUE(home) << why;
  const struct {
    const char* from;
    const char* to;
    const char* flux;
  } cases[] = {{"FN42", "paris", ""}, {"42N,71W", "42N,71W", "150"}, {"33.9S,200.3W", "10.25S,179.5E", "300"},
               {"JO62qm15", "sydney", ""}};
  for (const auto& c : cases) {
    CaseWords words;
    words.from = c.from;
    words.to = c.to;
    words.dateAndActivity.date = "15,3";
    words.dateAndActivity.solarFlux = c.flux;
    if (!*c.flux) words.dateAndActivity.sunspotNumber = "104.96";
    const Case pathCase = caseFromWords(words).value();
    const Forecast forecast = forecastOf(pathCase, startUpModelConstants());
    OutputClock clock;
    clock.homeZone = &*home;
    const CaseFacts facts = caseFacts(pathCase, clock);
    std::string line;
    appendCaseJson(line, pathCase, forecast, facts);
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(line);
    const PathGeometry& geometry = *forecast.geometry();
    EXPECT_EQ(written["from"].dump(), endJson(pathCase.txLabel, pathCase.transmitter, pathCase.transmitterEntity).dump()) << c.from;
    EXPECT_EQ(written["to"].dump(), endJson(pathCase.rxLabel, pathCase.receiver, pathCase.receiverEntity).dump()) << c.to;
    EXPECT_EQ(written["short_path"].dump(), wayJson(geometry.shortPath).dump()) << c.to;
    EXPECT_EQ(written["long_path"].dump(), wayJson(geometry.longPath).dump()) << c.to;
    EXPECT_EQ(written["solar"].dump(), solarJson(facts.solar).dump()) << c.flux;
  }
}

}  // namespace
}  // namespace quorvex::outputs
