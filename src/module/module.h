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

namespace quorvex::module {

// The folder that holds the running program, from /proc/self/exe; empty
// when the system does not say.
std::string programFolder();

// Where the module `name` (the file quorvex-NAME.so) is looked for, first
// to last, beside a program in `programFolder`.
std::vector<std::string> candidates(const std::string& programFolder, std::string_view name);

// The entry `symbol` of the module `name`, opened from beside the running
// program once per run and kept open; nullptr with `why` saying what was
// tried and what failed.
void* entry(std::string_view name, const char* symbol, std::string& why);

// The entry `symbol` of the module in `file` (kept open); nullptr with `why`.
void* entryInFile(const std::string& file, const char* symbol, std::string& why);

// The typed form: the entry as a pointer to the function it is.
template <typename Function>
Function* function(std::string_view name, const char* symbol, std::string& why) {
  return reinterpret_cast<Function*>(entry(name, symbol, why));
}

// The table of functions that the module's `symbol`, a function taking no
// arguments, returns: looked up on the first call and kept for the run
// (one module a table type); nullptr, with `why`, when it cannot be opened.
template <typename Table>
const Table* table(std::string_view name, const char* symbol, std::string& why) {
  static std::string failed;
  static const Table* const opened = [&] {
    using Entry = const Table*();
    Entry* entry = function<Entry>(name, symbol, failed);
    return entry ? entry() : nullptr;
  }();
  if (!opened) why = failed;
  return opened;
}

}  // namespace quorvex::module
