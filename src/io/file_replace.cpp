/*
 * Writes the new bytes to a temporary in the target's own folder, then renames it over the target.
 * replaceFile resolves the links first, since a rename onto a link would replace the link itself,
 * and holds back the ending signals from before the temporary exists until it is renamed or
 * removed. The temporary's name carries the process number, which removeStaleTemporaries reads
 * back to tell whether its maker still runs.
 */
#include "io/file_replace.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::files {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The signals that end the program by default or through its handlers
// wait (are blocked) while it lives.
class SignalsHeld {
 public:
  // The mask found here is kept, so a signal that was already blocked stays so afterwards; another
  // that arrives meanwhile waits until the destructor restores the mask.
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

std::string replacementTarget(const std::string& path, std::string& why) {
  std::string target = path;
  for (int links = 0; links < 40; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT && links > 0) {
        why = "a symbolic link to " + target + ", which does not exist";
        return {};
      }
      return target;  // a new file, or an error the writing will name
    }
    if (!S_ISLNK(info.st_mode)) return target;
    char next[PATH_MAX];
    const ssize_t length = ::readlink(target.c_str(), next, sizeof next - 1);
    if (length < 0) {
      why = std::string("cannot read the link: ") + std::strerror(errno);
      return {};
    }
    const std::string link(next, static_cast<std::size_t>(length));
    // A relative link counts from the folder it lies in: "a/b" pointing to "c" gives "a/c".
    target = link.front() == '/' ? link : folderOf(target) + "/" + link;
  }
  why = "too many symbolic links";
  return {};
}

std::string temporaryFor(const std::string& target, pid_t pid) {
  return target + "." + std::to_string(pid) + ".tmp";
}

void removeStaleTemporaries(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string prefix = nameOf(target) + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    // For the target "out.pdf", the name "out.pdf.123.tmp" leaves 15 - 8 - 4 = 3 characters,
    // "123".
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // Nine digits at most fit a 32-bit pid_t, so neither stol nor the cast can overflow.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid() || pid <= 0) continue;
    // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; with EPERM it
    // runs under another user, and its file stays.
    if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink((folder + "/" + name).c_str());
  }
  ::closedir(dir);
}

int checkWritableBeside(const std::string& target) {
  const SignalsHeld held;
  const std::string temporary = temporaryFor(target, ::getpid());
  // O_EXCL makes the probe fail with EEXIST rather than empty and remove a file already there.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(temporary.c_str());
  return 0;
}

int replaceFile(const std::string& path, std::string_view bytes, mode_t newMode, std::string& why) {
  const std::string target = replacementTarget(path, why);
  if (target.empty()) return ENOENT;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  const SignalsHeld held;
  const std::string temporary = temporaryFor(target, ::getpid());
  // The new bytes of an existing file stay readable by the owner alone until fchmod gives them the
  // old mode. O_NOFOLLOW keeps a link at this name from sending them elsewhere.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                        exists ? 0600 : newMode);
  if (fd < 0) {
    why = std::strerror(errno);
    return errno;
  }
  int error = 0;
  const auto failed = [&](const char* step) {
    error = errno;
    why = std::string(step) + ": " + std::strerror(error);
  };
  // One write may take only part of the bytes, so the next starts where it stopped; EINTR is
  // retried.
  for (std::size_t sent = 0; sent < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) sent += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR) failed("writing");
  }
  if (error == 0 && exists && ::fchmod(fd, old.st_mode & 07777) != 0) failed("keeping its mode");
  // On disk before it replaces the old one, so a crash leaves one or the other.
  if (error == 0 && ::fsync(fd) != 0) failed("writing");
  // Closed on every path, but an earlier error is the one reported.
  if (::close(fd) != 0 && error == 0) failed("writing");
  if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) failed("renaming");
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace quorvex::files
