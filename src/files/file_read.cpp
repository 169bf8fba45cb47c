/*
 * Reads a file whole into a string, within a size limit. The type and size are checked with
 * fstat() on the open descriptor, so they belong to the very file being read even if the path is
 * changed meanwhile. The local closer closes the descriptor on every return and throw.
 */
#include "files/file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_replace.h"

namespace quorvex::files {

namespace {

[[noreturn]] void fail(const std::string& shown, int error) {
  throw FileError{shown + ": " + std::strerror(error), error};
}

}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, const std::string& shown,
                                           std::size_t maximumBytes, std::string_view tooLarge) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(shown, errno);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info{};
  if (::fstat(fd, &info) != 0) fail(shown, errno);
  if (!S_ISREG(info.st_mode)) throw FileError{shown + ": not a regular file", 0};
  const auto refuseLarge = [&] { throw FileError{shown + ": " + std::string(tooLarge), EFBIG}; };
  if (static_cast<std::size_t>(info.st_size) > maximumBytes) refuseLarge();
  // The size again as it is read: the file may grow meanwhile.
  std::string text;
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(shown, errno);
    }
    // The text never exceeds the limit, so the subtraction cannot wrap. With a limit of 20000 and
    // 16384 bytes held, 3616 more are taken and 3617 refused.
    if (static_cast<std::size_t>(n) > maximumBytes - text.size()) refuseLarge();
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace quorvex::files
