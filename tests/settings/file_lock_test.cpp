// The lock beside a file, waited for with a bound: taken at once when
// free, a notice once the wait has lasted, and given up at the bound. The
// test holds the lock itself (another open of the lock file), so nothing
// depends on when a process is scheduled.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "files/file_lock.h"
#include "files/file_replace.h"

namespace quorvex::files {
namespace {

using std::chrono::milliseconds;

class BoundedLock : public ::testing::Test {
 protected:
  std::string file() const { return dir_ / "config.toml"; }
  std::string lockFile() const { return file() + ".lock"; }

  // The lock taken as another process would take it.
  void holdIt() {
    held_ = ::open(lockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held_, 0);
    ASSERT_EQ(::flock(held_, LOCK_EX), 0);
  }
  void letGo() {
    ::close(held_);
    held_ = -1;
  }
  void TearDown() override {
    if (held_ >= 0) ::close(held_);
  }

  LockWait wait(milliseconds noticeAfter, milliseconds giveUpAfter) {
    return {noticeAfter, [this](const std::string& lock) { notices_.push_back(lock); }, giveUpAfter};
  }

  e2e::TempDir dir_;
  int held_ = -1;
  std::vector<std::string> notices_;
};

TEST_F(BoundedLock, AFreeLockIsTakenAtOnceWithoutAWord) {
  { const FileLock lock(file(), wait(milliseconds{0}, milliseconds{0})); }
  EXPECT_TRUE(notices_.empty());
}

TEST_F(BoundedLock, AHeldLockIsToldOfOnceThenGivenUp) {
  holdIt();
  try {
    const FileLock lock(file(), wait(milliseconds{10}, milliseconds{150}));
    FAIL() << "locked";
  } catch (const FileError& error) {
    EXPECT_EQ(error.message, lockFile() + ": still held by another process after 150 ms");
    EXPECT_EQ(error.error, ETIMEDOUT);
  }
  EXPECT_EQ(notices_, std::vector<std::string>{lockFile()});
}

TEST_F(BoundedLock, AWaitEndedBeforeItsNoticeIsSilent) {
  holdIt();
  EXPECT_THROW(FileLock(file(), wait(std::chrono::hours{1}, milliseconds{50})), FileError);
  EXPECT_TRUE(notices_.empty());
}

// Let go when the notice comes: the wait then takes the lock.
TEST_F(BoundedLock, ALockLetGoWhileWaitedForIsTaken) {
  holdIt();
  const LockWait untilLetGo{milliseconds{0}, [this](const std::string&) { letGo(); },
                            std::chrono::minutes{2}};
  const FileLock lock(file(), untilLetGo);
  EXPECT_EQ(held_, -1);
  // Held now: another bounded wait gives up.
  EXPECT_THROW(FileLock(file(), wait(milliseconds{0}, milliseconds{20})), FileError);
}

}  // namespace
}  // namespace quorvex::files
