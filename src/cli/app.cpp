#include "cli/app.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "cli/run_context.h"
#include "cli/completions.h"
#include "driver/start.h"
#include "dxcc/country_file_io.h"
#include "numeric/text.h"
#include "printer/printer_port.h"
#include "settings/error.h"

#ifndef QUORVEX_VERSION
#error "QUORVEX_VERSION must be defined by the build"
#endif

namespace quorvex::cli {

namespace {

// The GNU form: program, package in parentheses, version.
constexpr const char* versionText = "quorvex (QUORVEX) " QUORVEX_VERSION;

constexpr const char* programUsage =
    "usage: quorvex [--help] [--version] [--plain] [COMMAND [ARGS]]";

// The DXCC entities' names in lower case, as a destination may be typed;
// none where the country file cannot be read (its own commands say why).
CompletionData completionData() {
  CompletionData data;
  const auto read = dxcc::readCountryFile(dxcc::installedCountryFile);
  if (const auto* file = std::get_if<dxcc::CountryFile>(&read)) {
    for (const dxcc::Entity& entity : file->entities()) {
      if (entity.dxcc) data.entityNames.push_back(lowerCase(entity.name));
    }
  }
  return data;
}

int usageError(const std::string& usage, const std::string& reason) {
  std::fprintf(stderr, "%s\nquorvex: %s\n", usage.c_str(), reason.c_str());
  return exitUsage;
}

}  // namespace

// The printer is built from the settings before the dialogue starts, inside the try, so a
// SettingsError from either becomes one message and exitBadValue.
int startDialogueWithSettings(const BackendOptions& options, const settings::Environment& environment) {
  const RunContext context(environment);
  try {
    const settings::Settings& values = context.settings();
    PrinterPort printer = PrinterPort::fromSettings(values.printer(), values.paper(),
                                                    environment.get("PATH").value_or(""));
    return startDialogue(options, environment, std::move(printer));
  } catch (const settings::SettingsError& error) {
    message(error.message);
    return exitBadValue;
  }
}

namespace {

// The version on the first line (the GNU form), then the country file
// read and its own date, or why it cannot be read.
std::string versionWords(const settings::Environment& environment) {
  std::string words = std::string(versionText) + "\ncountry file: ";
  try {
    const RunContext context(environment);
    const dxcc::CountryFileOnFirstUse& file = context.countryFile();
    const auto& loaded = file.get();
    if (const auto* why = std::get_if<std::string>(&loaded)) return words + *why;
    const auto& date = std::get<dxcc::CountryFile>(loaded).date();
    return words + file.path().string() + ", of " + (date ? dxcc::isoDate(*date) : std::string("no date"));
  } catch (const settings::SettingsError& error) {
    return words + "not read: " + error.message;
  }
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, const settings::Environment& environment) {
  // Asked alone, the version needs no parser: the answer scripts and
  // packaging tools ask for first, and the one CLI11 gives by an exception.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    return writeToStandardOutput(versionWords(environment) + "\n") ? exitDone : exitFault;
  }
  CLI::App app("QUORVEX predicts the maximum usable frequency (MUF) of a short-wave path\n"
               "for every UTC hour of a day. Without arguments it starts its dialogue.",
               "quorvex");
  app.set_help_flag("-h,--help", "show this help and exit");
  app.set_version_flag("--version", [&environment] { return versionWords(environment); },
                       "show the version and the country file's, and exit");
  BackendOptions dialogue = BackendOptions::from(environment);
  bool plain = false;
  app.add_flag("--plain", plain, "start the dialogue line by line, not full screen");
  app.require_subcommand(0, 1);
  app.get_formatter()->column_width(26);
  app.footer("\nRun 'quorvex COMMAND --help' for the options of a command.");

  const RunContext context(environment);
  std::vector<std::unique_ptr<Command>> commands = allCommands(context);
  std::vector<CLI::App*> added;
  for (auto& command : commands) {
    CLI::App& sub = command->add(app);
    sub.get_formatter()->column_width(26);
    added.push_back(&sub);
  }
  const auto chosen = [&]() -> Command* {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (added[i]->parsed()) return commands[i].get();
    }
    return nullptr;
  };
  const auto usageOfChosen = [&] {
    Command* command = chosen();
    return command ? command->usage() : std::string(programUsage);
  };

  // The build writes the shells' completion files with this; it is read
  // before the parser, so that --help does not show it (CLI11 would leave
  // an empty group's blank line for a hidden option).
  if (argc == 3 && std::string_view(argv[1]) == "--completions") {
    const auto script = completionScript(completionLevels(app, completionData()), argv[2]);
    if (!script) return usageError(programUsage, "--completions takes bash, zsh or words");
    return writeToStandardOutput(*script) ? exitDone : exitFault;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      // Help or the version, which CLI11 writes to a stream that hides a
      // failed write: gathered here, and written and checked as any output.
      std::ostringstream text;
      app.exit(error, text, std::cerr);
      return writeToStandardOutput(text.str()) ? exitDone : exitFault;
    }
    return usageError(usageOfChosen(), parseErrorMessage(error, app));
  }
  Command* command = chosen();
  if (plain) {
    if (command) return usageError(programUsage, "--plain starts the dialogue; it takes no command");
    dialogue.lineByLine = true;
    return startDialogueWithSettings(dialogue, environment);
  }
  if (!command) {
    std::string names;
    for (const CLI::App* sub : added) names += (names.empty() ? "" : ", ") + sub->get_name();
    return usageError(programUsage, "a command is required: " + names);
  }
  try {
    return command->run();
  } catch (const UsageError& error) {
    return usageError(command->usage(), error.message);
  } catch (const settings::SettingsError& error) {
    message(error.message);
    return exitBadValue;
  }
}

}  // namespace quorvex::cli
