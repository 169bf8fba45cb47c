/*
 * Takes a flock on a companion file in the constructor and holds it until the destructor closes
 * the descriptor.
 */
#include "files/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/file_replace.h"

namespace quorvex::files {

FileLock::FileLock(const std::string& file, const std::function<void()>& onWait) {
  const std::string path = file + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd_ < 0) throw FileError{path + ": " + std::strerror(errno), errno};
  // Tried without blocking first, so that onWait is called only when there is a wait.
  int result = ::flock(fd_, LOCK_EX | LOCK_NB);
  if (result != 0 && errno == EWOULDBLOCK) {
    try {
      if (onWait) onWait();
    } catch (...) {
      ::close(fd_);
      // The destructor does not run when a constructor throws, so the descriptor is closed by
      // hand.
      throw;
    }
    do {
      result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
  }
  if (result != 0) {
    // Saved first, since close may change errno.
    const int error = errno;
    ::close(fd_);
    throw FileError{path + ": " + std::strerror(error), error};
  }
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace quorvex::files
