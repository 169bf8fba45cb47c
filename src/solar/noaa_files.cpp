/*
 * Turns the text of two JSON lists into typed monthly records, stopping at the first fault with a
 * SolarError that says where it is. The text is parsed first; readRecords then checks the list and
 * its order and hands each record to a callback, which pulls the fields through a RecordReader.
 * The two kinds differ in their field names and in whether a value may be marked as not known. The
 * callbacks must read the month first, as later messages name it.
 */
#include "solar/noaa_files.h"

#include <nlohmann/json.hpp>

namespace quorvex::solar {

namespace {

using nlohmann::json;

// A value as a message shows it, cut short when long.
std::string shown(const json& value) {
  // The replace handler puts a substitute for invalid UTF-8, where dump would otherwise throw in
  // the middle of making a message.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  // Counted in bytes: 40 stay as they are, while 41 become the first 37 and three dots, 40 again.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string_view typeName(const json& value) {
  switch (value.type()) {
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    // JSON numbers come as signed, unsigned or floating types, and all three end up here.
    default: return "a number";
  }
}

// Reads the fields of one record, naming it in every fault.
class RecordReader {
 public:
  // Keeps a reference to the record and a view of the name, so both must outlive the reader. The
  // members are set before the body runs, so fail can be used here already, without a month.
  RecordReader(std::string_view where, std::size_t index, const json& record)
      : where_(where), index_(index), record_(record) {
    if (!record.is_object()) fail("is " + std::string(typeName(record)) + ", not a record");
  }

  Month month() {
    const json& value = field("time-tag");
    const std::optional<Month> month =
        value.is_string() ? parseMonth(value.get_ref<const std::string&>()) : std::nullopt;
    if (!month) fail("\"time-tag\" is " + shown(value) + ", not a month YYYY-MM");
    // Kept for fail: faults found from here on name the month beside the record's number.
    month_ = month;
    return *month;
  }

  double value(const char* name, double lowest, double highest) {
    // Both limits are accepted values. A -1 gets no special treatment here, so a forecast flux of
    // -1 is refused as below 50.
    const double number = numberField(name);
    if (number < lowest || number > highest) outOfRange(name, lowest, highest, "");
    return number;
  }

  // A value the file may mark as not known.
  std::optional<double> valueOrNotKnown(const char* name, double lowest, double highest) {
    const double number = numberField(name);
    // Must come before the range check, since -1 lies below both lowest limits, 0 and 50. The
    // comparison can be exact because a double holds -1 exactly.
    if (number == notKnown) return std::nullopt;
    if (number < lowest || number > highest) outOfRange(name, lowest, highest, " (or -1, not known)");
    return number;
  }

  [[noreturn]] void fail(const std::string& what) const {
    // The index counts from 0 and the message from 1: index 0 is "record 1".
    std::string message = std::string(where_) + ": record " + std::to_string(index_ + 1);
    if (month_) message += " (" + monthText(*month_) + ")";
    throw SolarError{message + ": " + what};
  }

 private:
  const json& field(const char* name) const {
    const auto found = record_.find(name);
    if (found == record_.end()) fail("\"" + std::string(name) + "\" is missing");
    return *found;
  }

  double numberField(const char* name) const {
    const json& value = field(name);
    if (!value.is_number()) {
      fail("\"" + std::string(name) + "\" is " + shown(value) + ", not a number");
    }
    // Whole numbers convert too, so 70 and 70.0 read the same.
    return value.get<double>();
  }

  [[noreturn]] void outOfRange(const char* name, double lowest, double highest,
                               const char* notKnownNote) const {
    // The field is looked up again to show it as the file has it; at cannot fail, as numberField
    // has found it already.
    fail("\"" + std::string(name) + "\" is " + shown(record_.at(name)) + ", outside " +
         numberText(lowest) + " to " + numberText(highest) + notKnownNote);
  }

  std::string_view where_;
  std::size_t index_;
  const json& record_;
  std::optional<Month> month_;
};

// Calls read(reader) for each record in turn, checking the list itself
// and that the months increase.
template <typename Record, typename Read>
std::vector<Record> readRecords(const json& records, std::string_view where, Read read) {
  if (!records.is_array()) {
    throw SolarError{std::string(where) + ": is " + std::string(typeName(records)) +
                     ", not a list of monthly records"};
  }
  // An empty list is a fault, so a caller that gets a result has at least one month.
  if (records.empty()) throw SolarError{std::string(where) + ": holds no months"};
  std::vector<Record> result;
  result.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    RecordReader reader(where, i, records[i]);
    Record record = read(reader);
    // Equal months are refused as well as falling ones, but gaps pass: March may be followed by
    // May, not by March.
    if (!result.empty() && record.month <= result.back().month) {
      // The record before has index i - 1, which counted from 1 is i.
      reader.fail("the month does not follow " + monthText(result.back().month) +
                  ", the month of record " + std::to_string(i));
    }
    result.push_back(record);
  }
  return result;
}

}  // namespace

json parseJson(std::string_view text, std::string_view where) {
  try {
    return json::parse(text);
  } catch (const json::exception& error) {
    // A syntax error, or a number past the double's range. Without the
    // library's "[json.exception.parse_error.101] " tag.
    std::string reason = error.what();
    // The tag is cut only when the text begins with it and its end is found; otherwise the
    // library's message stays whole.
    const std::size_t tag = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) reason.erase(0, tag + 2);
    throw SolarError{std::string(where) + ": not JSON: " + reason};
  }
}

std::vector<PredictedMonth> readPredicted(const json& records, std::string_view where) {
  return readRecords<PredictedMonth>(records, where, [](RecordReader& r) {
    PredictedMonth m;
    m.month = r.month();
    m.sunspotNumber = r.value("predicted_ssn", lowestSunspotNumber, highestSunspotNumber);
    m.highSunspotNumber = r.value("high_ssn", lowestSunspotNumber, highestSunspotNumber);
    m.lowSunspotNumber = r.value("low_ssn", lowestSunspotNumber, highestSunspotNumber);
    m.flux = r.value("predicted_f10.7", lowestFlux, highestFlux);
    m.highFlux = r.value("high_f10.7", lowestFlux, highestFlux);
    m.lowFlux = r.value("low_f10.7", lowestFlux, highestFlux);
    return m;
  });
}

std::vector<ObservedMonth> readObserved(const json& records, std::string_view where) {
  return readRecords<ObservedMonth>(records, where, [](RecordReader& r) {
    ObservedMonth m;
    m.month = r.month();
    // Not known still has to be written as -1: a missing key or a null is a fault here as well.
    m.sunspotNumber = r.valueOrNotKnown("ssn", lowestSunspotNumber, highestSunspotNumber);
    m.smoothedSunspotNumber =
        r.valueOrNotKnown("smoothed_ssn", lowestSunspotNumber, highestSunspotNumber);
    m.flux = r.valueOrNotKnown("f10.7", lowestFlux, highestFlux);
    m.smoothedFlux = r.valueOrNotKnown("smoothed_f10.7", lowestFlux, highestFlux);
    return m;
  });
}

std::vector<PredictedMonth> parsePredictedFile(std::string_view text) {
  return readPredicted(parseJson(text, predictedFileName), predictedFileName);
}

std::vector<ObservedMonth> parseObservedFile(std::string_view text) {
  return readObserved(parseJson(text, observedFileName), observedFileName);
}

}  // namespace quorvex::solar
