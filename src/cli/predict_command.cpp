/*
 * Runs path predictions for one case on the command line or for a file of many. The parser fills
 * the members that add() bound, and run() reads them afterwards, so add() and the parse have to
 * come first. run() gathers format, colours, clock and defaults in one BatchOutput, then either
 * goes to runBatchFile() or reads its own words into a Case and has batch::writeCase() write it.
 * runBatch() gives the batch module a function that turns each line into CaseWords with a reused
 * parser. A bad zone or a fault of the single case becomes a message and an exit status here,
 * while a wrong command line leaves run() as UsageError.
 */
#include "cli/predict_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "cli/output_choice.h"
#include "outputs/predict_output.h"
#include "cli/case_options.h"
#include "settings/settings.h"
#include "printer/printer_port.h"

namespace quorvex::cli {

using namespace outputs;  // the writers

namespace {

constexpr std::string_view predictUsage =
    "usage: quorvex predict [FROM] TO [--date DAY,MONTH] [--ssn N | --flux F] [OPTIONS]";

// An empty reason prints nothing, so this can be called after a batch whether or not the printer
// was at fault.
void sayWhyThePrinterFailed(const PrinterPort& printer) {
  const std::string reason = printer.faultReason();
  if (!reason.empty()) message("printer: " + reason);
}

// Parses one batch line. A line without quotes or backslashes splits at
// its blanks, as CLI11 would split it, only without its per-character
// locale look-ups, which cost as much as the rest of the parse; any other
// line is split by CLI11 itself.
void parseLine(CLI::App& parser, const std::string& line) {
  const auto quoting = [](char c) { return c == '\'' || c == '"' || c == '`' || c == '\\'; };
  // One such character anywhere sends the whole line to CLI11, because a blank inside quotes must
  // not split a word.
  if (std::any_of(line.begin(), line.end(), quoting)) {
    // False says that the line does not start with a program name; otherwise its first word would
    // be lost as one.
    parser.parse(line, false);
    return;
  }
  // The range from \t to \r also takes in the carriage return, so a line from a CRLF file does not
  // end in a word with \r on it.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::vector<std::string> words;
  for (auto start = line.begin(); start != line.end();) {
    start = std::find_if_not(start, line.end(), blank);
    const auto end = std::find_if(start, line.end(), blank);
    // With "FN42 paris " the third pass finds nothing but the last blank: start and end both reach
    // line.end(), and no empty word is added.
    if (start != end) words.emplace_back(start, end);
    start = end;
  }
  std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
  parser.parse(std::move(words));
}

// CLI11 keeps references to words_, batch_ and the other bound members, so the object must stay
// alive and in place from add() until the parse is done. The context is held by reference too and
// must outlive it.
class PredictCommand : public Command {
 public:
  explicit PredictCommand(const RunContext& context) : context_(context) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand(
        "predict", "One path's MUF by the hour: report, bands, CSV, JSON");
    addCaseWords(*command_, words_, &callsignOption_);
    const std::string names = formatNames(FormatCommand::predict, " or ");
    std::string help = names;  // the default comes first: "report (the default), bands, csv or json"
    // This counts on formatName_ still holding the default's name and on that name standing first
    // in the list: "report" has 6 letters, so the text goes in at position 6.
    help.insert(formatName_.size(), " (the default)");
    // CLI11 takes an empty string from a validator as approval and any other text as the error.
    // The names are captured by value because the validator is called after add() has returned. A
    // format from the settings does not pass through here.
    formatOption_ = command_->add_option("--format", formatName_, help)
        ->check(CLI::Validator(
            [names](const std::string& name) -> std::string {
              return formatNamed(FormatCommand::predict, name)
                         ? ""
                         : "the format is " + names + ", not " + name;
            },
            "", "format"))
        ->type_name("FORMAT");
    command_->add_option("--batch", batch_, "one case per line of FILE (- for standard input)")
        ->type_name("FILE");
    command_->add_flag("--nowcast", nowcast_, "the hour now's MUF scaled by the nearest ionosonde");
    addTextOutputOptions(*command_, textOptions_);
    command_->footer(footer());
    return *command_;
  }

  std::string usage() const override { return std::string(predictUsage); }

