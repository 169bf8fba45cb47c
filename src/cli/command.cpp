#include "cli/command.h"

namespace quorvex::cli {

std::string parseErrorMessage(const CLI::Error& error, const CLI::App& parser) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    const std::vector<std::string> extras = parser.remaining(true);
    if (!extras.empty()) {
      std::string message = extras.size() > 1 ? "The following arguments were not expected:"
                                               : "The following argument was not expected:";
      for (const std::string& word : extras) message += " " + echoed(word);
      return message;
    }
  }
  // Word by word: CLI11 echoes a value whole, between blanks.
  const std::string text = error.what();
  std::string message;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t blank = std::min(text.find(' ', start), text.size());
    if (start > 0) message += ' ';
    message += echoed(std::string_view(text).substr(start, blank - start));
    start = blank + 1;
  }
  return message;
}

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
