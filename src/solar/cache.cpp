#include "solar/cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvex::solar {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw SolarError{path.string() + ": " + what + (what.empty() ? "" : ": ") + std::strerror(error)};
}

// mkdir -p, each new folder private to the user.
void makeFolders(const std::filesystem::path& folder) {
  std::filesystem::path path;
  for (const std::filesystem::path& part : folder) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) failWith(path, "cannot make the folder", errno);
  }
  struct stat info{};
  if (::stat(folder.c_str(), &info) != 0) failWith(folder, "", errno);
  if (!S_ISDIR(info.st_mode)) failWith(folder, "", ENOTDIR);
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

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failWith(path, "cannot write", errno);
    sent += static_cast<std::size_t>(n);
  }
}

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
  makeFolders(cacheFolder);
  const std::filesystem::path lockPath = cacheFolder / lockFileName;
  FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) failWith(lockPath, "cannot open the lock", errno);
  // Held until this function returns, when the descriptor closes.
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) failWith(lockPath, "cannot lock", errno);
  }

  const std::filesystem::path path = tablePath(cacheFolder);
  std::string temporary = path.string() + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) failWith(cacheFolder, "cannot make a temporary file", errno);
  try {
    writeAll(file.get(), fileText, temporary);
    // On the disk before it replaces the old table, so that a crash
    // leaves one or the other.
    if (::fsync(file.get()) != 0) failWith(temporary, "cannot write", errno);
    if (file.close() != 0) failWith(temporary, "cannot write", errno);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) failWith(path, "cannot replace", errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // The rename itself on the disk too; the table is already in place, so
  // a failure here is not the update's.
  FileDescriptor folder(::open(cacheFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

}  // namespace quorvex::solar
