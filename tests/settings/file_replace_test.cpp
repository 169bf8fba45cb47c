// A file replaced whole: links followed, modes kept, nothing left behind
// when a step fails, folders made private.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "files/file_replace.h"

namespace quorvex::files {
namespace {

namespace fs = std::filesystem;

// stat follows links, so a link reports its target's mode. The mask drops the file type bits and
// keeps the permissions with setuid, setgid and sticky. A failed stat marks the test failed but
// still returns 0, since info starts zeroed.
mode_t modeOf(const std::string& path) {
  struct stat info{};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // directory_iterator gives names in no set order but includes hidden ones, so comparing the
  // whole list also shows a temporary left behind.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// For expected lists that hold process numbers: their order depends on the digits, so it can't be
// written down in advance.
std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

void writeFile(const std::string& path, const std::string& text) {
  // The unnamed stream closes at the end of this statement, so the text is in the file before the
  // caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

class FileReplace : public ::testing::Test {
 protected:
  // The umask belongs to the whole process. Fixing it at 022 makes the expected modes independent
  // of the shell that started the tests, and TearDown puts the old one back for later tests.
  void SetUp() override { previousMask_ = ::umask(022); }
  void TearDown() override { ::umask(previousMask_); }
  e2e::TempDir dir_;

 private:
  mode_t previousMask_ = 0;
};

TEST_F(FileReplace, ANewFileGetsTheGivenModeLessTheUmask) {
  replaceFile(dir_ / "new.toml", "a = 1\n", 0600);
  EXPECT_EQ(e2e::readFile(dir_ / "new.toml"), "a = 1\n");
  EXPECT_EQ(modeOf(dir_ / "new.toml"), 0600u);
  // 0666 less 022 gives 0644, while 0600 above has no bits that 022 takes away.
  replaceFile(dir_ / "shared.pdf", "%PDF", 0666);
  EXPECT_EQ(modeOf(dir_ / "shared.pdf"), 0644u);
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"new.toml", "shared.pdf"}));
}

TEST_F(FileReplace, AnExistingFileKeepsItsModeExactly) {
  for (const mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
    const std::string path = dir_ / "kept";
    writeFile(path, "old");
    // chmod is not subject to the umask, so the old file has exactly this mode. The 0600 passed to
    // replaceFile must then lose to it, as with 0755, which has to stay 0755.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    replaceFile(path, "new", 0600);
    EXPECT_EQ(e2e::readFile(path), "new");
    EXPECT_EQ(modeOf(path), mode);
  }
}

TEST_F(FileReplace, AnExistingFileKeepsItsOwnerWhereTheProgramMaySetIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
  const std::string path = dir_ / "owned";
  writeFile(path, "old");
  // Numeric ids need no matching account, and these differ from the root ids a newly made file
  // would get here.
  ASSERT_EQ(::chown(path.c_str(), 12345, 23456), 0);
  replaceFile(path, "new", 0600);
  struct stat info{};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 12345u);
  EXPECT_EQ(info.st_gid, 23456u);
}

