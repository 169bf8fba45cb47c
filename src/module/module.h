// Libraries that only some runs need (the PDF drawing, the map's pictures,
// the download, the GIS files) live in modules opened on first use, so a
// dialogue or a prediction starts without loading them. A module is found
// beside the program: <program folder>/lib/quorvex/modules in the build
// tree, <program folder>/../lib/quorvex/modules when installed, never through a search
// path or the environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outcome/refusal.h"

namespace quorvex::module {

// The folder that holds the running program, from /proc/self/exe; empty
// when the system does not say.
std::string programFolder();

// Where the module `name` (the file quorvex-NAME.so) is looked for, first
// to last, beside a program in `programFolder`.
std::vector<std::string> candidates(const std::string& programFolder, std::string_view name);

// The entry `symbol` of the module `name`, opened from beside the running
// program once per run and kept open; or a refusal saying what was tried
// and what failed.
Expected<void*> entry(std::string_view name, const char* symbol);

// The entry `symbol` of the module in `file` (kept open), or a refusal.
Expected<void*> entryInFile(const std::string& file, const char* symbol);

// The typed form: the entry as a pointer to the function it is.
template <typename Function>
Expected<Function*> function(std::string_view name, const char* symbol) {
  const Expected<void*> found = entry(name, symbol);
  if (!found) return found.refusal();
  return reinterpret_cast<Function*>(*found);
}

// The table of functions that the module's `symbol`, a function taking no
// arguments, returns: looked up on the first call and kept for the run
// (one module a table type); a refusal when it cannot be opened.
template <typename Table>
Expected<const Table*> table(std::string_view name, const char* symbol) {
  static const Expected<const Table*> opened = [&]() -> Expected<const Table*> {
    using Entry = const Table*();
    const Expected<Entry*> found = function<Entry>(name, symbol);
    if (!found) return found.refusal();
    if (const Table* table = (*found)()) return table;
    return Refusal{};  // a module that gives no table, without words
  }();
  return opened;
}

}  // namespace quorvex::module
