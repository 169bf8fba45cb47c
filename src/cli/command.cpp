/*
 * Holds what the subcommands share: the date and activity options, messages on standard error and
 * checked writes to standard output. Refusals and failed writes both end in message(), except that
 * a usage refusal leaves as an exception, which runCommandLine catches to show the usage line.
 * parseErrorMessage only builds its text and leaves the printing to its caller.
 */
#include "cli/command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/suggestion.h"
#include "io/closed_output.h"

namespace quorvex::cli {

void warnIfFluxBeyondReliable(const Case& c, const DateAndActivityTexts& texts, const std::string& where) {
  if (c.fluxBeyondReliable) message(where + fluxBeyondReliableNote(texts));
}

void message(const std::string& text, std::string_view command) {
  const std::string named = command.empty() ? "quorvex" : "quorvex " + std::string(command);
  std::fprintf(stderr, "%s: %s\n", named.c_str(), text.c_str());
}

// Returns only for refusals that are not usage faults, so a caller can pass the result on as its
// exit status.
int refused(const Refusal& refusal, std::string_view command) {
  if (refusal.kind == Refusal::Kind::usage) throw UsageError{refusal.text};
  message(refusal.text, command);
  return refusal.status();
}

bool writeToStandardOutput(std::string_view text, std::FILE* out) {
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return true;
  // Copied at once, because later library calls may overwrite errno before strerror reads it. A
  // short fwrite skips the flush and comes here too.
  const int error = errno;
  endIfReaderGone(error);
  message(std::string("standard output: ") + std::strerror(error));
  return false;
}

std::string parseErrorMessage(const CLI::Error& error, const CLI::App& parser) {
  if (auto unknown = unknownWordMessage(error, parser)) return std::move(*unknown);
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
  // `start` may equal the size, so that a text ending in a blank keeps its last, empty word. For
  // "a b" the words start at 0 and 2; the next start, 4, is past the size of 3 and ends the loop.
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
  command.add_option("--activity", texts.activity, "without --ssn/--flux: month (default), today, now")
      ->type_name("month|today|now")
      ->check(valueRequired());
}

}  // namespace quorvex::cli