TEST_F(FileReplace, AChainOfLinksIsFollowedAndTheLinksStay) {
  fs::create_directories(dir_ / "dotfiles/quorvex");
  writeFile(dir_ / "dotfiles/quorvex/real.toml", "old");
  ASSERT_EQ(::chmod((dir_ / "dotfiles/quorvex/real.toml").c_str(), 0640), 0);
  // A relative link to a relative link: each counts from its own folder.
  fs::create_symlink("quorvex/real.toml", dir_ / "dotfiles/middle");
  // From config.toml the path goes to dotfiles/middle, then to quorvex/real.toml counted from
  // dotfiles, which gives dotfiles/quorvex/real.toml. Counted from the top folder instead, the
  // second step would name a file that isn't there.
  fs::create_symlink("dotfiles/middle", dir_ / "config.toml");

  EXPECT_EQ(followLinks(dir_ / "config.toml"), dir_ / "dotfiles/quorvex/real.toml");
  replaceFile(dir_ / "config.toml", "new", 0600);

  EXPECT_TRUE(fs::is_symlink(dir_ / "config.toml"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dotfiles/middle"));
  EXPECT_EQ(e2e::readFile(dir_ / "dotfiles/quorvex/real.toml"), "new");
  EXPECT_EQ(modeOf(dir_ / "dotfiles/quorvex/real.toml"), 0640u);
  // The listing is of the real file's folder, not the link's, to catch a temporary left beside the
  // target.
  EXPECT_EQ(namesIn(dir_ / "dotfiles/quorvex"), (std::vector<std::string>{"real.toml"}));
}

TEST_F(FileReplace, ADanglingLinkIsRefusedWithWhatItPointsTo) {
  fs::create_symlink(dir_ / "gone/real.toml", dir_ / "config.toml");
  try {
    replaceFile(dir_ / "config.toml", "new", 0600);
    FAIL() << "replaced through a dangling link";
  } catch (const FileError& error) {
    EXPECT_EQ(error.message, dir_ / "config.toml" + ": a symbolic link to " +
                                 dir_ / "gone/real.toml" + ", which does not exist");
    EXPECT_EQ(error.error, ENOENT);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "config.toml"));
  // Refusal comes before any folder is made for the missing target.
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

TEST_F(FileReplace, ALoopOfLinksIsRefused) {
  // Both targets are relative and name each other, so following them has no end and must stop with
  // ELOOP instead of hanging.
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  try {
    replaceFile(dir_ / "a", "new", 0600);
    FAIL() << "replaced through a loop";
  } catch (const FileError& error) {
    EXPECT_EQ(error.error, ELOOP);
  }
}

TEST_F(FileReplace, APathThroughAFileIsRefusedAndLeavesNothing) {
  writeFile(dir_ / "plain", "x");
  try {
    replaceFile(dir_ / "plain/config.toml", "new", 0600);
    FAIL() << "replaced under a regular file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.error, ENOTDIR);
    EXPECT_EQ(error.message, dir_ / "plain/config.toml" + ": Not a directory");
  }
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"plain"}));
}

// An empty name is no file: nothing is made, nor anything cleared away
// in the current folder as though it were a temporary of one.
TEST_F(FileReplace, AnEmptyNameIsRefused) {
  // The current folder is process-wide, so it is saved here and restored before the final check.
  // The checks in between are EXPECT ones, which don't return early and skip the restoring.
  const std::string previous = fs::current_path();
  fs::current_path(dir_ / "");
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // A temporary is named after its file, then a dot, the process number and ".tmp". With an empty
  // file name that leaves just ".123.tmp" for process 123, so a stale cleanup for "" would match
  // this file.
  const std::string hidden = "." + std::to_string(gone) + ".tmp";
  writeFile(hidden, "someone's");
  EXPECT_THROW(replaceFile("", "new", 0600), FileError);
  EXPECT_THROW(FileReplacement("", 0600), FileError);
  fs::current_path(previous);
  EXPECT_EQ(namesIn(dir_ / ""), std::vector<std::string>{hidden});
}

TEST_F(FileReplace, AMissingFolderIsNamedWithTheSystemsReason) {
  try {
    replaceFile(dir_ / "copies/out.pdf", "new", 0666);
    FAIL() << "replaced in a missing folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.message, dir_ / "copies/out.pdf" + ": No such file or directory");
  }
}

TEST_F(FileReplace, OnlyARegularFileIsReplaced) {
  // A rename over a fifo would succeed and put a regular file in its place, so the refusal has to
  // come from a check of the file type.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  EXPECT_THROW(replaceFile(dir_ / "fifo", "new", 0600), FileError);
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"fifo"}));
}

// A write that fails half way (the file size limit, which binds root too)
// leaves the old file as it was and no temporary beside it.
TEST_F(FileReplace, AFailedWriteRemovesTheTemporaryAndKeepsTheOldFile) {
  const std::string path = dir_ / "config.toml";
  writeFile(path, "old = 1\n");
  // The size limit is set in a child because it holds for a whole process, and a lowered hard
  // limit can't be raised again without privilege. The child leaves by _exit, so it runs neither
  // the rest of the tests nor the destructor of its copy of dir_.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Of the 4096 bytes at most 16 fit. Exit status 2 means the limit could not be set, 3 another
    // error, and 4 that no error was thrown.
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    try {
      replaceFile(path, std::string(4096, 'x'), 0600);
    } catch (const FileError& error) {
      ::_exit(error.error == EFBIG ? 0 : 3);
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(e2e::readFile(path), "old = 1\n");
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"config.toml"}));
}

