#include "solar/fetch.h"

#include <dlfcn.h>

#include <mutex>

#include "solar/fetch_module.h"

#ifndef QUORVEX_FETCH_MODULE_FILE
#error "QUORVEX_FETCH_MODULE_FILE must be defined by the build"
#endif

namespace quorvex::solar {

namespace {
constexpr const char* fetchModuleFileName = QUORVEX_FETCH_MODULE_FILE;
}  // namespace

std::optional<FetchModule> FetchModule::open(const std::filesystem::path& file, std::string& error) {
  // RTLD_LOCAL: libcurl's symbols stay the module's own.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    error = reason ? reason : file.string() + ": cannot be opened";
    return std::nullopt;
  }
  using Entry = const quorvex_fetch_module* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, QUORVEX_FETCH_MODULE_SYMBOL));
  const quorvex_fetch_module* api = entry ? entry() : nullptr;
  if (!api || api->abi_version != QUORVEX_FETCH_ABI_VERSION) {
    error = file.string() + ": not this program's download module";
    ::dlclose(handle);
    return std::nullopt;
  }
  return FetchModule(api);
}

std::optional<std::string> FetchModule::fetch(const FetchRequest& request, std::string& error) const {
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
      into.outOfMemory = true;
    }
  };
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

std::vector<std::filesystem::path> fetchModuleCandidates(const std::filesystem::path& programFolder) {
  return {programFolder / "lib" / "quorvex" / fetchModuleFileName,
          programFolder.parent_path() / "lib" / "quorvex" / fetchModuleFileName};
}

const FetchModule* programFetchModule(std::string& error) {
  static std::once_flag opened;
  static std::optional<FetchModule> module;
  static std::string failure;
  std::call_once(opened, [] {
    std::error_code ignored;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    if (program.empty()) {
      failure = "cannot find the download module: /proc/self/exe cannot be read";
      return;
    }
    std::string tried;
    for (const std::filesystem::path& file : fetchModuleCandidates(program.parent_path())) {
      std::string reason;
      module = FetchModule::open(file, reason);
      if (module) return;
      tried += (tried.empty() ? "" : "; ") + reason;
    }
    failure = "cannot load the download module (" + tried + ")";
  });
  if (!module) error = failure;
  return module ? &*module : nullptr;
}

std::optional<std::string> fetchWithProgramModule(const FetchRequest& request, std::string& error) {
  const FetchModule* module = programFetchModule(error);
  if (!module) return std::nullopt;
  return module->fetch(request, error);
}

}  // namespace quorvex::solar
