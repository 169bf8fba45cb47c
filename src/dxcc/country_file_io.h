// The country file on disk: where Debian's hamradio-files installs it, its
// reading, and the one copy a run reads on its first need.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "dxcc/country_file.h"

namespace quorvex::dxcc {

inline constexpr const char* installedCountryFile = "/usr/share/hamradio-files/cty.dat";

// The file at `path`, parsed; else why not, in words that name the path:
// missing (and which package brings it), unreadable, or its first fault.
std::variant<CountryFile, std::string> readCountryFile(const std::filesystem::path& path);

// The file read on the first ask and kept for the rest of the run, so that
// a run that names no entity never reads it. Asked from one thread.
class CountryFileOnFirstUse {
 public:
  explicit CountryFileOnFirstUse(std::filesystem::path path = installedCountryFile) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }
  // The file, or why not; the same answer on every ask.
  const std::variant<CountryFile, std::string>& get() const;

 private:
  std::filesystem::path path_;
  mutable std::optional<std::variant<CountryFile, std::string>> loaded_;
};

}  // namespace quorvex::dxcc
