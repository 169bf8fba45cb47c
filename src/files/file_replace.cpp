#include "files/file_replace.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/whole_write.h"

namespace quorvex::files {

namespace {

// The limit the system itself puts on a chain of links (ELOOP).
constexpr int maximumLinks = 40;

[[noreturn]] void failBecause(const std::string& path, const std::string& reason, int error) {
  throw FileError{path + ": " + reason, error, reason};
}

[[noreturn]] void fail(const std::string& path, int error) { failBecause(path, std::strerror(error), error); }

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

// The temporaries of the open FileReplacements, for the handler below:
// a fixed table, read in a signal handler without a lock.
std::array<std::atomic<const char*>, 16> openTemporaries{};

// The signals whose default action ends the program; while a temporary is
// open, those still at their default remove it first.
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

extern "C" void removeTemporariesAndEnd(int sig) {
  for (const std::atomic<const char*>& slot : openTemporaries) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  // The default action, as soon as this handler returns (the signal is
  // held until then).
  struct sigaction byDefault{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(sig, &byDefault, nullptr);
  ::raise(sig);
}

// The handlers in place while any temporary is open; the dispositions found
// are put back when the last one closes.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const char* path) {
    const std::lock_guard<std::mutex> held(lock_);
    for (std::size_t i = 0; i < openTemporaries.size(); ++i) {
      const char* none = nullptr;
      if (openTemporaries[i].compare_exchange_strong(none, path)) {
        slot_ = i;
        break;
      }
    }
    if (slot_ == openTemporaries.size()) throw FileError{std::string(path) + ": too many files open at once", EMFILE,
                                                         "too many files open at once"};
    if (open_++ == 0) install();
  }
  ~TemporaryGuard() {
    const std::lock_guard<std::mutex> held(lock_);
    openTemporaries[slot_].store(nullptr);
    if (--open_ == 0) restore();
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  static void install() {
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
      installed_[i] = false;
      if (::sigaction(endingSignals[i], nullptr, &previous_[i]) != 0 || previous_[i].sa_handler != SIG_DFL ||
          (previous_[i].sa_flags & SA_SIGINFO)) {
        continue;  // ignored, or the program's own handler serves it
      }
      struct sigaction removing{};
      removing.sa_handler = removeTemporariesAndEnd;
      sigemptyset(&removing.sa_mask);
      for (const int sig : endingSignals) sigaddset(&removing.sa_mask, sig);
      installed_[i] = ::sigaction(endingSignals[i], &removing, nullptr) == 0;
    }
    // A file grown past the limit: a write error to report, not the end.
    struct sigaction ignored{};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sizeLimitIgnored_ = ::sigaction(SIGXFSZ, nullptr, &previousSizeLimit_) == 0 &&
                        previousSizeLimit_.sa_handler == SIG_DFL && !(previousSizeLimit_.sa_flags & SA_SIGINFO) &&
                        ::sigaction(SIGXFSZ, &ignored, nullptr) == 0;
  }
  static void restore() {
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
      if (installed_[i]) ::sigaction(endingSignals[i], &previous_[i], nullptr);
    }
    if (sizeLimitIgnored_) ::sigaction(SIGXFSZ, &previousSizeLimit_, nullptr);
  }

  std::size_t slot_ = openTemporaries.size();
  static inline std::mutex lock_;
  static inline int open_ = 0;
  static inline struct sigaction previous_[std::size(endingSignals)]{};
  static inline bool installed_[std::size(endingSignals)]{};
  static inline struct sigaction previousSizeLimit_{};
  static inline bool sizeLimitIgnored_ = false;
};

// The stream's buffer on the temporary's descriptor, keeping the errno of
// the first write that failed (every later one fails at once).
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(std::size_t{64} << 10) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  int error() const { return error_; }
  bool flushed() { return drain(); }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const auto count = static_cast<std::size_t>(n);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
      std::memcpy(pptr(), s, count);
      pbump(static_cast<int>(n));
      return n;
    }
    // Larger than the room left: what is held goes first, then these bytes
    // straight from where they are, or into the buffer when they fit.
    if (!drain()) return 0;
    if (count >= buffer_.size()) {
      error_ = writeAll(fd_, std::string_view(s, count));
      return error_ == 0 ? n : 0;
    }
    std::memcpy(pptr(), s, count);
    pbump(static_cast<int>(n));
    return n;
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool drain() {
    if (error_ != 0) return false;
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    if (held != 0) error_ = writeAll(fd_, std::string_view(pbase(), held));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

// The rename on the disk too; a failure here leaves the new file in place
// and is not the caller's to mend, so it is not reported.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A name of ours for a temporary of `file`: its name, a process number as
// temporaryName writes one (no sign, no leading zero), ".tmp". The number.
std::optional<pid_t> processOfTemporary(const std::string& name, const std::string& file) {
  const std::string prefix = file + ".";
  constexpr std::string_view suffix = ".tmp";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(digits));
}

}  // namespace

