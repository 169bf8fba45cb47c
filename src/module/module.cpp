/*
 * Finds a shared library at fixed places beside the running executable, opens it and looks up a
 * symbol in it. `entry` goes from the program's folder through the candidate paths to `openFile`
 * and `symbolIn`, while `entryInFile` is given its path and joins at `openFile`. Both hold one
 * lock for the whole call, because the helpers use the map of open handles without locking it
 * themselves.
 */
#include "module/module.h"

#include <dlfcn.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace quorvex::module {

std::string programFolder() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the string below is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::vector<std::string> candidates(const std::string& programFolder, std::string_view name) {
  const std::string file = "quorvex-" + std::string(name) + ".so";
  // For "/opt/q/bin" the parent is "/opt/q", which gives the installed layout; a folder without a
  // slash has "." as its parent.
  const std::size_t slash = programFolder.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : programFolder.substr(0, slash);
  return {programFolder + "/lib/quorvex/modules/" + file, parent + "/lib/quorvex/modules/" + file};
}

namespace {

std::mutex openLock;
std::map<std::string, void*, std::less<>> opened;  // never closed: entries stay valid

void* openFile(const std::string& path, std::string& why) {
  // The key is the path as spelled. A failed open is not stored, so a later call tries again.
  if (const auto found = opened.find(path); found != opened.end()) return found->second;
  // RTLD_LOCAL: the libraries a module brings stay its own.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    why = error ? error : path + ": cannot be opened";
    return nullptr;
  }
  opened.emplace(path, handle);
  return handle;
}

// The first dlerror call discards any older message, so that the one read after a failure belongs
// to this lookup.
void* symbolIn(void* handle, const char* symbol, std::string& why) {
  ::dlerror();
  void* address = ::dlsym(handle, symbol);
  if (!address) {
    const char* error = ::dlerror();
    why = error ? error : std::string("no entry ") + symbol;
  }
  return address;
}

}  // namespace

Expected<void*> entry(std::string_view name, const char* symbol) {
  const std::lock_guard<std::mutex> guard(openLock);
  const std::string folder = programFolder();
  if (folder.empty()) return Refusal{Refusal::Kind::badValue, "cannot find the program's folder (/proc/self/exe)"};
  std::string tried;
  std::string why;
  for (const std::string& path : candidates(folder, name)) {
    // Only an absent file moves the search on. One that exists but fails to open, or lacks the
    // symbol, ends it with its own error.
    if (::access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    void* handle = openFile(path, why);
    void* address = handle ? symbolIn(handle, symbol, why) : nullptr;
    if (!address) return Refusal{Refusal::Kind::badValue, why};
    return address;
  }
  return Refusal{Refusal::Kind::badValue,
                 "module quorvex-" + std::string(name) + ".so not found (looked for " + tried + ")"};
}

Expected<void*> entryInFile(const std::string& file, const char* symbol) {
  const std::lock_guard<std::mutex> guard(openLock);
  std::string why;
  void* handle = openFile(file, why);
  void* address = handle ? symbolIn(handle, symbol, why) : nullptr;
  if (!address) return Refusal{Refusal::Kind::badValue, why};
  return address;
}

}  // namespace quorvex::module
