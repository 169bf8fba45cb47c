/*
 * Reads the country file from disk and passes its bytes to parseCountryFile. A system error from
 * wholeFile or a fault from the parser becomes one sentence that names the path.
 * CountryFileOnFirstUse::get keeps the outcome, file or sentence.
 */
#include "dxcc/country_file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvex::dxcc {

namespace {

// The whole file's bytes, or the system's reason.
std::variant<std::string, int> wholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it gave any bytes, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, since close may set errno itself.
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::variant<CountryFile, std::string> readCountryFile(const std::filesystem::path& path) {
  const std::string named = "the country file " + path.string();
  auto bytes = wholeFile(path);
  if (const int* error = std::get_if<int>(&bytes)) {
    // The package is named only for the installed path; another missing path gets the system's own
    // words.
    if (*error == ENOENT && path == installedCountryFile) {
      return named + " is not installed (it comes with the Debian package hamradio-files)";
    }
    return named + ": " + std::strerror(*error);
  }
  auto parsed = parseCountryFile(std::get<std::string>(bytes));
  if (const auto* fault = std::get_if<CountryFileFault>(&parsed)) return named + ": " + fault->message();
  return std::move(std::get<CountryFile>(parsed));
}

const std::variant<CountryFile, std::string>& CountryFileOnFirstUse::get() const {
  // A failure is kept like a success, so the disk is not tried again.
  if (!loaded_) loaded_ = readCountryFile(path_);
  return *loaded_;
}

}  // namespace quorvex::dxcc
