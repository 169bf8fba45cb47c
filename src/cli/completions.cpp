/*
 * Generates shell completion from the live CLI11 parser, so the scripts follow the options the
 * program really has. The command tree is first flattened into a list of levels, one for each
 * command path, parent before children. Each output is then built from that list alone. Both
 * scripts work alike: they rebuild the command path from the words typed so far, look up the path
 * with the previous word to see whether an option's value is due, and otherwise offer the
 * subcommands and options of that level. The path text, such as "quorvex solar update", is
 * therefore the key that has to match at every step.
 */
#include "cli/completions.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace quorvex::cli {

namespace {

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A value named FILE (or ...FILE, PATH) is a file name, DIR a folder; any
// other value is the user's to type.
CompletionOption::Value valueKind(const CLI::Option& option) {
  // Has to come before the type name is looked at, since a flag takes no value whatever its type
  // name says.
  if (option.get_expected_max() == 0) return CompletionOption::Value::none;  // a flag
  const std::string name = option.get_type_name();
  if (endsWith(name, "FILE") || name == "PATH") return CompletionOption::Value::file;
  if (name == "DIR") return CompletionOption::Value::directory;
  return CompletionOption::Value::text;
}

// Adds the level of `app` and then, depth first, those of its subcommands. `command` is the whole
// path down to `app`.
void addLevels(const CLI::App& app, const std::string& command,
               std::vector<CompletionLevel>& levels) {
  CompletionLevel level;
  level.command = command;
  // In CLI11 an empty group hides a subcommand or option from the help; the same ones are left out
  // of completion here.
  const auto shown = [](const CLI::App* sub) { return !sub->get_group().empty(); };
  const std::vector<const CLI::App*> subcommands = app.get_subcommands(shown);
  for (const CLI::App* sub : subcommands) {
    level.subcommands.push_back({sub->get_name(), firstLine(sub->get_description())});
  }
  for (const CLI::Option* option : app.get_options()) {
    // Positional arguments have no name to complete, so they are skipped along with hidden
    // options.
    if (!option->nonpositional() || option->get_group().empty()) continue;
    const CompletionOption::Value value = valueKind(*option);
    std::vector<std::string> names;
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    // Every spelling becomes an entry of its own with the same value kind, so that a value is
    // recognised after -h style and --help style names alike.
    for (const std::string& name : names) {
      level.options.push_back(
          {{name, firstLine(option->get_description())}, value, option->get_type_name()});
    }
  }
  // Pushed before the recursion, which keeps the program itself at index 0, as subcommandPaths()
  // relies on. The level is moved from here on, so the loop below uses the local list of
  // subcommands.
  levels.push_back(std::move(level));
  for (const CLI::App* sub : subcommands) addLevels(*sub, command + " " + sub->get_name(), levels);
}

// Quoted for a POSIX shell, bash and zsh alike.
std::string shellQuoted(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// "'quorvex predict' | 'quorvex map'": case patterns for a list of words.
std::string patterns(const std::vector<std::string>& words) {
  // An empty list gives an empty text, which is no valid case pattern, so the scripts test their
  // lists before writing an arm. Quoting keeps the blank within a path and stops the shell from
  // reading wildcards.
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " | ") + shellQuoted(word);
  return out;
}

std::vector<std::string> subcommandPaths(const std::vector<CompletionLevel>& levels) {
  std::vector<std::string> paths;
  // Starts at 1 to leave out the program itself, which is where both scripts begin their walk.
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
      // The command path is part of the word because the same option name may take another kind of
      // value under another command.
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

std::string header(const std::string& shell) {
  return "# " + shell + " completion for quorvex; made by `quorvex --completions " + shell +
         "` from\n# the program's own command line.\n";
}

// The script is written in the order it runs: find the command path, return early if an option's
// value is due, then match the level's words.
std::string bashScript(const std::vector<CompletionLevel>& levels) {
  std::ostringstream out;
  out << header("bash");
  out << "_quorvex() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  local command=quorvex words i\n";
  // For "quorvex solar update" the generated loop tries "quorvex solar", then "quorvex solar
  // update", growing `command` at each match. Words that match no path, such as options, leave it
  // as it was.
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
  // Skipped when no option takes a value, as the case would have no arms. Flags are in none of the
  // three lists, so after a flag the script goes on to offer words.
  if (!files.empty() || !folders.empty() || !texts.empty()) {
    out << "  # An option's value.\n"
           "  case \"$command $prev\" in\n";
    // `compopt -o filenames` makes bash treat the replies as file names, with quoting and a slash
    // after folders. `mapfile` takes one reply per line, so names with blanks stay whole.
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
    if (!texts.empty()) {
      // An empty reply, so that no option names are offered where the user must type a value.
      out << "    " << patterns(texts) << ")\n      COMPREPLY=()\n      return ;;\n";
    }
    out << "  esac\n";
  }
  out << "  case $command in\n";
  for (const CompletionLevel& level : levels) {
    std::string words;
    for (const CompletionWord& sub : level.subcommands) words += (words.empty() ? "" : " ") + sub.name;
    for (const CompletionOption& option : level.options) {
      words += (words.empty() ? "" : " ") + option.word.name;
    }
    // Each level gets an arm even if it has no words, so `words` is set for whatever path the walk
    // ended on.
    out << "    " << shellQuoted(level.command) << ") words=" << shellQuoted(words) << " ;;\n";
  }
  out << "  esac\n"
         "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
         "}\n"
         "complete -F _quorvex quorvex\n";
  return out.str();
}

// A word and its description as _describe takes them: "name:text".
std::string described(const CompletionWord& word) {
  // _describe splits at the first unescaped colon, so colons in the name are escaped, while those
  // in the description can stay: name a:b with text "x: y" gives 'a\:b:x: y'.
  std::string name;
  for (char c : word.name) name += c == ':' ? std::string("\\:") : std::string(1, c);
  return shellQuoted(name + ":" + word.description);
}

std::string zshScript(const std::vector<CompletionLevel>& levels) {
  std::ostringstream out;
  // zsh's completion system looks for the #compdef tag on the first line, so the header comment
  // has to follow it.
  out << "#compdef quorvex\n" << header("zsh");
  out << "_quorvex() {\n"
         "  local command=quorvex i ret=1\n";
  // zsh counts words from 1 and the program is the first, so this walk starts at 2 where the bash
  // one starts at 1.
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
  // Collects each name once, in the order met, so that all options sharing a value name go into
  // one arm with one message.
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
  if (!files.empty() || !folders.empty() || !valueNames.empty()) {
    out << "  # An option's value.\n"
           "  case \"$command ${words[CURRENT-1]}\" in\n";
    if (!files.empty()) out << "    (" << patterns(files) << ") _files; return ;;\n";
    if (!folders.empty()) out << "    (" << patterns(folders) << ") _files -/; return ;;\n";
    for (const std::string& name : valueNames) {
      const auto named = optionsWithValue(
          levels, [&](const CompletionOption& option) { return isText(option) && option.valueName == name; });
      out << "    (" << patterns(named) << ") _message -e values " << shellQuoted(name)
          << "; return ;;\n";
    }
    out << "  esac\n";
  }
  // Both arrays are filled for the level reached. Unlike bash, zsh shows descriptions, so they are
  // written along with the names.
  out << "  local -a subcommands options\n"
         "  case $command in\n";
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
    out << ") ;;\n";
  }
  // `ret` starts at 1 and becomes 0 once a group has matched, which tells zsh whether anything was
  // added. The closing call is needed because the autoloaded file's first run would otherwise just
  // define the function.
  out << "  esac\n"
         "  ((${#subcommands})) && _describe -t commands 'quorvex command' subcommands && ret=0\n"
         "  _describe -o option options && ret=0\n"
         "  return ret\n"
         "}\n"
         "_quorvex \"$@\"\n";
  return out.str();
}

// A plain form of the same levels, one tab-separated pair per line: the command path, then a word
// that may follow it.
std::string wordList(const std::vector<CompletionLevel>& levels) {
  std::string out;
  for (const CompletionLevel& level : levels) {
    for (const CompletionWord& sub : level.subcommands) out += level.command + "\t" + sub.name + "\n";
    for (const CompletionOption& option : level.options) {
      out += level.command + "\t" + option.word.name + "\n";
    }
  }
  return out;
}

}  // namespace

std::vector<CompletionLevel> completionLevels(const CLI::App& program) {
  std::vector<CompletionLevel> levels;
  // The parser's name begins every path and must be "quorvex", as both scripts start from that
  // word.
  addLevels(program, program.get_name(), levels);
  return levels;
}

std::optional<std::string> completionScript(const std::vector<CompletionLevel>& levels,
                                            const std::string& shell) {
  if (shell == "bash") return bashScript(levels);
  if (shell == "zsh") return zshScript(levels);
  if (shell == "words") return wordList(levels);
  // No value for an unknown shell name, which leaves the error to the caller.
  return std::nullopt;
}

}  // namespace quorvex::cli
