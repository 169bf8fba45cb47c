// The command line's frame: the exit statuses, the subcommands that add
// themselves to the program's parser, and the options every kind of
// prediction shares (--date, --ssn, --flux).
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case/case.h"
#include "outcome/exit_status.h"

namespace quorvex::cli {

// How a run of the command line ends: the program's one table.
using quorvex::ExitStatus;

// One subcommand of `quorvex`. add() registers it and its options on the
// program's parser; run() is called only when the command line chose it,
// after parsing, and gives the exit status.
class Command {
 public:
  virtual ~Command() = default;
  virtual CLI::App& add(CLI::App& program) = 0;
  virtual int run() = 0;
  // The one-line usage shown above a usage error.
  virtual std::string usage() const = 0;
};

// The message of a wrong command line or batch line: a mistyped
// subcommand or option named with the closest known one
// (unknownWordMessage), else the words CLI11 found unexpected in the order given (its own message lists them last
// first), and every word it echoes escaped and cut short (echoed()).
// `parser` is the one that threw, after the parse.
std::string parseErrorMessage(const CLI::Error& error, const CLI::App& parser);

// "quorvex: TEXT" on a line of standard error, or "quorvex COMMAND: TEXT"
// from a command whose messages name it (the map's): how every command
// says what went wrong.
void message(const std::string& text, std::string_view command = {});

// A refusal said by message() (named by `command` as there): the exit
// status of a run that stops at it. A usage fault is thrown as the
// command line's UsageError instead, which shows the usage line.
int refused(const Refusal& refusal, std::string_view command = {});

// The whole text on standard output (or `out`, which stands for it),
// flushed; false, having said why on standard error, when it cannot be
// written. A reader that went away ends the run quietly (endIfReaderGone).
bool writeToStandardOutput(std::string_view text, std::FILE* out = stdout);

// Refuses an empty value ("--flag ''"), which would otherwise read as the
// option not given at all: a missing value, exit 2.
const CLI::Validator& valueRequired();

// Adds --date DAY,MONTH and --ssn N | --flux F to a subcommand.
void addDateAndActivityOptions(CLI::App& command, DateAndActivityTexts& texts);

// The command line's flux warning of a case whose --flux is above 245,
// after `where` ("line 3: "), on standard error.
void warnIfFluxBeyondReliable(const Case& c, const DateAndActivityTexts& texts, const std::string& where = "");

}  // namespace quorvex::cli
