/*
 * Turns a parse error over an unknown word into a message that names the closest known one.
 * unknownWordMessage finds the level where the parse stopped, takes the first word left over there
 * and hands it to unknownOption or unknownCommand. Both gather that level's visible names and ask
 * closestWord, which ranks them by editDistance. An empty result means there is nothing to suggest
 * and the caller has to report the error itself.
 */
#include "cli/suggestion.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "case/case_words.h"

namespace quorvex::cli {

namespace {

// std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
// be, hence the cast to unsigned char.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The deepest subcommand the parse chose: where an unknown word stood.
const CLI::App& chosenLevel(const CLI::App& app) {
  // The empty filter makes CLI11 return all subcommands, parsed or not. For `quorvex solar shwo`
  // the walk goes down to `solar` and stops there, as none of its own subcommands was parsed.
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->parsed()) return chosenLevel(*sub);
  }
  return app;
}

std::string commandPath(const CLI::App& level) {
  std::string path = level.get_name();
  // Walks up to the root and puts each parent's name in front, giving for example "quorvex solar".
  for (const CLI::App* parent = level.get_parent(); parent; parent = parent->get_parent()) {
    path = parent->get_name() + " " + path;
  }
  return path;
}

// The subcommands --help lists (a hidden one has no group).
std::vector<std::string> subcommandNames(const CLI::App& level) {
  std::vector<std::string> names;
  for (const CLI::App* sub : level.get_subcommands({})) {
    if (!sub->get_group().empty()) names.push_back(sub->get_name());
  }
  return names;
}

std::vector<std::string> longOptionNames(const CLI::App& level) {
  std::vector<std::string> names;
  for (const CLI::Option* option : level.get_options()) {
    // Options without a group are hidden from --help and so are not suggested either.
    if (option->get_group().empty()) continue;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
  return out;
}

// At the top level `where` is empty. Below it, "shwo" gives: "shwo" is not a command of quorvex
// solar: did you mean `show`? The list of commands follows even when no name is close.
std::string unknownCommand(const std::string& word, const CLI::App& level) {
  const std::vector<std::string> names = subcommandNames(level);
  const std::string where = level.get_parent() ? " of " + commandPath(level) : "";
  std::string text = "\"" + echoed(word) + "\" is not a command" + where;
  if (const auto closest = closestWord(word, names)) text += ": did you mean `" + *closest + "`?";
  return text + " (the commands" + where + ": " + joined(names) + ")";
}

std::optional<std::string> unknownOption(const std::string& word, const CLI::App& level) {
  // "--fromat=csv" is the option "--fromat".
  const std::string name = word.substr(0, word.find('='));
  // Short options and a bare "--" get no suggestion. The two dashes stay in the name and count
  // towards its length in closestWord.
  if (name.size() < 3 || name.compare(0, 2, "--") != 0) return std::nullopt;
  const auto closest = closestWord(name, longOptionNames(level));
  if (!closest) return std::nullopt;
  return "unknown option \"" + echoed(name) + "\": did you mean `" + *closest + "`?";
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) {
  // The optimal string alignment distance, row by row.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = lower(a[i - 1]) == lower(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // Two swapped neighbours cost one edit on top of the row two back. For "shwo" and "show" the
      // last cell is before[2] + 1 = 0 + 1 = 1, where two changed letters would cost 2.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // Moves the rows on by one without copying; `current` gets the oldest row, which the next
    // round overwrites in full.
    before.swap(previous);
    previous.swap(current);
  }
  // The last swap left the finished row in `previous`. With `a` empty it still holds the starting
  // row, so the result is b's length.
  return previous[b.size()];
}

std::optional<std::string> closestWord(std::string_view word, const std::vector<std::string>& known) {
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const std::string& candidate : known) {
    const std::size_t distance = editDistance(word, candidate);
    // Multiplying avoids a rounded division: with four letters one edit passes (3 against 4) and
    // two do not (6 against 4).
    if (distance * 3 > std::max(word.size(), candidate.size())) continue;
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<std::string> unknownWordMessage(const CLI::Error& error, const CLI::App& program) {
  const bool extras = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
  const bool subcommandMissing = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
  if (!extras && !subcommandMissing) return std::nullopt;
  const CLI::App& level = chosenLevel(program);
  const std::vector<std::string> words = level.remaining(false);
  if (words.empty()) return std::nullopt;
  const std::string& word = words.front();
  // A lone "-" is treated as a word. For a missing subcommand, a leftover option is not taken as
  // the cause.
  if (word.size() > 1 && word.front() == '-') return extras ? unknownOption(word, level) : std::nullopt;
  if (subcommandNames(level).empty()) return std::nullopt;
  return unknownCommand(word, level);
}

}  // namespace quorvex::cli
