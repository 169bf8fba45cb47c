/*
 * Builds the subcommand that prints the settings file's path, lists the settings, or sets or
 * unsets one key. add() must come before run(): it declares the four words and binds KEY and VALUE
 * to members, which the parse fills and run() reads. run() works out the path and branches on the
 * subcommand that was parsed; the two changes go through setInFile() or unsetInFile() with a lock
 * wait that reports itself. A SettingsError from any of the file work becomes a message and
 * exitBadValue in one place.
 */
#include "cli/config_command.h"

#include "case/case_words.h"
#include "settings/settings_file.h"
#include "tables/styled_text.h"

namespace quorvex::cli {

namespace {

// An option's description within 80 columns: the help's layout starts its
// further lines under its first, in the second column (26 characters in).
std::string helpDescription(const std::string& text) {
  // The text gets what is left beside the first column: 80 - 26 = 54 characters a line. Newlines
  // go between lines and not after the last, so an empty text stays empty.
  constexpr std::size_t column = 26;
  std::string description;
  for (const std::string& line : tables::wrappedLines(text, 80 - column, 0)) {
    if (!description.empty()) description += '\n';
    description += line;
  }
  return description;
}

constexpr std::string_view configUsage =
    "usage: quorvex config (path | show | set KEY VALUE | unset KEY)";


class ConfigCommand : public Command {
 public:
  explicit ConfigCommand(const settings::Environment& environment) : environment_(environment) {}

  CLI::App& add(CLI::App& program) override {
    command_ = program.add_subcommand("config", "The settings file: its path, the settings, a change");
    // Exactly one of the four words must be given, so run() may take "not path, not show, not set"
    // to mean unset.
    command_->require_subcommand(1);
    command_->footer(footer());  // before the subcommands, which take it over
    path_ = command_->add_subcommand("path", "print the settings file's path");
    show_ = command_->add_subcommand("show", "every setting, its value and where it came from");
    set_ = command_->add_subcommand("set", "set KEY to VALUE in the settings file");
    set_->add_option("KEY", key_, helpDescription("a setting: " + settings::keyNames()))->required();
    set_->add_option("VALUE", value_, "its value")->required();
    unset_ = command_->add_subcommand("unset", "remove KEY from the settings file");
    // Shares key_ with set: one run parses only one of the two, so neither overwrites the other's
    // KEY.
    unset_->add_option("KEY", key_, "a setting, or any key the file holds")->required();
    return *command_;
  }

  std::string usage() const override { return std::string(configUsage); }

  int run() override {
    const std::string path = settings::settingsFilePath(environment_);
    // Answered before any setting is loaded, so the path can be had even when the file is faulty.
    if (path_->parsed()) return writeToStandardOutput(path + "\n") ? exitDone : exitFault;
    try {
      if (show_->parsed()) {
        const settings::Settings values =
            settings::loadSettings(environment_, settingsChecks(SolarUrlCheck::parsed));
        return writeToStandardOutput(settings::settingsListing(values)) ? exitDone : exitFault;
      }
      settings::RemainingFault remaining;
      if (set_->parsed()) {
        // The name is looked up first, so an unknown key is refused, with the settings there are,
        // before setInFile() is called.
        const std::optional<settings::Key> key = settings::findKey(key_);
        if (!key) {
          message(echoed(key_) + ": not a setting; settings: " + settings::keyNames());
          return exitBadValue;
        }
        remaining = settings::setInFile(path, *key, value_, settingsChecks(SolarUrlCheck::parsed), lockWait());
      } else {
        // The key goes in as typed, without findKey(), so that a key which is no setting can still
        // be removed from the file.
        remaining = settings::unsetInFile(path, key_, settingsChecks(SolarUrlCheck::parsed), lockWait());
      }
      // The change is made; what is still wrong is told, to be mended next.
      if (remaining) message(remaining->message);
      // A remaining fault does not alter the status: the change asked for went through, so the run
      // counts as done.
      return exitDone;
    } catch (const settings::SettingsError& error) {
      message(error.message);
      return exitBadValue;
    }
  }

 private:
  // Another change's lock, waited for with a word once the wait shows.
  static files::LockWait lockWait() {
    return settings::lockWait([](const std::string& lock) {
      message("waiting for " + lock + ", held by another process (up to " +
              std::to_string(settings::lockWaitLimit.count()) + " s)");
    });
  }

  static std::string footer() {
    // Read from the settings' constants, as the waiting message reads its limit, so that the help
    // follows when they change.
    const std::string lockLimit = std::to_string(settings::lockWaitLimit.count());
    const std::string lockNotice = std::to_string(settings::lockNoticeAfter.count());
    return "\nThe settings file is $QUORVEX_CONFIG (/dev/null: none), else\n"
           "$XDG_CONFIG_HOME/quorvex/config.toml, else ~/.config/quorvex/config.toml.\n"
           "A setting on the command line wins over the environment\n"
           "(QUORVEX_PRINTER, QUORVEX_PAPER, QUORVEX_SOLAR_URL, QUORVEX_SOLAR_CA_FILE),\n"
           "which wins over the file, which wins over the default.\n"
           "A change keeps every other line of the file as it is. With a faulty file,\n"
           "set the faulty key right or unset it; a file that is not TOML is mended\n"
           "by hand, and a file made read-only is left as it is. A change waits up\n"
           "to " + lockLimit + " s for another change's lock (FILE.lock), saying so after " +
           lockNotice + " s.\n"
           "Exit status: 0 done, 1 a faulty value or settings file or a change refused,\n"
           "2 a wrong command line, 3 standard output cannot be written.\n"
           "\nExamples:\n"
           "  quorvex config set station FN42\n"
           "  quorvex config set solar.url https://mirror.example.org/swpc\n"
           "  quorvex config unset printer";
  }

  // Held by reference: the caller's environment must outlive the command.
  const settings::Environment& environment_;
  // These belong to the parser and are null until add() has run.
  CLI::App* command_ = nullptr;
  CLI::App* path_ = nullptr;
  CLI::App* show_ = nullptr;
  CLI::App* set_ = nullptr;
  CLI::App* unset_ = nullptr;
  std::string key_;
  std::string value_;
};

}  // namespace

std::unique_ptr<Command> makeConfigCommand(const settings::Environment& environment) {
  return std::make_unique<ConfigCommand>(environment);
}

}  // namespace quorvex::cli
