// An exclusive lock held around a file's read, change and replacement, so
// that two changes at once are made one after the other and neither is lost.
// The lock is on a separate file beside it ("FILE.lock"): the file itself
// cannot carry it, because replacing it makes a new file, which a second
// writer would open and lock while the first still holds the old one.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace quorvex::files {

// A wait for the lock with a bound: `notice` is called once, with the lock
// file's path, when the lock has been waited for `noticeAfter`; the wait
// ends with FileError (ETIMEDOUT) when it has lasted `giveUpAfter`.
struct LockWait {
  std::chrono::milliseconds noticeAfter{0};
  std::function<void(const std::string& lock)> notice;
  std::chrono::milliseconds giveUpAfter{0};
};

class FileLock {
 public:
  // Locks "FILE.lock" (made with mode 0600 when missing, and left in place
  // afterwards: removing it would let a third writer lock a new file while
  // a second waits on the old). Waits while another process holds it,
  // calling `onWait` once first when it must. Throws FileError.
  explicit FileLock(const std::string& file, const std::function<void()>& onWait = {});
  // The same, waiting as `wait` says.
  FileLock(const std::string& file, const LockWait& wait);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace quorvex::files
