/*
 * Reaches the download module through its C interface and gives the program an optional body or an
 * error text. The module is looked up either in a named file or once for the whole process, and
 * both ways end in the same version check. A request is then flattened to C types, and the body
 * comes back through a callback that copies it.
 */
#include "solar/fetch.h"

#include <unistd.h>

#include <mutex>

#include "module/module.h"
#include "solar/fetch_module.h"

namespace quorvex::solar {

namespace {

using Entry = const quorvex_fetch_module* (*)();

std::optional<FetchModule> moduleAt(void* entry, const std::string& where, std::string& error) {
  // The version is compared before any function of the table is used, as another version may lay
  // the table out differently; a null entry ends in the same refusal.
  const quorvex_fetch_module* api = entry ? reinterpret_cast<Entry>(entry)() : nullptr;
  if (!api || api->abi_version != QUORVEX_FETCH_ABI_VERSION) {
    error = where + ": not this program's download module";
    return std::nullopt;
  }
  return FetchModule(api);
}

}  // namespace

std::optional<FetchModule> FetchModule::open(const std::filesystem::path& file, std::string& error) {
  const Expected<void*> entry = module::entryInFile(file, QUORVEX_FETCH_MODULE_SYMBOL);
  // Tells a file that is not there, reported with the loader's own reason, from one that exists
  // without the entry, which moduleAt refuses as a foreign module.
  if (!entry && ::access(file.c_str(), F_OK) != 0) {
    error = entry.refusal().text;
    return std::nullopt;
  }
  return moduleAt(entry ? *entry : nullptr, file.string(), error);
}

std::optional<std::string> FetchModule::fetch(const FetchRequest& request, std::string& error) const {
  // Holds pointers into `request`, valid for this call only. count() drops the unit, so the limits
  // must be held in what the module reads: milliseconds for the two timeouts, seconds for the
  // stall.
  const quorvex_fetch_request c{
      request.url.c_str(),
      request.caFile.c_str(),
      static_cast<long>(request.limits.timeout.count()),
      static_cast<long>(request.limits.connectTimeout.count()),
      static_cast<long>(request.limits.stallTime.count()),
      request.limits.maxBytes,
      request.limits.maxRedirects,
  };
  struct Received {
    std::string body;
    bool outOfMemory = false;
  } received;
  // Called from the module's C code: nothing may be thrown through it.
  const quorvex_fetch_body give = [](void* context, const char* data, std::size_t size) {
    auto& into = *static_cast<Received*>(context);
    try {
      into.body.assign(data, size);
    } catch (...) {
      // The module cannot be told of this, so it still returns 0; the flag is looked at after the
      // call.
      into.outOfMemory = true;
    }
  };
  // The module cuts a longer reason to 1023 characters and ends it with a null.
  char reason[1024] = "";
  if (api_->fetch(&c, give, &received, reason, sizeof reason) != 0) {
    error = reason;
    return std::nullopt;
  }
  if (received.outOfMemory) {
    error = "out of memory";
    return std::nullopt;
  }
  return std::move(received.body);
}

std::optional<std::string> FetchModule::addressProblem(const std::string& url) const {
  char reason[1024] = "";
  // Passing means only that the address parses and has a scheme; whether it is http or https is
  // decided by the download itself.
  if (api_->check_url(url.c_str(), reason, sizeof reason) == 0) return std::nullopt;
  return std::string(reason);
}

const FetchModule* programFetchModule(std::string& error) {
  static std::once_flag opened;
  static std::optional<FetchModule> module;
  static std::string failure;
  // Tried once a process: a failure is remembered too, and later calls get the same text without
  // another attempt.
  std::call_once(opened, [] {
    std::string why;
    const Expected<void*> entry = module::entry(fetchModuleName, QUORVEX_FETCH_MODULE_SYMBOL);
    if (entry) {
      module = moduleAt(*entry, "the download module", why);
    } else {
      why = entry.refusal().text;
    }
    if (!module) failure = "cannot load the download module (" + why + ")";
  });
  if (!module) error = failure;
  return module ? &*module : nullptr;
}

std::optional<std::string> fetchWithProgramModule(const FetchRequest& request, std::string& error) {
  const FetchModule* module = programFetchModule(error);
  if (!module) return std::nullopt;
  return module->fetch(request, error);
}

std::optional<std::string> addressProblemWithProgramModule(const std::string& url) {
  std::string error;
  const FetchModule* module = programFetchModule(error);
  // Here a returned text means a problem, so a module that will not load must not come back as
  // nullopt, which would pass the address.
  if (!module) return "it cannot be checked: " + error;
  return module->addressProblem(url);
}

}  // namespace quorvex::solar