std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat info{};
    if (::lstat(current.c_str(), &info) != 0) {
      const int error = errno;
      if (error == ENOENT && links > 0) {
        failBecause(path, "a symbolic link to " + current + ", which does not exist", ENOENT);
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

bool replaceable(const std::string& path) {
  struct stat info{};
  return ::stat(followLinks(path).c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

void replaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  const EndingSignalsHeld held;  // declared first, so it ends after the temporary
  FileReplacement replacement(path, newFileMode);
  replacement.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  replacement.commit();
}

struct FileReplacement::State {
  std::string path;  // as the caller gave it, for messages
  std::string file;  // where the links lead
  std::string temporary;
  struct stat old{};
  bool exists = false;
  int fd = -1;
  bool renamed = false;
  std::optional<TemporaryGuard> guard;
  std::optional<DescriptorBuffer> buffer;
  std::optional<std::ostream> stream;

  ~State() {
    stream.reset();
    buffer.reset();
    if (fd >= 0) ::close(fd);
    if (!renamed && guard) ::unlink(temporary.c_str());
    guard.reset();  // only now: a signal before it still finds the temporary
  }
};

FileReplacement::FileReplacement(const std::string& path, mode_t newFileMode) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.path = path;
  // No name, no file: nothing beside it to write or to clear away.
  if (path.empty()) fail(path, ENOENT);
  s.file = followLinks(path);
  s.exists = ::stat(s.file.c_str(), &s.old) == 0;
  if (!s.exists && errno != ENOENT) fail(path, errno);
  if (s.exists && !S_ISREG(s.old.st_mode)) failBecause(path, "not a regular file", 0);
  removeStaleTemporaries(s.file);

  s.temporary = temporaryName(s.file, ::getpid());
  // Named for the handler before it can exist.
  s.guard.emplace(s.temporary.c_str());
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const mode_t mode = s.exists ? S_IRUSR | S_IWUSR : newFileMode;
  s.fd = ::open(s.temporary.c_str(), flags, mode);
  if (s.fd < 0 && errno == EEXIST) {
    // Left by an earlier process that had this number: no one writes it now.
    ::unlink(s.temporary.c_str());
    s.fd = ::open(s.temporary.c_str(), flags, mode);
  }
  if (s.fd < 0) {
    const int error = errno;
    s.guard.reset();  // nothing made, nothing to remove
    fail(path, error);
  }
  s.buffer.emplace(s.fd);
  s.stream.emplace(&*s.buffer);
}

FileReplacement::~FileReplacement() = default;

std::ostream& FileReplacement::stream() { return *state_->stream; }

int FileReplacement::writeError() const { return state_->buffer->error(); }

const std::string& FileReplacement::temporaryPath() const { return state_->temporary; }

void FileReplacement::commit() {
  State& s = *state_;
  if (!s.buffer->flushed()) fail(s.path, s.buffer->error());
  if (s.exists) {
    // The owner first: changing it may clear the set-user-ID bits that the
    // mode then restores. Only a privileged process may give a file away.
    if (s.old.st_uid != ::geteuid() || s.old.st_gid != ::getegid()) {
      if (::fchown(s.fd, s.old.st_uid, s.old.st_gid) != 0 && errno != EPERM) fail(s.path, errno);
    }
    if (::fchmod(s.fd, s.old.st_mode & 07777) != 0) fail(s.path, errno);
  }
  // On the disk before it replaces the old file, so that a crash leaves
  // the one or the other.
  if (::fsync(s.fd) != 0) fail(s.path, errno);
  const int closed = ::close(s.fd);
  s.fd = -1;
  if (closed != 0) fail(s.path, errno);
  if (std::rename(s.temporary.c_str(), s.file.c_str()) != 0) fail(s.path, errno);
  s.renamed = true;
  syncFolder(folderOf(s.file));
}

void removeStaleTemporaries(const std::string& file) {
  const std::string folder = folderOf(file);
  const std::string name = std::filesystem::path(file).filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::optional<pid_t> pid = processOfTemporary(entry.path().filename().string(), name);
    if (!pid || *pid == ::getpid()) continue;
    // Only a file we could have made, not a link or a folder of that name.
    std::error_code notThere;
    if (!entry.is_regular_file(notThere) || entry.is_symlink(notThere)) continue;
    if (::kill(*pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
  }
}

void checkWritableBeside(const std::string& path, const std::string& file) {
  const EndingSignalsHeld held;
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
