/*
 * Walks the command parser and turns it into completions for bash, zsh or a plain word list.
 * addLevels makes one level per visible command, keyed by its path, such as "quorvex map"; the
 * three writers read those levels and not the parser. Both shell scripts work in the same order:
 * they rebuild the path from the words typed, look up the path and previous word for a value, and
 * otherwise offer the level's own words.
 */
#include "cli/completions.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>

#include "bands/amateur_bands.h"
#include "cli/map_subcommand.h"
#include "formats/output_formats.h"
#include "numeric/text.h"
#include "rules/paths.h"
#include "settings/setting_keys.h"

namespace quorvex::cli {

namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The presets' names as TO takes them (the part before a comma, in lower
// case), then the entities not already among them.
std::vector<std::string> destinationNames(const CompletionData& data) {
  std::vector<std::string> names;
  for (const rules::Preset& preset : rules::presets) {
    // The first three characters are skipped, so a shorter label would make substr throw. The rest
    // is cut at its first comma: "paris, france" gives "paris".
    std::string name = lowerCase(preset.label.substr(3));
    names.push_back(name.substr(0, name.find(',')));
  }
  for (const std::string& entity : data.entityNames) {
    if (std::find(names.begin(), names.end(), entity) == names.end()) names.push_back(entity);
  }
  return names;
}

// The values an option of `command` takes when they are a fixed few, from
// the tables that check them; none for any other.
std::vector<std::string> optionValues(const std::string& command, const CLI::Option& option,
                                      const CompletionData& data) {
  // "quorvex map" gives "map". Without a blank rfind returns npos, and adding one wraps to 0,
  // which takes the whole path.
  const std::string last = command.substr(command.rfind(' ') + 1);
  std::vector<std::string> values;
  for (const std::string& name : option.get_lnames()) {
    if (name == "format") {
      const std::optional<FormatCommand> which = last == "predict" ? std::optional(FormatCommand::predict)
                                                 : last == "plan"  ? std::optional(FormatCommand::plan)
                                                 : last == "map"   ? std::optional(FormatCommand::map)
                                                                   : std::nullopt;
      for (const OutputFormatEntry& entry : outputFormats) {
        if (which && accepts(*which, entry)) values.emplace_back(entry.name);
      }
    } else if (name == "band") {
      for (const Band& band : amateurBands) values.push_back(std::to_string(band.metres) + "m");
    } else if (name == "projection") {
      for (const std::string_view projection : projectionNames) values.emplace_back(projection);
    }
  }
  if (option.get_type_name() == "TO") return destinationNames(data);  // the map's --to
  // A value the help names by a word in lower case is that word (--hours all).
  const std::string typeName = option.get_type_name();
  // Applies only when no table gave values: "all" becomes the single choice, while "MHZ" fails on
  // its capitals. The test for an empty name is needed because all_of is true of an empty range.
  if (values.empty() && !typeName.empty() &&
      std::all_of(typeName.begin(), typeName.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    values.push_back(typeName);
  }
  return values;
}

// A value named FILE (or ...FILE, PATH) is a file name, DIR a folder, one
// of a fixed few a choice; any other value is the user's to type.
CompletionOption::Value valueKind(const CLI::Option& option, const std::vector<std::string>& values) {
  // The order decides: a flag takes no value whatever its type name, and known values win over a
  // FILE or DIR name.
  if (option.get_expected_max() == 0) return CompletionOption::Value::none;  // a flag
  if (!values.empty()) return CompletionOption::Value::choice;
  const std::string name = option.get_type_name();
  if (endsWith(name, "FILE") || name == "PATH") return CompletionOption::Value::file;
  if (name == "DIR") return CompletionOption::Value::directory;
  return CompletionOption::Value::text;
}

// The words that stand where positionals do: destinations after TO and
// WORDS, the settings' keys for KEY and a key's own values after it.
void addPositionalValues(const CLI::App& app, const CompletionData& data, CompletionLevel& level) {
  bool destinations = false;
  bool keys = false;
  bool keyValues = false;
  for (const CLI::Option* option : app.get_options()) {
    if (option->nonpositional()) continue;
    const std::string name = option->get_name();
    destinations = destinations || name == "TO" || name == "WORDS";
    keys = keys || name == "KEY";
    keyValues = keyValues || name == "VALUE";
  }
  if (destinations) level.values = destinationNames(data);
  if (!keys) return;
  for (const settings::KeyInfo& info : settings::allKeys()) {
    level.values.emplace_back(info.name);
    const std::vector<std::string_view> fixed = settings::fixedValues(info.key);
    // A key's values are offered only where the command also takes VALUE. A key without fixed
    // values gets no entry, so the word after it falls back to the level's own words.
    if (keyValues && !fixed.empty()) {
      level.afterWords.push_back({std::string(info.name), std::vector<std::string>(fixed.begin(), fixed.end())});
    }
  }
}

// Recurses depth first and appends a level before its children's, so the program stays at index 0,
// which subcommandPaths skips.
void addLevels(const CLI::App& app, const std::string& command, const CompletionData& data,
               std::vector<CompletionLevel>& levels) {
  CompletionLevel level;
  level.command = command;
  // An empty group hides a subcommand, and everything below it goes too. With a filter,
  // get_subcommands lists the registered subcommands; without one it would list only those already
  // parsed.
  const auto shown = [](const CLI::App* sub) { return !sub->get_group().empty(); };
  const std::vector<const CLI::App*> subcommands = app.get_subcommands(shown);
  for (const CLI::App* sub : subcommands) {
    level.subcommands.push_back({sub->get_name(), firstLine(sub->get_description())});
  }
  for (const CLI::Option* option : app.get_options()) {
    // Positionals have no name to complete and are left to addPositionalValues; an empty group
    // hides an option as well.
    if (!option->nonpositional() || option->get_group().empty()) continue;
    const std::vector<std::string> values = optionValues(command, *option, data);
    const CompletionOption::Value value = valueKind(*option, values);
    std::vector<std::string> names;
    // CLI11 keeps names without their dashes, so they are put back. Each name becomes an entry of
    // its own, so values complete after the short and the long form alike.
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : names) {
      level.options.push_back(
          {{name, firstLine(option->get_description())}, value, option->get_type_name(), values});
    }
  }
  addPositionalValues(app, data, level);
  levels.push_back(std::move(level));
  for (const CLI::App* sub : subcommands) addLevels(*sub, command + " " + sub->get_name(), data, levels);
}

// Quoted for a POSIX shell, bash and zsh alike.
std::string shellQuoted(const std::string& text) {
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// "'quorvex predict' | 'quorvex map'": case patterns for a list of words.
std::string patterns(const std::vector<std::string>& words) {
  // An empty list gives an empty text, which is no valid case pattern, so callers write a branch
  // only for a list with entries.
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " | ") + shellQuoted(word);
  return out;
}

std::vector<std::string> subcommandPaths(const std::vector<CompletionLevel>& levels) {
  std::vector<std::string> paths;
  for (std::size_t i = 1; i < levels.size(); ++i) paths.push_back(levels[i].command);
  return paths;
}

// "COMMAND OPTION" for every option name whose value the filter takes.
std::vector<std::string> optionsWithValue(
    const std::vector<CompletionLevel>& levels,
    const std::function<bool(const CompletionOption&)>& filter) {
  std::vector<std::string> words;
  for (const CompletionLevel& level : levels) {
    for (const CompletionOption& option : level.options) {
      if (filter(option)) words.push_back(level.command + " " + option.word.name);
    }
  }
  return words;
}

bool isFile(const CompletionOption& option) {
  return option.value == CompletionOption::Value::file;
}
bool isDirectory(const CompletionOption& option) {
  return option.value == CompletionOption::Value::directory;
}
bool isText(const CompletionOption& option) {
  return option.value == CompletionOption::Value::text;
}

// "COMMAND WORD" and the values after it: an option's choices, a key's.
struct ValuesAfter {
  std::string pattern;
  std::vector<std::string> values;
};

std::vector<ValuesAfter> valuesAfterWords(const std::vector<CompletionLevel>& levels) {
  std::vector<ValuesAfter> all;
  for (const CompletionLevel& level : levels) {
    for (const CompletionOption& option : level.options) {
      if (option.value == CompletionOption::Value::choice) {
        all.push_back({level.command + " " + option.word.name, option.values});
      }
    }
    for (const CompletionAfterWord& after : level.afterWords) {
      all.push_back({level.command + " " + after.word, after.values});
    }
  }
  return all;
}

// A level's words, one a line: subcommands, options, then its values.
std::vector<std::string> levelWords(const CompletionLevel& level) {
  std::vector<std::string> words;
  for (const CompletionWord& sub : level.subcommands) words.push_back(sub.name);
  for (const CompletionOption& option : level.options) words.push_back(option.word.name);
  words.insert(words.end(), level.values.begin(), level.values.end());
  return words;
}

// Whether a word must be quoted on the command line ("buenos aires"): bash
// then inserts it as a file name is, escaped.
bool needsQuoting(const std::vector<std::string>& words) {
  // The cast is needed because isalnum is undefined for the negative values a signed char can
  // hold. One such word turns quoting on for the whole list.
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](char c) {
      return !(std::isalnum(static_cast<unsigned char>(c)) || std::string_view("._,+=@/-").find(c) != std::string_view::npos);
    });
  });
}