  int run() override {
    words_.callsignGiven = callsignOption_->count() > 0;
    const settings::Environment& environment = context_.environment();
    // If the settings have not been asked for yet, the file is read here, so a faulty one throws
    // before any output.
    const settings::Settings& values = context_.settings();
    // --format, else the settings' own (the file's format = "csv").
    if (formatOption_->count() == 0) formatName_ = values.format();
    BatchOutput output;
    // A format from the command line has already passed the validator, so the fallback to the
    // report can only serve a settings format that this command does not have.
    output.format = formatNamed(FormatCommand::predict, formatName_).value_or(OutputFormat::report);
    output.colour = colourWanted(environment, textOptions_.plain, STDOUT_FILENO);
    output.colours = terminalColours(environment);
    output.nowcast = nowcast_;
    // Declared outside the try because the clock below still needs it.
    std::optional<zone::Zone> zone;
    try {
      zone = homeZone(textOptions_, environment, context_.settings().timeZone());
    } catch (const BadValue& bad) {
      message(bad.message);
      return exitBadValue;
    }
    output.clock = OutputClock::forRun(*zone, environment);
    defaults_.caseDefaults = &caseDefaults_;
    defaults_.station = values.station();
    defaults_.callsign = values.callsign();
    // This stores a function, not the file: the country file is not looked up until a word asks
    // for it.
    defaults_.countryFile = context_.countryFileSource();
    // The copy is taken after the fields above are set. Its caseDefaults pointer still leads to
    // this object's caseDefaults_, so this object must outlive the batch.
    output.defaults = defaults_;
    PrinterPort printer = PrinterPort::fromSettings(values.printer(), values.paper(),
                                                    environment.get("PATH").value_or(""));
    if (!batch_.empty()) {
      // Unlike the words that runBatchFile() refuses, --print may stand beside --batch.
      output.printAll = words_.print;
      const int status = runBatchFile(output, printer);
      sayWhyThePrinterFailed(printer);
      return status;
    }

    const ModelConstants constants = startUpModelConstants();
    // The case is collected here and sent to standard output in one go at the end, so a fault on
    // the way leaves no half-written case there.
    std::string out;
    try {
      const Expected<Case> read = caseFromWords(words_, defaults_);
      if (!read) {
        // A missing or excluding word is a usage fault, with the usage line.
        if (read.refusal().kind == Refusal::Kind::usage) throw UsageError{read.refusal().text};
        message(read.refusal().text);
        return exitBadValue;
      }
      const Case& c = *read;
      warnIfFluxBeyondReliable(c, words_.dateAndActivity);
      batch::writeCase(out, c, constants, output, printer, 0, true);
    } catch (const FatalError& fault) {
      message(fault.message + " in the case " + batch::wordsOf(words_));
      sayWhyThePrinterFailed(printer);
      return exitFault;
    }
    // The header is put in front only once the case has been written without a fault.
    if (output.format == OutputFormat::csv) out.insert(0, csvHeader(false));
    return writeToStandardOutput(out) ? exitDone : exitFault;
  }

 private:
  // This text is not built from the code: exit numbers, options and formats named here must be
  // changed by hand along with run() and the format table.
  static std::string footer() {
    return "\nPositions: 42.36N,71.06W or 33.9S,18.4E (letters in either case); a\n"
           "Maidenhead locator of 4, 6 or 8 characters (FN42, FN31pr, JO62qm15); for TO\n"
           "also a preset of the menu by name (paris, \"buenos aires\", pretoria).\n"
           "The band table (--format bands) shows each UTC hour with the home station's\n"
           "local time, the MUF and the bands 80 m to 6 m it opens (the short path's),\n"
           "the grey line at either end, the sun's times and both ways round.\n"
           "--format words says the same in sentences, one a line, for a screen reader.\n"
           "--activity today takes the day's noon flux, now the effective sunspot number\n"
           "of the last 24 hours, as `quorvex solar update` kept them: today's date only.\n"
           "Today, the band table says a geomagnetic storm (Kp 5 or more in 12 hours)\n"
           "and the nearest ionosonde's measured MUF(3000) beside the model's.\n"
           "With --batch each line holds one case in the same words\n"
           "(FN42 paris --date 15,3 --ssn 100); empty lines and lines starting\n"
           "with # are skipped.\n"
           "Exit status: 0 done, 1 a value out of range or a bad batch line,\n"
           "2 a wrong command line, 3 a fault of the arithmetic or the printer.\n"
           "\nExamples:\n"
           "  quorvex predict FN42 paris --date 15,3 --ssn 100 --flag 14\n"
           "  quorvex predict FN42 JO01 --date 2027-03-15 --ssn 100 --format bands\n"
           "  quorvex predict 42.36N,71.06W JO62qm --date 2026-03-15 --flux 150 --format csv\n"
           "  quorvex predict --batch cases.txt --format json > cases.jsonl";
  }

