#include "solar/cache.h"

#include "files/file_lock.h"
#include "files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvex::solar {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw SolarError{path.string() + ": " + what + (what.empty() ? "" : ": ") + std::strerror(error)};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, for its error.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace

std::filesystem::path tablePath(const std::filesystem::path& cacheFolder) {
  return cacheFolder / tableFileName;
}

std::optional<StoredTable> loadStoredTable(const std::filesystem::path& cacheFolder) {
  const std::filesystem::path path = tablePath(cacheFolder);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    failWith(path, "cannot be read", errno);
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failWith(path, "cannot be read", errno);
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return readStoredTable(text, path.string());
}

void storeTableText(const std::filesystem::path& cacheFolder, std::string_view fileText) {
  storeCacheFile(cacheFolder, tableFileName, fileText);
}

void storeCacheFile(const std::filesystem::path& cacheFolder, std::string_view fileName,
                    std::string_view fileText) {
  try {
    files::makeFolders(cacheFolder, 0700);
    const std::string path = (cacheFolder / fileName).string();
    // Two updates at once: one after the other, each file whole.
    const files::FileLock lock(path);
    files::replaceFile(path, fileText, 0600);
  } catch (const files::FileError& error) {
    throw SolarError{error.message};
  }
}

std::optional<std::string> readCacheFile(const std::filesystem::path& cacheFolder,
                                         std::string_view fileName, std::size_t maximumBytes) {
  const std::filesystem::path path = cacheFolder / fileName;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    failWith(path, "cannot be read", errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) failWith(path, "cannot be read", errno);
  if (!S_ISREG(info.st_mode)) throw SolarError{path.string() + ": not a regular file"};
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failWith(path, "cannot be read", errno);
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > maximumBytes - text.size()) {
      throw SolarError{path.string() + ": larger than " + std::to_string(maximumBytes) + " bytes"};
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace quorvex::solar