TEST_F(FileReplace, ALeftoverTemporaryOfThisProcessNumberIsReplaced) {
  const std::string path = dir_ / "config.toml";
  // Process numbers come round again, so the name this process will use can already be taken.
  // Creating the temporary must cope with that rather than fail because the file exists.
  writeFile(temporaryName(path, ::getpid()), "stale");
  replaceFile(path, "new", 0600);
  EXPECT_EQ(e2e::readFile(path), "new");
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"config.toml"}));
}

// A process number that no process has now: a child's, once reaped.
pid_t goneProcess() {
  // Until it is waited for, an ended child stays as a zombie and its number still counts as in
  // use.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  return gone;
}

TEST_F(FileReplace, StaleTemporariesOfProcessesThatAreGoneAreRemoved) {
  const pid_t gone = goneProcess();
  const std::string file = dir_ / "copy.pdf";
  const std::string other = dir_ / "other.pdf";
  // Of these five names just the first may go. The others have a living process (the parent), no
  // number, another file's name, and a leading zero that a printed process number doesn't have.
  for (const std::string& name : {temporaryName(file, gone), temporaryName(file, ::getppid()),
                                  file + ".notapid.tmp", temporaryName(other, gone),
                                  file + ".0" + std::to_string(gone) + ".tmp"}) {
    writeFile(name, "left");
  }
  // other.pdf itself is not created, so this link dangles. The check below uses is_symlink because
  // exists follows the link and would report false even with the link in place.
  fs::create_symlink("other.pdf", temporaryName(file, gone + 1));
  removeStaleTemporaries(file);
  EXPECT_FALSE(fs::exists(temporaryName(file, gone)));
  EXPECT_TRUE(fs::exists(temporaryName(file, ::getppid()))) << "its process still runs";
  EXPECT_TRUE(fs::exists(file + ".notapid.tmp"));
  EXPECT_TRUE(fs::exists(temporaryName(other, gone))) << "another file's";
  EXPECT_TRUE(fs::exists(file + ".0" + std::to_string(gone) + ".tmp")) << "no name of ours";
  EXPECT_TRUE(fs::is_symlink(temporaryName(file, gone + 1))) << "a link, which we never make";
}

// Every replacement, whole or streamed, first removes the file's own stale
// temporaries (the settings, the solar table, the PDF, the map's files).
TEST_F(FileReplace, EachReplacementRemovesTheFilesStaleTemporaries) {
  const pid_t gone = goneProcess();
  const std::string settings = dir_ / "config.toml";
  const std::string map = dir_ / "map.png";
  writeFile(temporaryName(settings, gone), "half");
  writeFile(temporaryName(map, gone), "half");
  writeFile(temporaryName(map, ::getppid()), "being written");
  // Clearing is per file: this removes the settings' leftover, while both of the map's temporaries
  // are still there.
  replaceFile(settings, "new", 0600);
  EXPECT_EQ(namesIn(dir_ / ""),
            sorted({"config.toml", temporaryName("map.png", gone), temporaryName("map.png", ::getppid())}));
  // Constructing is enough: the map's stale temporary goes and this process's own appears before
  // anything is written. The parent's stays, as that process is still running.
  FileReplacement replacement(map, 0644);
  EXPECT_EQ(namesIn(dir_ / ""), sorted({"config.toml", temporaryName("map.png", ::getpid()),
                                        temporaryName("map.png", ::getppid())}));
}

// A streamed replacement: the file stays as it was until commit(), and a
// replacement given up (destroyed without commit) leaves it so.
TEST_F(FileReplace, AStreamReplacesTheFileOnlyWhenCommitted) {
  const std::string path = dir_ / "map.csv";
  writeFile(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  {
    // The inner block ends without commit(), so the destructor does the giving up. The text is
    // larger than the buffer, so data has already gone out by then.
    FileReplacement given_up(path, 0666);
    given_up.stream() << std::string(200000, 'x');
    EXPECT_EQ(e2e::readFile(path), "old");
  }
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"map.csv"}));

  FileReplacement replacement(path, 0666);
  EXPECT_EQ(replacement.temporaryPath(), temporaryName(path, ::getpid()));
  std::string expected;
  // The rows come to 228890 bytes, enough to fill the buffer more than once. The large block after
  // them must not overtake rows still waiting in the buffer, which the comparison with expected
  // would show.
  for (int row = 0; row < 20000; ++row) {
    const std::string line = std::to_string(row) + ",14.2\r\n";
    replacement.stream() << line;
    expected += line;
  }
  replacement.stream() << std::string(100000, 'y');  // larger than the buffer: written straight
  expected += std::string(100000, 'y');
  EXPECT_EQ(e2e::readFile(path), "old");
  replacement.commit();
  EXPECT_EQ(e2e::readFile(path), expected);
  // The old file's 0640 wins over the 0666 given to the constructor, as it does for replaceFile.
  EXPECT_EQ(modeOf(path), 0640u);
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"map.csv"}));
}

