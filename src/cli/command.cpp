#include "cli/command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/closed_output.h"
#include "rules/solar_activity.h"

namespace quorvex::cli {

void warnIfFluxBeyondReliable(const SolarActivity& activity, const DateAndActivityTexts& texts,
                              const std::string& where) {
  if (activity.beyondReliableFlux) message(where + rules::inaccurateFluxNote("--flux " + echoed(texts.solarFlux)));
}

std::string pickFrom(const std::string& given, const std::optional<std::string>& station,
                     std::vector<std::string>& words, bool wordsAreDestinations) {
  if (!given.empty()) return given;
  if (wordsAreDestinations && station && !station->empty()) return *station;
  if (words.empty()) return "";
  std::string first = std::move(words.front());
  words.erase(words.begin());
  return first;
}

void message(const std::string& text) { std::fprintf(stderr, "quorvex: %s\n", text.c_str()); }

bool writeToStandardOutput(std::string_view text, std::FILE* out) {
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return true;
  const int error = errno;
  endIfReaderGone(error);
  message(std::string("standard output: ") + std::strerror(error));
  return false;
}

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
  command.add_option("--date", texts.date, "15,3 or YYYY-MM-DD (default: today); no leap years")
      ->type_name("DAY,MONTH")
      ->check(valueRequired());
  command.add_option("--ssn", texts.sunspotNumber, "smoothed sunspot number, 0 or more")
      ->type_name("N")
      ->check(valueRequired());
  command.add_option("--flux", texts.solarFlux, "smoothed 10.7-cm flux, 65 or more; default: the table")
      ->type_name("F")
      ->check(valueRequired());
}

DateAndActivity readDateAndActivity(const DateAndActivityTexts& texts, CaseDefaults* defaults) {
  if (texts.date.empty() && !defaults) throw UsageError{"--date is required"};
  const bool activityGiven = !texts.sunspotNumber.empty() || !texts.solarFlux.empty();
  if (!activityGiven && !defaults) {
    throw UsageError{"the solar activity is required: --ssn N or --flux F"};
  }
  if (!texts.sunspotNumber.empty() && !texts.solarFlux.empty()) {
    throw UsageError{"--ssn and --flux exclude each other: give one"};
  }
  DateAndActivity result;
  if (texts.date.empty()) {
    const CalendarDate today = defaults->today();
    result.date = Date{static_cast<Single>(today.day), static_cast<Single>(today.month), today.year};
  } else {
    result.date = parseDate(texts.date);
    if (result.date.year == 0 && defaults) result.date.year = defaults->today().year;
  }
  // The month the activity belongs to: a fractional month counts as its
  // nearest whole month, as the date's own check takes it.
  result.source.month = solar::Month{result.date.year, nearest(result.date.month)};
  if (activityGiven) {
    result.activity = texts.sunspotNumber.empty() ? parseSolarFlux(texts.solarFlux)
                                                  : parseSunspotNumber(texts.sunspotNumber);
    return result;
  }
  const auto [flux, kind] = defaults->monthFlux(result.source.month.year, result.source.month.month);
  result.source.kind = kind;
  // As if typed: the table's value as its files write it, through the same
  // reading and conversion as --flux.
  const std::string text = solar::numberText(flux);
  try {
    result.activity = parseSolarFlux(text);
  } catch (const BadValue&) {
    throw BadValue{"the solar table's flux for " + solar::monthText(result.source.month) + ", " + text +
                   ", is below 65, which the dialogue refuses; give --ssn N or --flux F"};
  }
  if (result.activity.beyondReliableFlux) {
    defaults->noteFluxBeyondReliable(
        rules::inaccurateFluxNote("the solar table's flux for " + solar::monthText(result.source.month) + ", " + text));
    result.activity.beyondReliableFlux = false;  // noted here, once per run
  }
  return result;
}

}  // namespace quorvex::cli
