// The first errors a newcomer meets, through the real program: a missing
// home station says how to set one, and a mistyped subcommand or option
// is answered with the closest word the parser knows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace quorvex {
namespace {

using testing::RunResult;

RunResult run(std::vector<std::string> arguments) {
  testing::RunOptions options;  // no settings file: no station
  options.arguments = std::move(arguments);
  return testing::runQuorvex("", options);
}

// The last line of standard error: the message under the usage line.
std::string lastLine(const std::string& err) {
  const std::size_t end = err.empty() || err.back() != '\n' ? err.size() : err.size() - 1;
  const std::size_t start = err.rfind('\n', end == 0 ? 0 : end - 1);
  return err.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(FirstErrors, SayWhatToDoInTheParsersOwnWords) {
  const std::string noStation =
      "quorvex: no home station: give FROM, or set one with \"quorvex config set station FN31pr\"";
  const std::string commands = "(the commands: predict, plan, map, solar, config, entities)";
  struct Row {
    std::vector<std::string> arguments;
    std::string says;
  };
  const Row rows[] = {
      // A lone TO, or none, with no station set.
      {{"predict", "paris", "--date", "15,3", "--ssn", "100"}, noStation},
      {{"predict", "FN42", "--date", "15,3", "--ssn", "100"}, noStation},
      {{"plan", "paris", "lima", "--date", "15,3", "--ssn", "100"}, noStation},
      {{"plan", "--presets", "--date", "15,3", "--ssn", "100"}, noStation},
      {{"map", "--date", "15,3", "--ssn", "100", "--format", "csv"}, noStation},
      // A mistyped subcommand, at each level that has them.
      {{"predcit", "paris"}, "quorvex: \"predcit\" is not a command: did you mean `predict`? " + commands},
      {{"conifg", "show"}, "quorvex: \"conifg\" is not a command: did you mean `config`? " + commands},
      {{"paris"}, "quorvex: \"paris\" is not a command " + commands},
      {{"solar", "updat"},
       "quorvex: \"updat\" is not a command of quorvex solar: did you mean `update`? "
       "(the commands of quorvex solar: update, show)"},
      {{"config", "sett", "paper", "a4"},
       "quorvex: \"sett\" is not a command of quorvex config: did you mean `set`? "
       "(the commands of quorvex config: path, show, set, unset)"},
      // A mistyped option, by its command's own options.
      {{"predict", "FN42", "paris", "--fromat", "csv"}, "quorvex: unknown option \"--fromat\": did you mean `--format`?"},
      {{"predict", "--fromat=csv", "FN42", "paris"}, "quorvex: unknown option \"--fromat\": did you mean `--format`?"},
      {{"plan", "FN42", "paris", "--bnad", "20m"}, "quorvex: unknown option \"--bnad\": did you mean `--band`?"},
      {{"map", "FN42", "--porjection", "azimuthal"},
       "quorvex: unknown option \"--porjection\": did you mean `--projection`?"},
      {{"--plian"}, "quorvex: unknown option \"--plian\": did you mean `--plain`?"},
      // Nothing close: the parser's own words.
      {{"predict", "FN42", "paris", "--colour"}, "quorvex: The following argument was not expected: --colour"},
  };
  for (const Row& row : rows) {
    const RunResult result = run(row.arguments);
    SCOPED_TRACE(row.arguments.front() + " " + (row.arguments.size() > 1 ? row.arguments[1] : ""));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(lastLine(result.err), row.says);
    EXPECT_THAT(result.err, ::testing::StartsWith("usage: quorvex"));
  }
}

}  // namespace
}  // namespace quorvex
