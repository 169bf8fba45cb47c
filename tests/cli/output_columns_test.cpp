// The documented table of every CSV column and JSON key (doc/output-
// columns.md) against real runs: the same names in the same order, each
// value of its documented type, and empty or null only where the table
// says it may be.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "run_program.h"

namespace quorvex {
namespace {

// One row of a documented table. The type is kept in the document's own words, which csvFieldIs
// and jsonValueIs compare literally.
struct Documented {
  std::string name;
  std::string type;
  bool mayBeEmpty = false;  // its "empty when" or "null when" is not "never"
};

// The documented tables by their marker: <!-- table: NAME -->.
std::map<std::string, std::vector<Documented>> documentedTables() {
  std::ifstream file(QUORVEX_SOURCE_DIR "/doc/output-columns.md");
  std::map<std::string, std::vector<Documented>> tables;
  // Points into the map while a table is being read. A std::map never moves its elements, so the
  // pointer stays good when a later marker adds another table.
  std::vector<Documented>* current = nullptr;
  static const std::regex marker(R"(^<!-- table: ([a-z-]+) -->$)");
  // The name must stand in backquotes, so a heading row or a row of dashes without them does not
  // match and is passed over.
  static const std::regex row(R"(^\| `([^`]+)` \| ([^|]+) \| ([^|]+) \| .*\|$)");
  for (std::string line; std::getline(file, line);) {
    std::smatch m;
    if (std::regex_match(line, m, marker)) {
      current = &tables[m[1]];
    } else if (current && std::regex_match(line, m, row)) {
      // The type cell may be padded to line up the columns. "integer   |" is captured as "integer"
      // with two blanks, which the substr cuts off again. Only the start of the third cell is
      // compared, so "never" followed by a remark still counts as never.
      current->push_back({m[1], m[2].str().substr(0, m[2].str().find_last_not_of(' ') + 1),
                          m[3].str().rfind("never", 0) != 0});
    } else if (current && line.empty() && !current->empty()) {
      // A table ends at the first blank line after a row. A blank line between the marker and the
      // table does not end it, because nothing has been read yet.
      current = nullptr;
    }
  }
  return tables;
}

// The day and the time zone are fixed so that the output does not depend on when or where the
// tests run.
testing::RunResult run(std::vector<std::string> arguments, const std::string& input = "") {
  testing::RunOptions options;
  options.arguments = std::move(arguments);
  options.environment = {{"QUORVEX_TODAY", "2027-03-15"}, {"TZ", "America/New_York"}};
  return testing::runQuorvex(input, options);
}

std::vector<std::string> split(const std::string& line) {
  // The runs below quote no field, so a comma always separates.
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline gives no field after a last comma. "a,b," is read as "a" and "b", and this adds the
  // empty third, without which a row ending in an empty field would be one short of its table.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// regex_match needs the whole value to fit, not a part of it. A type word not listed here ends at
// the last line and fails unless it is "text", so a misspelt type in the document shows up. "text"
// takes anything, and empty fields are judged by the caller beforehand.
bool csvFieldIs(const std::string& type, const std::string& value) {
  if (type == "integer") return std::regex_match(value, std::regex(R"(-?\d+)"));
  if (type == "number") return std::regex_match(value, std::regex(R"(-?\d+(\.\d+)?)"));
  if (type == "0 or 1") return value == "0" || value == "1";
  if (type == "time") return std::regex_match(value, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d[+-]\d\d:\d\d)"));
  if (type == "UTC time") return std::regex_match(value, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"));
  if (type == "month") return std::regex_match(value, std::regex(R"(\d{4}-\d\d)"));
  return type == "text";
}

// A CSV output against its table: the header, and every field of every row.
void expectCsvAsDocumented(const std::vector<Documented>& table, const std::string& csv) {
  const std::vector<std::string> lines = e2e::rows(csv);
  // At least one row must follow the header, or the loop over the rows would pass without checking
  // a value.
  ASSERT_GT(lines.size(), 1u);
  std::vector<std::string> header;
  for (const std::string& line : lines) ASSERT_EQ(line.back(), '\r') << "every line ends CRLF";
  // The carriage return checked just above is cut off, else it would stick to the last column's
  // name.
  for (const std::string& name : split(lines[0].substr(0, lines[0].size() - 1))) header.push_back(name);
  std::vector<std::string> names;
  for (const Documented& d : table) names.push_back(d.name);
  // Fatal because the loop below pairs field c with table[c], which means something only when the
  // names and their order agree.
  ASSERT_EQ(header, names);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = split(lines[i].substr(0, lines[i].size() - 1));
    ASSERT_EQ(fields.size(), table.size()) << lines[i];
    for (std::size_t c = 0; c < table.size(); ++c) {
      // An empty field has no type to check. It passes only where the table allows it, and is not
      // put to csvFieldIs, where an empty "integer" would fail.
      if (fields[c].empty()) {
        EXPECT_TRUE(table[c].mayBeEmpty) << table[c].name << " is empty in " << lines[i];
      } else {
        EXPECT_TRUE(csvFieldIs(table[c].type, fields[c])) << table[c].name << " = " << fields[c];
      }
    }
  }
}

// Every key's path in the order first met ("hours[].utc"), and each value
// met at it.
void flatten(const nlohmann::ordered_json& value, const std::string& path, std::vector<std::string>& order,
             std::map<std::string, std::vector<const nlohmann::ordered_json*>>& values) {
  // The outermost value has no path and is not recorded itself, only its members.
  if (!path.empty()) {
    // A path enters the order once, however many array elements repeat it, while its values pile
    // up below. The values are pointers into the caller's document, which must outlive them.
    if (!values.count(path)) order.push_back(path);
    values[path].push_back(&value);
  }
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) flatten(member, path.empty() ? key : path + "." + key, order, values);
  } else if (value.is_array() && !value.empty() && value.front().is_object()) {
    // {"hours": [{"utc": 0}, {"utc": 1}]} gives the order "hours", "hours[].utc", with one value
    // at the first and two at the second. Arrays that are empty or begin with something other than
    // an object are recorded whole and not entered.
    for (const auto& element : value) {
      for (const auto& [key, member] : element.items()) flatten(member, path + "[]." + key, order, values);
    }
  }
}

// "integer" refuses a value written as 3.0, which "number" accepts. An empty array passes as
// either kind of array, since all_of holds for no elements. An unknown type word matches nothing.
bool jsonValueIs(const std::string& type, const nlohmann::ordered_json& value) {
  if (type == "integer") return value.is_number_integer();
  if (type == "number") return value.is_number();
  if (type == "string") return value.is_string();
  if (type == "boolean") return value.is_boolean();
  if (type == "object") return value.is_object();
  if (type == "array of objects") {
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& e) { return e.is_object(); });
  }
  if (type == "array of strings") {
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& e) { return e.is_string(); });
  }
  return false;
}