// A signal whose default action ends the program, at a known point of a
// streamed replacement: the program ends by it, the old file as it was
// and no temporary beside it.
TEST_F(FileReplace, ASignalDuringAStreamLeavesTheOldFileAndNoTemporary) {
  const std::string path = dir_ / "map.png";
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    writeFile(path, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // An ignored signal is inherited, as SIGHUP is under nohup, and raise would then simply
      // return. The default is set before the replacement is constructed, so it is in place from
      // the start.
      std::signal(sig, SIG_DFL);
      // SIGQUIT dumps core by default; a limit of 0 keeps a core file from being written.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      FileReplacement replacement(path, 0666);
      // The flush puts data in the temporary before the signal comes, so there is a part-written
      // file to clear away.
      replacement.stream() << std::string(100000, 'x') << std::flush;
      ::raise(sig);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must die of the signal itself. Cleaning up and then exiting normally would fail
    // here, as would surviving the raise and reaching _exit(0).
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
    EXPECT_EQ(e2e::readFile(path), "old") << sig;
    EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"map.png"})) << sig;
  }
}

// Past the file size limit a streamed replacement fails with EFBIG, for
// the caller to report, rather than ending the program by SIGXFSZ; the
// old file stays and the temporary goes.
TEST_F(FileReplace, AStreamPastTheSizeLimitFailsAndKeepsTheOldFile) {
  const std::string path = dir_ / "map.tif";
  writeFile(path, "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Unlike the replaceFile test above, SIGXFSZ keeps its default here, so the replacement itself
    // has to keep it from ending the process.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{70000, 70000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    try {
      FileReplacement replacement(path, 0666);
      replacement.stream() << std::string(200000, 'x');
      // 200000 bytes pass the limit of 70000, and being larger than the buffer they fail without a
      // flush. The stream must already be false with the error number kept, and commit() must then
      // throw that same error instead of putting a cut-off file in place.
      if (replacement.stream() || replacement.writeError() != EFBIG) ::_exit(3);
      replacement.commit();
    } catch (const FileError& error) {
      ::_exit(error.error == EFBIG && error.reason == "File too large" ? 0 : 4);
    }
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by SIGXFSZ stops the test here; otherwise its exit status, 2 to 5, tells which
  // step went wrong.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(e2e::readFile(path), "old");
  EXPECT_EQ(namesIn(dir_ / ""), (std::vector<std::string>{"map.tif"}));
}

TEST_F(FileReplace, NewFoldersArePrivateAndOldOnesStayAsTheyAre) {
  fs::create_directories(dir_ / "home");
  ASSERT_EQ(::chmod((dir_ / "home").c_str(), 0755), 0);
  // Two folders are missing, and both must get 0700, the one in between as well as the last. The
  // existing home keeps 0755.
  makeFolders(dir_ / "home/.config/quorvex", 0700);
  EXPECT_EQ(modeOf(dir_ / "home"), 0755u);
  EXPECT_EQ(modeOf(dir_ / "home/.config"), 0700u);
  EXPECT_EQ(modeOf(dir_ / "home/.config/quorvex"), 0700u);
  makeFolders(dir_ / "home/.config/quorvex/", 0700);  // there already: nothing to do

  writeFile(dir_ / "home/file", "x");
  try {
    // A regular file stands where a folder is needed, so this must fail and not pass as "there
    // already".
    makeFolders(dir_ / "home/file/quorvex", 0700);
    FAIL() << "made a folder under a file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.error, ENOTDIR);
  }
}

}  // namespace
}  // namespace quorvex::files
