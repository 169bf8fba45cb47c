// Replacing a file whole: the link it is reached through followed, its mode
// kept, no temporary file left, stale ones of dead processes removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/file_replace.h"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// Gives each test a new folder of its own, removed afterwards, so names() lists exactly what the
// test and the replacement left there.
class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp puts the folder's real name over the X's.
    char pattern[] = "/tmp/quorvex-replace-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const std::string& name) const { return dir_ + "/" + name; }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir_)) all.push_back(entry.path().filename());
    // Directory iteration has no fixed order; sorting lets tests compare whole lists.
    std::sort(all.begin(), all.end());
    return all;
  }
  static mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission, set-id and sticky bits and drops the file type.
    return info.st_mode & 07777;
  }

  std::string dir_;
};

TEST_F(FileReplace, ALinkIsFollowedAndTheFileKeepsItsMode) {
  std::ofstream(at("real.pdf")) << "old";
  ::chmod(at("real.pdf").c_str(), 0600);
  fs::create_symlink("real.pdf", at("link.pdf"));  // relative, from the link's folder
  fs::create_symlink(at("link.pdf"), at("chain.pdf"));
  std::string why;
  // Goes through two links to real.pdf. The 0666 passed here is for new files: the existing 0600
  // must survive.
  ASSERT_EQ(replaceFile(at("chain.pdf"), "new", 0666, why), 0) << why;
  EXPECT_EQ(read(at("real.pdf")), "new");
  EXPECT_TRUE(fs::is_symlink(at("link.pdf")));
  EXPECT_TRUE(fs::is_symlink(at("chain.pdf")));
  EXPECT_EQ(modeOf(at("real.pdf")), 0600u);
  EXPECT_EQ(names(), (std::vector<std::string>{"chain.pdf", "link.pdf", "real.pdf"}));
}

TEST_F(FileReplace, ANewFileGetsTheModeLessTheUmask) {
  // 0666 without the bits of 022 is 0644. The umask belongs to the whole process, so it is put
  // back before the next check.
  const mode_t old = ::umask(022);
  std::string why;
  EXPECT_EQ(replaceFile(at("new.pdf"), "bytes", 0666, why), 0) << why;
  ::umask(old);
  EXPECT_EQ(modeOf(at("new.pdf")), 0644u);
}

TEST_F(FileReplace, ADanglingLinkOrAPathThroughAFileIsRefusedAndLeavesNothing) {
  fs::create_symlink("nowhere.pdf", at("dangling.pdf"));
  std::string why;
  EXPECT_NE(replaceFile(at("dangling.pdf"), "x", 0666, why), 0);
  EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
  EXPECT_EQ(replacementTarget(at("dangling.pdf"), why), "");

  std::ofstream(at("plain")) << "a file, not a folder";
  // The result is an errno value: "plain" is a file, so nothing can be created beneath it.
  EXPECT_EQ(replaceFile(at("plain/copy.pdf"), "x", 0666, why), ENOTDIR);
  EXPECT_EQ(names(), (std::vector<std::string>{"dangling.pdf", "plain"}));
}

TEST_F(FileReplace, StaleTemporariesOfProcessesThatAreGoneAreRemoved) {
  // A child that has exited and been waited for gives the id of a process that is gone; before the
  // wait, a zombie would still hold it.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string target = at("copy.pdf");
  // Only the first of the four may go. The others belong to the running parent process, carry no
  // process id, or were made for another target.
  for (const std::string& name : {temporaryFor(target, gone), temporaryFor(target, ::getppid()),
                                  target + ".notapid.tmp", at("other.pdf.") + std::to_string(gone) + ".tmp"}) {
    std::ofstream(name) << "left";
  }
  removeStaleTemporaries(target);
  EXPECT_FALSE(fs::exists(temporaryFor(target, gone)));
  EXPECT_TRUE(fs::exists(temporaryFor(target, ::getppid()))) << "its process still runs";
  EXPECT_TRUE(fs::exists(target + ".notapid.tmp"));
  EXPECT_TRUE(fs::exists(at("other.pdf.") + std::to_string(gone) + ".tmp")) << "another file's";
}

}  // namespace
}  // namespace quorvex::files
