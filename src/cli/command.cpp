#include "cli/command.h"

namespace quorvex::cli {

const CLI::Validator& valueRequired() {
  static const CLI::Validator required(
      [](const std::string& value) { return value.empty() ? "a value is required" : ""; }, "",
      "value required");
  return required;
}

void addDateAndActivityOptions(CLI::App& command, DateAndActivityTexts& texts) {
  command.add_option("--date", texts.date, "day and month (15,3) or YYYY-MM-DD; no leap years")
      ->type_name("DAY,MONTH")
      ->check(valueRequired());
  command.add_option("--ssn", texts.sunspotNumber, "smoothed sunspot number, 0 or more")
      ->type_name("N")
      ->check(valueRequired());
  command.add_option("--flux", texts.solarFlux, "smoothed 10.7-cm solar flux, 65 or more")
      ->type_name("F")
      ->check(valueRequired());
}

DateAndActivity readDateAndActivity(const DateAndActivityTexts& texts) {
  if (texts.date.empty()) throw UsageError{"--date is required"};
  if (texts.sunspotNumber.empty() && texts.solarFlux.empty()) {
    throw UsageError{"the solar activity is required: --ssn N or --flux F"};
  }
  if (!texts.sunspotNumber.empty() && !texts.solarFlux.empty()) {
    throw UsageError{"--ssn and --flux exclude each other: give one"};
  }
  DateAndActivity result;
  result.date = parseDate(texts.date);
  result.activity = texts.sunspotNumber.empty() ? parseSolarFlux(texts.solarFlux)
                                                : parseSunspotNumber(texts.sunspotNumber);
  return result;
}

}  // namespace quorvex::cli