  // Refuses case words beside --batch, opens the input and decides whether each case is flushed.
  // Its result is the exit status of the run.
  int runBatchFile(BatchOutput& output, PrinterDevice& printer) {
    if (!words_.from.empty() || !words_.to.empty() || !words_.dateAndActivity.date.empty() ||
        !words_.dateAndActivity.sunspotNumber.empty() ||
        !words_.dateAndActivity.solarFlux.empty() || !words_.flag.empty() ||
        words_.callsignGiven) {
      throw UsageError{"with --batch the cases' words go on the lines of " + echoed(batch_)};
    }
    // A file that is really named - has to be given as ./-.
    if (batch_ == "-") {
      // Unsynchronised, std::cin reads its buffer a block at a time rather
      // than a character at a time through stdio; nothing else reads it.
      std::ios_base::sync_with_stdio(false);
      // Lines from a pipe or a terminal may come one by one with long waits, so each case goes out
      // as it is done; a regular file has no such waits.
      output.flushEachCase = !regularFile(STDIN_FILENO);
      return runBatch(std::cin, stdout, output, printer);
    }
    std::ifstream file(batch_);
    if (!file) {
      message(echoed(batch_) + ": " + std::strerror(errno));
      return exitBadValue;
    }
    struct stat status{};
    // A path that stat() cannot examine counts as not regular, which means flushing.
    output.flushEachCase = ::stat(batch_.c_str(), &status) != 0 || !S_ISREG(status.st_mode);
    return runBatch(file, stdout, output, printer);
  }

  static bool regularFile(int fd) {
    struct stat status{};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  }

  const RunContext& context_;
  bool nowcast_ = false;
  // The initialiser uses context_, so context_ must stay declared above this member.
  CaseDefaults caseDefaults_{context_.caseDefaultSources(), [](const std::string& note) { message(note); }};
  CaseWordDefaults defaults_;
  // Null until add() has run; run() uses it without a check.
  CLI::Option* formatOption_ = nullptr;
  CLI::App* command_ = nullptr;
  CaseWords words_;
  CLI::Option* callsignOption_ = nullptr;
  // Starts as the report's name, whose length add() needs for the help text; the parser or run()
  // may replace it.
  std::string formatName_ = std::string(entryOf(OutputFormat::report).name);
  std::string batch_;
  TextOutputOptions textOptions_;
};

}  // namespace

std::unique_ptr<Command> makePredictCommand(const RunContext& context) {
  return std::make_unique<PredictCommand>(context);
}

// The function built here works on local variables by reference, so it must not be used after this
// call returns.
int runBatch(std::istream& in, std::FILE* out, const BatchOutput& output, PrinterDevice& printer) {
  // One parser for many lines, cleared before each. CLI11's clear() keeps
  // the order in which options were seen, which grows by a few pointers a
  // line; a fresh parser every so often keeps the memory flat.
  CaseWords words;
  // Points into the current lineParser, so it has to be set again whenever that parser is
  // replaced; addCaseWords() does so.
  CLI::Option* callsignOption = nullptr;
  std::unique_ptr<CLI::App> lineParser;
  const auto freshParser = [&] {
    lineParser = std::make_unique<CLI::App>("a batch line", "");
    addCaseWords(*lineParser, words, &callsignOption);
    // Called without arguments, this removes CLI11's own help flag, so --help on a batch line is
    // refused like any unknown option.
    lineParser->set_help_flag();
  };
  constexpr long linesPerParser = 1024;

  const batch::LineWords lineWords = [&](const std::string& line, long number) -> Expected<CaseWords> {
    // clear() empties the parser but not the variables bound to it: without this, a line lacking
    // --flag would keep the flag of the line before. Assigning in place keeps the address that the
    // parser is bound to.
    words = CaseWords{};
    if (number % linesPerParser == 1 || !lineParser) {
      freshParser();
    } else {
      lineParser->clear();
    }
    try {
      parseLine(*lineParser, line);
    } catch (const CLI::ParseError& error) {
      // A line that does not parse is returned as a refusal rather than thrown, so the batch
      // module decides how to go on.
      return Refusal{Refusal::Kind::usage, parseErrorMessage(error, *lineParser)};
    }
    words.callsignGiven = callsignOption->count() > 0;
    // What is left in words after the move does not matter, as the next line starts with a fresh
    // CaseWords.
    return std::move(words);
  };
  return batch::runBatch(in, out, output, lineWords, printer, [](const std::string& text) { message(text); });
}

}  // namespace quorvex::cli
