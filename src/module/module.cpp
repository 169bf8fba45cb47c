#include "module/module.h"

#include <dlfcn.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace quorvex::module {

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

namespace {

std::mutex openLock;
std::map<std::string, void*, std::less<>> opened;  // never closed: entries stay valid

void* open(std::string_view name, std::string& why) {
  if (const auto found = opened.find(name); found != opened.end()) return found->second;
  const std::string folder = programFolder();
  if (folder.empty()) {
    why = "cannot find the program's folder (/proc/self/exe)";
    return nullptr;
  }
  const std::string file = "quorvex-" + std::string(name) + ".so";
  std::string tried;
  for (const std::string& dir : {folder + "/lib/quorvex", folder + "/../lib/quorvex"}) {
    const std::string path = dir + "/" + file;
    if (::access(path.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = ::dlerror();
      why = error ? error : ("cannot open " + path);
      return nullptr;
    }
    opened.emplace(std::string(name), handle);
    return handle;
  }
  why = "module " + file + " not found (looked for " + tried + ")";
  return nullptr;
}

}  // namespace

void* entry(std::string_view name, const char* symbol, std::string& why) {
  const std::lock_guard<std::mutex> guard(openLock);
  void* handle = open(name, why);
  if (!handle) return nullptr;
  ::dlerror();
  void* address = ::dlsym(handle, symbol);
  if (!address) {
    const char* error = ::dlerror();
    why = error ? error : std::string("no entry ") + symbol;
  }
  return address;
}

}  // namespace quorvex::module
