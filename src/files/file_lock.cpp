/*
 * Holds an exclusive flock() on the lock file from construction until the destructor closes the
 * descriptor, which releases it. One constructor tries once and then blocks without limit; the
 * other polls, so that it can give notice and give up. Both close the descriptor before throwing,
 * because the destructor does not run for an object whose constructor failed.
 */
#include "files/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "files/file_replace.h"

namespace quorvex::files {

namespace {

using Clock = std::chrono::steady_clock;

// How often a bounded wait tries the lock again: flock() itself cannot
// wait with a time limit.
constexpr std::chrono::milliseconds retryEvery{10};

std::string lockPath(const std::string& file) { return file + ".lock"; }

int openLock(const std::string& path) {
  // O_NOFOLLOW makes a symbolic link at the lock's path an error. O_CLOEXEC keeps a program
  // started meanwhile from inheriting the descriptor, which would hold the lock after this process
  // closed its own.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) throw FileError{path + ": " + std::strerror(errno), errno};
  return fd;
}

// The error comes in as a value because close() may change errno.
[[noreturn]] void failed(int fd, const std::string& path, int error) {
  ::close(fd);
  throw FileError{path + ": " + std::strerror(error), error};
}

std::string durationText(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

}  // namespace

FileLock::FileLock(const std::string& file, const std::function<void()>& onWait) {
  const std::string path = lockPath(file);
  fd_ = openLock(path);
  int result = ::flock(fd_, LOCK_EX | LOCK_NB);
  if (result != 0 && errno == EWOULDBLOCK) {
    try {
      if (onWait) onWait();
    } catch (...) {
      ::close(fd_);
      throw;
    }
    do {
      // A signal handler can interrupt the blocking call, which is then simply repeated.
      result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
  }
  if (result != 0) failed(fd_, path, errno);
}

FileLock::FileLock(const std::string& file, const LockWait& wait) {
  const std::string path = lockPath(file);
  fd_ = openLock(path);
  const Clock::time_point start = Clock::now();
  bool noticed = false;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) failed(fd_, path, errno);
    const Clock::duration waited = Clock::now() - start;
    if (!noticed && waited >= wait.noticeAfter) {
      noticed = true;
      try {
        if (wait.notice) wait.notice(path);
      } catch (...) {
        ::close(fd_);
        throw;
      }
    }
    if (waited >= wait.giveUpAfter) {
      ::close(fd_);
      throw FileError{
          path + ": still held by another process after " + durationText(wait.giveUpAfter),
          ETIMEDOUT};
    }
    // Neither difference is negative, since a limit already reached was dealt with above. With
    // giveUpAfter at 25 ms and 20 ms waited, the pause is 5 ms instead of 10.
    Clock::duration pause = std::min<Clock::duration>(retryEvery, wait.giveUpAfter - waited);
    if (!noticed) pause = std::min(pause, wait.noticeAfter - waited);
    std::this_thread::sleep_for(pause);
  }
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace quorvex::files