// A word list for `compgen -W` in bash's $'...' form: a newline between
// words, and a backslash before each character compgen's own expansion
// would take (a quote, "$"), so that each word comes out as it is.
std::string bashLines(const std::vector<std::string>& words) {
  // Two readers unescape this in turn, $'...' first and compgen second. An apostrophe is written
  // \\\' here, becomes \' in the variable and ' in the word offered; a "$" goes from \\$ to \$ to
  // $.
  std::string out = "$'";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += "\\n";
    for (char c : words[i]) {
      if (std::string_view("'\"\\$`").find(c) != std::string_view::npos) out += "\\\\";
      out += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
  }
  return out + "'";
}

// Sets `words` without returning, so that the branch runs on to the one compgen call at the
// script's end.
std::string bashWords(const std::vector<std::string>& words) {
  return std::string(needsQuoting(words) ? "compopt -o filenames 2> /dev/null; " : "") + "words=" + bashLines(words);
}

std::string header(const std::string& shell) {
  return "# " + shell + " completion for quorvex; made by `quorvex --completions " + shell +
         "` from\n# the program's own command line.\n";
}

// File, folder and free-text options fill COMPREPLY in the script and return at once; choices and
// a level's words only set `words` for the last compgen.
std::string bashScript(const std::vector<CompletionLevel>& levels) {
  std::ostringstream out;
  out << header("bash");
  out << "_quorvex() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local command=quorvex words i\n";
  // The script's loop stops before the word at the cursor and lengthens the path only when the
  // longer one is known: in "quorvex map X" the X matches no pattern, so `command` stays "quorvex
  // map".
  if (const auto paths = subcommandPaths(levels); !paths.empty()) {
    out << "  # The subcommands typed so far, each one of the command before it.\n"
           "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
           "    case \"$command ${COMP_WORDS[i]}\" in\n"
           "      "
        << patterns(paths)
        << ") command+=\" ${COMP_WORDS[i]}\" ;;\n"
           "    esac\n"
           "  done\n";
  }
  const auto files = optionsWithValue(levels, isFile);
  const auto folders = optionsWithValue(levels, isDirectory);
  const auto texts = optionsWithValue(levels, isText);
  out << "  # An option's value, a setting's, or the words of the command.\n"
         "  case \"$command $prev\" in\n";
  if (!files.empty()) {
    out << "    " << patterns(files)
        << ")\n"
           "      compopt -o filenames 2> /dev/null\n"
           "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
           "      return ;;\n";
  }
  if (!folders.empty()) {
    out << "    " << patterns(folders)
        << ")\n"
           "      compopt -o filenames 2> /dev/null\n"
           "      mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
           "      return ;;\n";
  }
  for (const ValuesAfter& after : valuesAfterWords(levels)) {
    out << "    " << shellQuoted(after.pattern) << ") " << bashWords(after.values) << " ;;\n";
  }
  // An empty COMPREPLY offers nothing, as the value is the user's to type; without this branch the
  // command's own words would come up instead.
  if (!texts.empty()) {
    out << "    " << patterns(texts) << ")\n      COMPREPLY=()\n      return ;;\n";
  }
  out << "    *)\n"
         "      case $command in\n";
  for (const CompletionLevel& level : levels) {
    out << "        " << shellQuoted(level.command) << ") " << bashWords(levelWords(level)) << " ;;\n";
  }
  // compgen splits "$words" at IFS, so it is set to a newline first; with the default, "buenos
  // aires" would come apart into two words. `local` ends the change with the function.
  out << "      esac ;;\n"
         "  esac\n"
         "  local IFS=$'\\n'\n"
         "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
         "}\n"
         "complete -F _quorvex quorvex\n";
  return out.str();
}