void expectJsonAsDocumented(const std::vector<Documented>& table, const std::vector<std::string>& objects) {
  for (const std::string& text : objects) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<const nlohmann::ordered_json*>> values;
    // Must stay alive and unchanged until the loops below are done, because values holds pointers
    // into it.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    flatten(json, "", order, values);
    // An array of objects is documented as "name" and its members as "name[].member".
    std::vector<std::string> names;
    for (const Documented& d : table) names.push_back(d.name);
    // Each object must show exactly the documented paths, so a key left out in one case fails even
    // if other cases have it. A value that may be missing has to be written as null, and after
    // this check values has an entry for each name looked up below.
    ASSERT_EQ(order, names);
    for (const Documented& d : table) {
      for (const nlohmann::ordered_json* value : values[d.name]) {
        if (value->is_null()) {
          EXPECT_TRUE(d.mayBeEmpty) << d.name << " is null";
        } else {
          EXPECT_TRUE(jsonValueIs(d.type, *value)) << d.name << " = " << value->dump() << " is not " << d.type;
        }
      }
    }
  }
}

// The document is read once for the suite and the tests share the result. They take their tables
// through table() and must not change them.
class OutputColumns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = new std::map<std::string, std::vector<Documented>>(documentedTables()); }
  static void TearDownTestSuite() { delete tables_; }
  static const std::vector<Documented>& table(const std::string& name) {
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value. For an
    // unknown name the next line then makes an empty table, which the comparison of names fails in
    // turn.
    EXPECT_TRUE(tables_->count(name)) << "no table " << name << " in doc/output-columns.md";
    return (*tables_)[name];
  }

 private:
  static std::map<std::string, std::vector<Documented>>* tables_;
};
std::map<std::string, std::vector<Documented>>* OutputColumns::tables_ = nullptr;

