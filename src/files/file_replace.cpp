#include "files/file_replace.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvex::files {

namespace {

// The limit the system itself puts on a chain of links (ELOOP).
constexpr int maximumLinks = 40;

[[noreturn]] void fail(const std::string& path, int error) {
  throw FileError{path + ": " + std::strerror(error), error};
}

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::string linkTarget(const std::string& link, std::size_t sizeHint) {
  std::vector<char> buffer(sizeHint + 2);
  while (true) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) fail(link, errno);
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);  // the link grew since lstat
  }
}

// The signals that end the program by default or through a handler wait
// (are blocked) while it lives.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&held, sig);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The temporary file while it is being written: removed unless renamed.
class Temporary {
 public:
  explicit Temporary(std::string path) : path_(std::move(path)) {}
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  const std::string& path() const { return path_; }
  int fd() const { return fd_; }
  void opened(int fd) { fd_ = fd; }
  // Closed by the caller; the error of close() is the caller's to report.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  void renamed() { renamed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

void writeAll(int fd, std::string_view bytes, const std::string& path) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      fail(path, errno);
    }
  }
}

// The rename on the disk too; a failure here leaves the new file in place
// and is not the caller's to mend, so it is not reported.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat info{};
    if (::lstat(current.c_str(), &info) != 0) {
      const int error = errno;
      if (error == ENOENT && links > 0) {
        throw FileError{path + ": a symbolic link to " + current + ", which does not exist",
                        ENOENT};
      }
      if (error == ENOENT) return current;  // a new file, made where it is named
      fail(links == 0 ? path : path + " (" + current + ")", error);
    }
    if (!S_ISLNK(info.st_mode)) return current;
    if (links == maximumLinks) fail(path, ELOOP);
    const std::string target = linkTarget(current, static_cast<std::size_t>(info.st_size));
    // A relative target counts from the link's own folder.
    current = !target.empty() && target.front() == '/' ? target : folderOf(current) + "/" + target;
  }
}

std::string temporaryName(const std::string& file, pid_t pid) {
  return file + "." + std::to_string(pid) + ".tmp";
}

void replaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  const std::string file = followLinks(path);
  struct stat old{};
  const bool exists = ::stat(file.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail(path, errno);
  if (exists && !S_ISREG(old.st_mode)) throw FileError{path + ": not a regular file", 0};

  const SignalsHeld held;  // declared first, so it ends after the temporary
  Temporary temporary(temporaryName(file, ::getpid()));
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = exists ? S_IRUSR | S_IWUSR : newFileMode;
  int fd = ::open(temporary.path().c_str(), flags, mode);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier process that had this number: no one writes it now.
    ::unlink(temporary.path().c_str());
    fd = ::open(temporary.path().c_str(), flags, mode);
  }
  if (fd < 0) fail(path, errno);
  temporary.opened(fd);

  writeAll(fd, bytes, path);
  if (exists) {
    // The owner first: changing it may clear the set-user-ID bits that the
    // mode then restores. Only a privileged process may give a file away.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) fail(path, errno);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) fail(path, errno);
  }
  // On the disk before it replaces the old file, so that a crash leaves
  // the one or the other.
  if (::fsync(fd) != 0) fail(path, errno);
  if (temporary.close() != 0) fail(path, errno);
  if (std::rename(temporary.path().c_str(), file.c_str()) != 0) fail(path, errno);
  temporary.renamed();
  syncFolder(folderOf(file));
}

void removeStaleTemporaries(const std::string& file) {
  const std::string folder = folderOf(file);
  const std::string prefix = std::filesystem::path(file).filename().string() + ".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
  }
}

void checkWritableBeside(const std::string& path, const std::string& file) {
  const SignalsHeld held;
  const std::string temporary = temporaryName(file, ::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) fail(path, errno);
  ::close(fd);
  ::unlink(temporary.c_str());
}

void makeFolders(const std::string& folder, mode_t mode) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : std::filesystem::path(folder)) {
    made /= part;
    if (part.empty()) continue;  // the trailing slash of "a/b/"
    if (::mkdir(made.c_str(), mode) == 0) continue;
    const int error = errno;
    struct stat info{};
    if (error == EEXIST && ::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    fail(made.string(), error == EEXIST ? ENOTDIR : error);
  }
}

}  // namespace quorvex::files
