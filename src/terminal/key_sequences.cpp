/*
 * Asks the terminal's description, by capability name, what each special key sends, and pairs
 * every sequence found with the PC key it stands for. The result is a table in the form KeyReader
 * uses.
 */
#include "terminal/key_sequences.h"

#include "terminal/curses_api.h"

namespace quorvex {

namespace {

// Several names may lead to one key: khome, ka1 and kfnd all give home, so whichever of them a
// terminal lists is understood.
struct Capability {
  const char* name;
  std::string key;
};

// Cursor keys, the editing block, and their keypad twins (A1 upper left,
// C3 lower right) where a terminal reports those instead.
const Capability capabilities[] = {
    {"kcuu1", pckey::up},       {"kcud1", pckey::down},     {"kcub1", pckey::left},
    {"kcuf1", pckey::right},    {"khome", pckey::home},     {"kend", pckey::end},
    {"kich1", pckey::insert},   {"kdch1", pckey::del},      {"kpp", pckey::scan(73)},
    {"knp", pckey::scan(81)},   {"ka1", pckey::home},       {"ka3", pckey::scan(73)},
    {"kb2", pckey::scan(76)},   {"kc1", pckey::end},        {"kc3", pckey::scan(81)},
    {"kfnd", pckey::home},      {"kslt", pckey::end},       {"kent", pckey::enter},
    {"kcbt", pckey::scan(15)},  {"kf1", pckey::function(1)}, {"kf2", pckey::function(2)},
    {"kf3", pckey::function(3)}, {"kf4", pckey::function(4)}, {"kf5", pckey::function(5)},
    {"kf6", pckey::function(6)}, {"kf7", pckey::function(7)}, {"kf8", pckey::function(8)},
    {"kf9", pckey::function(9)}, {"kf10", pckey::function(10)}, {"kf11", pckey::function(11)},
    {"kf12", pckey::function(12)},
};

}  // namespace

KeyReader::Table listedKeySequences() {
  KeyReader::Table table;
  for (const Capability& c : capabilities) {
    const char* sequence = tigetstr(c.name);
    // tigetstr returns null for a capability the terminal lacks and -1 for a name that is not a
    // string capability. Neither is a readable string, so both must be skipped before the pointer
    // is used.
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    table.emplace_back(sequence, c.key);
  }
  return table;
}

}  // namespace quorvex