// Cases that show each kind of value: a flag and a sunspot number; one
// point, a flux; a due-north path.
const std::vector<std::vector<std::string>> cases = {
    {"FN42", "paris", "--date", "2027-03-15", "--ssn", "100", "--flag", "14"},
    {"10N,200W", "10N,200W", "--date", "15,3", "--flux", "150"},
    {"10N,20W", "50N,20W", "--date", "1,7", "--ssn", "0"},
    {"W1AW", "JA1ABC", "--date", "1,7", "--ssn", "50"},  // both ends entities of the country file
};

// One case to a line, its words parted by blanks. The words are not quoted, so a case added above
// must not hold a word with a blank in it.
std::string batchOf(const std::vector<std::vector<std::string>>& lines) {
  std::string batch;
  for (const auto& words : lines) {
    for (const std::string& word : words) batch += word + " ";
    batch += "\n";
  }
  return batch;
}

TEST_F(OutputColumns, PredictsCsvIsAsDocumented) {
  // Each case runs alone first, so a failure here belongs to a single path, and then they run
  // together as one batch.
  for (const auto& words : cases) {
    std::vector<std::string> arguments = {"predict"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.insert(arguments.end(), {"--format", "csv"});
    const testing::RunResult csv = run(arguments);
    ASSERT_EQ(csv.status, 0) << csv.err;
    expectCsvAsDocumented(table("predict-csv"), csv.out);
  }
  // A batch row is the batch's own columns followed by those of a single predict, so the expected
  // table is put together the same way. It is a copy, so the shared table keeps its length for the
  // other tests.
  std::vector<Documented> batch = table("batch-csv");
  const std::vector<Documented>& single = table("predict-csv");
  batch.insert(batch.end(), single.begin(), single.end());
  const testing::RunResult csv = run({"predict", "--batch", "-", "--format", "csv"}, batchOf(cases));
  ASSERT_EQ(csv.status, 0) << csv.err;
  expectCsvAsDocumented(batch, csv.out);
}

TEST_F(OutputColumns, PredictsJsonIsAsDocumented) {
  for (const auto& words : cases) {
    std::vector<std::string> arguments = {"predict"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.insert(arguments.end(), {"--format", "json"});
    const testing::RunResult json = run(arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    expectJsonAsDocumented(table("predict-json"), {json.out});
  }
  const testing::RunResult lines = run({"predict", "--batch", "-", "--format", "json"}, batchOf(cases));
  ASSERT_EQ(lines.status, 0) << lines.err;
  // A batch writes one JSON object to a line, and each has the same keys as the output of a single
  // run.
  expectJsonAsDocumented(table("predict-json"), e2e::rows(lines.out));
}

TEST_F(OutputColumns, PlansCsvAndJsonAreAsDocumented) {
  // The same tables must hold with and without a band chosen. FN42 given again as a destination is
  // the station's own place, a case where a row has no path to describe.
  for (const std::vector<std::string>& band : {std::vector<std::string>{}, {"--band", "20m"}}) {
    std::vector<std::string> arguments = {"plan", "FN42", "paris", "FN42", "JO62", "JA1ABC", "--date", "15,3", "--ssn", "100"};
    arguments.insert(arguments.end(), band.begin(), band.end());
    arguments.insert(arguments.end(), {"--format", "csv"});
    const testing::RunResult csv = run(arguments);
    ASSERT_EQ(csv.status, 0) << csv.err;
    expectCsvAsDocumented(table("plan-csv"), csv.out);
    // The format's value was appended last, so replacing the last word turns the same command into
    // its JSON form.
    arguments.back() = "json";
    const testing::RunResult json = run(arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    expectJsonAsDocumented(table("plan-json"), {json.out});
  }
}

}  // namespace
}  // namespace quorvex