// A word and its description as _describe takes them: "name:text".
std::string described(const CompletionWord& word) {
  // _describe splits at the first unescaped colon, so one in the name is escaped: the name a:b
  // with the text c gives 'a\:b:c'. The description comes after the split and needs no escape.
  std::string name;
  for (char c : word.name) name += c == ':' ? std::string("\\:") : std::string(1, c);
  return shellQuoted(name + ":" + word.description);
}

// Values as _describe takes them without a description: colons escaped.
std::string zshValues(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& value : values) {
    std::string escaped;
    for (char c : value) escaped += c == ':' ? std::string("\\:") : std::string(1, c);
    out += (out.empty() ? "" : " ") + shellQuoted(escaped);
  }
  return out;
}

// Follows the bash script's order with zsh's counting: `words` starts at 1 with the program, so
// the loop begins at 2 and ends before CURRENT, the word at the cursor.
std::string zshScript(const std::vector<CompletionLevel>& levels) {
  std::ostringstream out;
  // The #compdef tag must be on the file's first line, where compinit looks for it, so the header
  // comes second.
  out << "#compdef quorvex\n" << header("zsh");
  out << "_quorvex() {\n"
         "  local command=quorvex i ret=1\n"
         "  local -a subcommands options values\n";
  if (const auto paths = subcommandPaths(levels); !paths.empty()) {
    out << "  # The subcommands typed so far, each one of the command before it.\n"
           "  for ((i = 2; i < CURRENT; i++)); do\n"
           "    case \"$command ${words[i]}\" in\n"
           "      ("
        << patterns(paths)
        << ") command+=\" ${words[i]}\" ;;\n"
           "    esac\n"
           "  done\n";
  }
  // Values of text options are described by the help's name for them.
  std::vector<std::string> valueNames;
  for (const CompletionLevel& level : levels) {
    for (const CompletionOption& option : level.options) {
      if (isText(option) && std::find(valueNames.begin(), valueNames.end(), option.valueName) ==
                                valueNames.end()) {
        valueNames.push_back(option.valueName);
      }
    }
  }
  const auto files = optionsWithValue(levels, isFile);
  const auto folders = optionsWithValue(levels, isDirectory);
  const auto choices = valuesAfterWords(levels);
  // Unlike bash's, this case has no fallback branch, so it is written only when some branch will
  // stand in it.
  if (!files.empty() || !folders.empty() || !valueNames.empty() || !choices.empty()) {
    out << "  # An option's value, or a setting's.\n"
           "  case \"$command ${words[CURRENT-1]}\" in\n";
    if (!files.empty()) out << "    (" << patterns(files) << ") _files; return ;;\n";
    if (!folders.empty()) out << "    (" << patterns(folders) << ") _files -/; return ;;\n";
    for (const ValuesAfter& after : choices) {
      out << "    (" << shellQuoted(after.pattern) << ") values=(" << zshValues(after.values)
          << "); _describe -t values 'value' values; return ;;\n";
    }
    // Shows the help's name as a message and inserts nothing. `named` cannot be empty, since each
    // name was taken from a text option.
    for (const std::string& name : valueNames) {
      const auto named = optionsWithValue(
          levels, [&](const CompletionOption& option) { return isText(option) && option.valueName == name; });
      out << "    (" << patterns(named) << ") _message -e values " << shellQuoted(name)
          << "; return ;;\n";
    }
    out << "  esac\n";
  }
  out << "  case $command in\n";
  for (const CompletionLevel& level : levels) {
    out << "    (" << shellQuoted(level.command) << ")\n";
    out << "      subcommands=(";
    for (std::size_t i = 0; i < level.subcommands.size(); ++i) {
      out << (i == 0 ? "" : " ") << described(level.subcommands[i]);
    }
    out << ")\n      options=(";
    for (std::size_t i = 0; i < level.options.size(); ++i) {
      out << (i == 0 ? "" : " ") << described(level.options[i].word);
    }
    out << ")";
    if (!level.values.empty()) out << "\n      values=(" << zshValues(level.values) << ")";
    out << " ;;\n";
  }
  // `ret` stays 1 until some _describe adds a match. The call on the last line is needed because
  // zsh autoloads the file as the body of _quorvex: without it the first completion would define
  // the function and offer nothing.
  out << "  esac\n"
         "  ((${#subcommands})) && _describe -t commands 'quorvex command' subcommands && ret=0\n"
         "  _describe -o option options && ret=0\n"
         "  ((${#values})) && _describe -t values 'value' values && ret=0\n"
         "  return ret\n"
         "}\n"
         "_quorvex \"$@\"\n";
  return out.str();
}

