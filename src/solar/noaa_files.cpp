#include "solar/noaa_files.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "solar/json_words.h"
#include "solar/outside_text.h"

namespace quorvex::solar {

namespace {

using nlohmann::json;

std::string shown(const json& value) { return solar::shownJson(value); }
std::string_view typeName(const json& value) { return solar::jsonTypeName(value); }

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


// The DOM of a JSON text built event by event, within the bounds: no
// deeper than maximumJsonNesting, no list or object of more than
// maximumJsonEntries, and an object's keys that `keep` refuses dropped
// with their values as they are read, so that memory holds only what the
// records are read for.
class BoundedReader : public nlohmann::json_sax<json> {
 public:
  explicit BoundedReader(const KeyFilter& keep) : keep_(keep) {}

  json& result() { return root_; }
  // Why the parse stopped.
  const std::string& fault() const { return fault_; }

  bool null() override { return put(nullptr); }
  bool boolean(bool value) override { return put(value); }
  bool number_integer(number_integer_t value) override { return put(value); }
  bool number_unsigned(number_unsigned_t value) override { return put(value); }
  bool number_float(number_float_t value, const string_t&) override { return put(value); }
  bool string(string_t& value) override { return put(std::move(value)); }
  bool binary(binary_t&) override { return put(nullptr); }  // never in JSON text
  bool start_object(std::size_t) override { return open(json::value_t::object); }
  bool start_array(std::size_t) override { return open(json::value_t::array); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    if (dropping_ > 0) return true;
    dropNext_ = !keep_(name);
    if (!dropNext_) key_ = std::move(name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const json::exception& error) override {
    // A syntax error, or a number past the double's range. Without the
    // library's "[json.exception.parse_error.101] " tag, and cut short:
    // the library quotes the text it last read, which may be long.
    std::string reason = error.what();
    const std::size_t tag = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) reason.erase(0, tag + 2);
    fault_ = "not JSON: " + cutForMessage(reason, 200);
    return false;
  }

 private:
  // Whether the value now read is one to drop: inside a dropped value, or
  // the value of a dropped key.
  bool dropping() {
    if (dropping_ > 0) return true;
    if (!dropNext_) return false;
    dropNext_ = false;
    return true;
  }

  // The place for the value now read; null past the entries' bound.
  json* place() {
    if (open_.empty()) return &root_;
    if (++entries_.back() > maximumJsonEntries) {
      fault_ = "a JSON list or object of more than " + std::to_string(maximumJsonEntries) + " entries";
      return nullptr;
    }
    json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(nullptr);
      return &container.back();
    }
    return &container[key_];
  }

  template <typename Value>
  bool put(Value&& value) {
    if (dropping()) return true;
    json* at = place();
    if (!at) return false;
    *at = json(std::forward<Value>(value));
    return true;
  }

  bool open(json::value_t type) {
    if (open_.size() + static_cast<std::size_t>(dropping_) >= static_cast<std::size_t>(maximumJsonNesting)) {
      fault_ = "JSON nested more than " + std::to_string(maximumJsonNesting) + " levels deep";
      return false;
    }
    if (dropping()) {
      ++dropping_;
      return true;
    }
    json* at = place();
    if (!at) return false;
    *at = json(type);
    // Stays valid: nothing is added to the container holding it while it is open.
    open_.push_back(at);
    entries_.push_back(0);
    return true;
  }

  bool close() {
    if (dropping_ > 0) {
      --dropping_;
    } else {
      open_.pop_back();
      entries_.pop_back();
    }
    return true;
  }

  const KeyFilter& keep_;
  json root_;
  std::vector<json*> open_;            // the containers being read, outermost first
  std::vector<std::size_t> entries_;   // how many entries each holds so far
  std::string key_;                    // the key of the object entry to come
  bool dropNext_ = false;              // the next value is a dropped key's
  int dropping_ = 0;                   // how deep inside a dropped value
  std::string fault_;
};

}  // namespace

json parseJson(std::string_view text, std::string_view where, const KeyFilter& keep) {
  BoundedReader reader(keep);
  if (json::sax_parse(text.begin(), text.end(), &reader)) return reader.result();
  throw SolarError{std::string(where) + ": " + reader.fault()};
}

bool isPredictedField(std::string_view name) {
  return std::find(predictedFields.begin(), predictedFields.end(), name) != predictedFields.end();
}

bool isObservedField(std::string_view name) {
  return std::find(observedFields.begin(), observedFields.end(), name) != observedFields.end();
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
  return readPredicted(parseJson(text, predictedFileName, isPredictedField), predictedFileName);
}

std::vector<ObservedMonth> parseObservedFile(std::string_view text) {
  return readObserved(parseJson(text, observedFileName, isObservedField), observedFileName);
}

}  // namespace quorvex::solar
