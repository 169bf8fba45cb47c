/*
 * Binds one case's options to a parser, which writes each word as typed into `words`, so that
 * object must outlive the parse. An empty value is refused for --flag, while --callsign carries no
 * such check.
 */
#include "cli/case_options.h"

namespace quorvex::cli {

void addCaseWords(CLI::App& command, CaseWords& words, CLI::Option** callsignOption) {
  command.add_option("FROM", words.from, "the transmitter: FN42, 42.36N,71.06W, W1AW or JA");
  command.add_option("TO", words.to, "the receiver: the same forms, or a preset (paris)");
  addDateAndActivityOptions(command, words.dateAndActivity);
  command.add_option("--flag", words.flag, "mark with \".\" the hours whose MUF is below MHZ")
      ->type_name("MHZ")
      ->check(valueRequired());
  *callsignOption =
      command.add_option("--callsign", words.callsign, "your callsign, the label of FROM")
          ->type_name("TEXT");
  command.add_flag("--print", words.print, "print the report too, as the dialogue's Y does");
}

}  // namespace quorvex::cli