// One pair a line, parted by a tab: the words typed so far, then one that may follow, as "quorvex"
// and "--plain". Nothing is quoted, and file, folder and text options get no lines for their
// values.
std::string wordList(const std::vector<CompletionLevel>& levels) {
  std::string out;
  for (const CompletionLevel& level : levels) {
    for (const CompletionWord& sub : level.subcommands) out += level.command + "\t" + sub.name + "\n";
    for (const CompletionOption& option : level.options) {
      out += level.command + "\t" + option.word.name + "\n";
    }
    for (const std::string& value : level.values) out += level.command + "\t" + value + "\n";
  }
  for (const ValuesAfter& after : valuesAfterWords(levels)) {
    for (const std::string& value : after.values) out += after.pattern + "\t" + value + "\n";
  }
  return out;
}

}  // namespace

// The parser must be named "quorvex": its name starts every path, and both scripts start `command`
// at that word, so under another name no branch would match.
std::vector<CompletionLevel> completionLevels(const CLI::App& program, const CompletionData& data) {
  std::vector<CompletionLevel> levels;
  addLevels(program, program.get_name(), data, levels);
  return levels;
}

std::optional<std::string> completionScript(const std::vector<CompletionLevel>& levels,
                                            const std::string& shell) {
  if (shell == "bash") return bashScript(levels);
  if (shell == "zsh") return zshScript(levels);
  if (shell == "words") return wordList(levels);
  return std::nullopt;
}

}  // namespace quorvex::cli
