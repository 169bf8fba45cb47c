// Downloads through the download module, which the program opens from
// beside itself on first use: only a download loads libcurl.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct quorvex_fetch_module;

namespace quorvex::solar {

struct FetchLimits {
  std::chrono::milliseconds timeout{std::chrono::seconds{120}};  // the whole download
  std::chrono::milliseconds connectTimeout{std::chrono::seconds{20}};
  std::chrono::seconds stallTime{30};  // no byte for this long ends it
  std::size_t maxBytes = std::size_t{4} << 20;
  int maxRedirects = 3;  // never from https to http
};

struct FetchRequest {
  std::string url;     // http:// or https://
  std::string caFile;  // empty: the system's certificates
  FetchLimits limits;
};

// The body, or nothing and the reason in `error` ("HTTP 404",
// "timed out: ...", "too large: ...", "TLS failure: ...").
using Fetcher = std::function<std::optional<std::string>(const FetchRequest&, std::string& error)>;

// The download module opened from a file (the module is never closed).
class FetchModule {
 public:
  // Nothing, and the reason in `error`, when the file cannot be opened or
  // is not this program's download module.
  static std::optional<FetchModule> open(const std::filesystem::path& file, std::string& error);

  std::optional<std::string> fetch(const FetchRequest& request, std::string& error) const;
  // Nothing when libcurl's parser reads `url` as an address, else its
  // reason ("Bad IPv6 address").
  std::optional<std::string> addressProblem(const std::string& url) const;

 explicit FetchModule(const quorvex_fetch_module* api) : api_(api) {}

 private:
  const quorvex_fetch_module* api_;
};

// The download module's name among the program's modules (module/module.h
// says where they are looked for).
inline constexpr const char* fetchModuleName = "solar-fetch";

// The module beside the running program (/proc/self/exe), opened on the
// first call and kept; null, and which files were tried, when none opens.
const FetchModule* programFetchModule(std::string& error);

// A download through the program's module: a Fetcher.
std::optional<std::string> fetchWithProgramModule(const FetchRequest& request, std::string& error);

// The address read by the program's module, as a download would read it:
// nothing for one it reads, else the reason, or why it cannot be checked
// when the module does not open.
std::optional<std::string> addressProblemWithProgramModule(const std::string& url);

}  // namespace quorvex::solar
