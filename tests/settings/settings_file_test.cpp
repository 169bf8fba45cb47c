// The settings file on disk: read or missing, changed under its lock by
// set and unset, mended when faulty, and two changes at once both kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_support.h"
#include "files/file_lock.h"
#include "files/file_replace.h"
#include "settings/settings_file.h"
#include "settings/text_edit.h"

namespace quorvex::settings {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives checks with nothing filled in, so values such as W1AW pass here without a callsign reader.
Checks noChecks() { return {}; }

// Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end of the
// statement, so the text is on disk when this returns.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Follows links, so it tells the mode of the target. The mask drops the file type bits and keeps
// the permission bits with setuid, setgid and sticky.
mode_t modeOf(const std::string& path) {
  struct stat info{};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Turns a thrown SettingsError into its message, to be compared as text. An action that throws
// nothing gives "(no fault)", which matches no expected message; an exception of another type
// passes through and fails the test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SettingsError& error) {
    return error.message;
  }
  return "(no fault)";
}

class SettingsFile : public ::testing::Test {
 protected:
  // Under this mask a plain create gives 0644 for files and 0755 for folders, so the 0600 and 0700
  // expected below must be asked for by the code itself. The mask belongs to the whole process,
  // hence the restoring in TearDown.
  void SetUp() override { previousMask_ = ::umask(022); }
  void TearDown() override { ::umask(previousMask_); }
  std::string path() const { return dir_ / "config.toml"; }
  e2e::TempDir dir_;

 private:
  mode_t previousMask_ = 0;
};

TEST_F(SettingsFile, AMissingFileOrNoneGivesNoSettings) {
  EXPECT_TRUE(readSettingsFile(path(), noChecks()).values.empty());
  // A missing parent folder counts as a missing file, not as a fault.
  EXPECT_TRUE(readSettingsFile(dir_ / "no/folder/config.toml", noChecks()).values.empty());
  // The null device is not a regular file, yet it reads as empty, where a folder is refused.
  EXPECT_TRUE(readSettingsFile("/dev/null", noChecks()).values.empty());
  const Settings settings =
      loadSettings(Environment{{"QUORVEX_CONFIG", "/dev/null"}, {"QUORVEX_PAPER", "letter"}}, noChecks());
  EXPECT_EQ(settings.paper(), "letter");
}

TEST_F(SettingsFile, AFileIsReadWithItsPathAndLines) {
  writeFile(path(), "# mine\npaper = \"letter\"\n");
  const Settings settings = loadSettings(Environment{{"QUORVEX_CONFIG", path()}}, noChecks());
  EXPECT_EQ(settings.paper(), "letter");
  EXPECT_EQ(describe(settings[Key::paper].source), "file " + path() + ":2");
}

TEST_F(SettingsFile, AFaultyFileIsToldNamingTheFileAndLine) {
  writeFile(path(), "\npaper = \"legal\"\n");
  EXPECT_EQ(messageOf([&] { readSettingsFile(path(), noChecks()); }),
            path() + ":2: paper: \"legal\" is not a paper size; accepted: a4, letter");
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsTold) {
  // The link itself exists, so a missing target is told as a fault instead of passing for a
  // missing file.
  fs::create_symlink(dir_ / "gone.toml", path());
  EXPECT_EQ(messageOf([&] { readSettingsFile(path(), noChecks()); }),
            path() + ": a symbolic link to " + dir_ / "gone.toml" + ", which does not exist");
  fs::create_directory(dir_ / "folder.toml");
  EXPECT_EQ(messageOf([&] { readSettingsFile(dir_ / "folder.toml", noChecks()); }),
            dir_ / "folder.toml" + ": not a regular file");
  writeFile(dir_ / "plain", "");
  EXPECT_EQ(messageOf([&] { readSettingsFile(dir_ / "plain/config.toml", noChecks()); }),
            dir_ / "plain/config.toml" + ": Not a directory");
  // One long comment line is valid TOML, so one byte over the limit is the only thing to refuse.
  writeFile(dir_ / "large.toml", std::string(maximumSettingsFileBytes + 1, '#'));
  EXPECT_EQ(messageOf([&] { readSettingsFile(dir_ / "large.toml", noChecks()); }),
            dir_ / "large.toml" + ": larger than 1 MiB; accepted: a settings file of up to 1 MiB");
}

TEST_F(SettingsFile, SetMakesAPrivateFileInPrivateFolders) {
  const std::string nested = dir_ / "home/.config/quorvex/config.toml";
  // Only home is made by the test; the two folders below it must come from the first set.
  fs::create_directory(dir_ / "home");
  EXPECT_EQ(setInFile(nested, Key::paper, "LETTER", noChecks()), std::nullopt);
  EXPECT_EQ(e2e::readFile(nested), "paper = \"letter\"\n");  // in its normal form
  EXPECT_EQ(modeOf(nested), 0600u);
  EXPECT_EQ(modeOf(dir_ / "home/.config"), 0700u);
  EXPECT_EQ(modeOf(dir_ / "home/.config/quorvex"), 0700u);
  // The second set finds the file in place and adds a table after a blank line, leaving the first
  // line alone.
  EXPECT_EQ(setInFile(nested, Key::solarUrl, "http://127.0.0.1:9/x", noChecks()), std::nullopt);
  EXPECT_EQ(e2e::readFile(nested), "paper = \"letter\"\n\n[solar]\nurl = \"http://127.0.0.1:9/x\"\n");
}

TEST_F(SettingsFile, SetFollowsALinkAndKeepsTheMode) {
  fs::create_directory(dir_ / "dotfiles");
  writeFile(dir_ / "dotfiles/quorvex.toml", "# shared\n");
  // 0644 differs from the 0600 of a new file, so a replaced file that lost its old mode would
  // show.
  ASSERT_EQ(::chmod((dir_ / "dotfiles/quorvex.toml").c_str(), 0644), 0);
  // The target is relative to the folder of the link, not to the current folder.
  fs::create_symlink("dotfiles/quorvex.toml", path());
  setInFile(path(), Key::callsign, "W1AW", noChecks());
  EXPECT_TRUE(fs::is_symlink(path()));
  EXPECT_EQ(e2e::readFile(dir_ / "dotfiles/quorvex.toml"), "# shared\ncallsign = \"W1AW\"\n");
  EXPECT_EQ(modeOf(dir_ / "dotfiles/quorvex.toml"), 0644u);
}

TEST_F(SettingsFile, ARefusedChangeLeavesTheFileAsItWas) {
  const std::string text = "paper = \"a4\"\ncallsign =\n";
  writeFile(path(), text);
  // rfind with position 0 finds the text only at the very start. The rest of the message is the
  // parser's own wording and is left open.
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::paper, "letter", noChecks()); }).rfind(path() + ":2: not TOML: ", 0), 0u);
  // The new value is refused before the broken file is told: the message has neither path nor
  // line.
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::paper, "legal", noChecks()); }),
            "paper: \"legal\" is not a paper size; accepted: a4, letter");
  EXPECT_EQ(messageOf([&] { unsetInFile(path(), "paper", noChecks()); }).rfind(path() + ":2: not TOML: ", 0), 0u);
  EXPECT_EQ(e2e::readFile(path()), text);
  EXPECT_EQ(messageOf([&] { setInFile("/dev/null", Key::paper, "a4", noChecks()); }),
            "QUORVEX_CONFIG is /dev/null: there is no settings file to change");
}

TEST_F(SettingsFile, AFaultyKeyIsMendedBySettingOrUnsettingIt) {
  writeFile(path(), "papr = \"a4\"  # a typing error\npaper = \"legal\"\nformat = \"csv\"\n");
  // Set right: the other fault remains, and is told.
  const RemainingFault remaining = setInFile(path(), Key::paper, "letter", noChecks());
  ASSERT_TRUE(remaining);
  EXPECT_THAT(remaining->message, HasSubstr(path() + ":1: papr: unknown key"));
  // A key the program does not know, unset.
  EXPECT_EQ(unsetInFile(path(), "papr", noChecks()), std::nullopt);
  EXPECT_EQ(e2e::readFile(path()), "paper = \"letter\"\nformat = \"csv\"\n");
}

TEST_F(SettingsFile, UnsetChangesNothingWhenTheKeyIsNotThere) {
  EXPECT_EQ(unsetInFile(path(), "paper", noChecks()), std::nullopt);
  EXPECT_FALSE(fs::exists(path()));  // no file made for nothing
  EXPECT_EQ(messageOf([&] { unsetInFile(path(), "papr", noChecks()); }),
            "papr: not a setting, nor a key in " + path() +
                "; settings: callsign, station, printer, paper, format, solar.url, solar.ca_file, solar.giro_url, tz, "
                "activity, country_file");
  writeFile(path(), "# only a comment\n");
  EXPECT_EQ(unsetInFile(path(), "solar.url", noChecks()), std::nullopt);
  EXPECT_EQ(e2e::readFile(path()), "# only a comment\n");
}

// A change may not make a file the reader then refuses: one byte past the
// limit is refused, the limit itself taken. Here a comment of 1,000,002
// bytes and "printer = \"...\"\n" of 13 bytes around the value.
TEST_F(SettingsFile, AChangeThatWouldMakeTheFileTooLargeIsRefused) {
  const std::string text = "#" + std::string(1000000, '-') + "\n";
  writeFile(path(), text);
  const std::size_t room = maximumSettingsFileBytes - text.size() - 13;
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::printer, std::string(room + 1, 'p'), noChecks()); }),
            path() + ": the change would make it 1048577 bytes, larger than 1 MiB; accepted: a "
                     "settings file of up to 1 MiB");
  EXPECT_EQ(e2e::readFile(path()), text);
  EXPECT_EQ(setInFile(path(), Key::printer, std::string(room, 'p'), noChecks()), std::nullopt);
  EXPECT_EQ(fs::file_size(path()), maximumSettingsFileBytes);
  EXPECT_EQ(readSettingsFile(path(), noChecks()).values.size(), 1u);
}

// As an editor warns of a file made read-only, a change leaves it alone:
// without any write permission (which would not stop the superuser) and
// for both set and unset.
TEST_F(SettingsFile, AFileMadeReadOnlyIsLeftAsItIs) {
  const std::string text = "callsign = \"W1AW\"\n";
  writeFile(path(), text);
  ASSERT_EQ(::chmod(path().c_str(), 0444), 0);
  const std::string refusal =
      path() + ": not writable (mode 0444), so left as it is; make it writable to change it";
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::paper, "a4", noChecks()); }), refusal);
  EXPECT_EQ(messageOf([&] { unsetInFile(path(), "callsign", noChecks()); }), refusal);
  EXPECT_EQ(e2e::readFile(path()), text);
  EXPECT_EQ(modeOf(path()), 0444u);
  ASSERT_EQ(::chmod(path().c_str(), 0644), 0);
  EXPECT_EQ(setInFile(path(), Key::paper, "a4", noChecks()), std::nullopt);
}

TEST_F(SettingsFile, AValueThatIsNotUtf8IsRefusedNamingItsBytes) {
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::callsign, "\xff\xfe", noChecks()); }),
            "callsign: \"\\xff\\xfe\" holds bytes that are not UTF-8; accepted: a callsign, such "
            "as W1AW");
  EXPECT_FALSE(fs::exists(path()));
}

// The test holds the lock itself the whole time: the change says it waits,
// once, naming the lock, and gives up at its bound with nothing changed.
TEST_F(SettingsFile, ALockHeldTooLongIsToldOfAndGivenUp) {
  writeFile(path(), "# mine\n");
  const std::string lockFile = path() + ".lock";
  const int held = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::vector<std::string> notices;
  const files::LockWait shortWait{std::chrono::milliseconds{20},
                                  [&](const std::string& lock) { notices.push_back(lock); },
                                  std::chrono::milliseconds{200}};
  EXPECT_EQ(messageOf([&] { setInFile(path(), Key::paper, "a4", noChecks(), shortWait); }),
            lockFile + ": still held by another process after 200 ms; nothing was changed");
  EXPECT_EQ(messageOf([&] { unsetInFile(path(), "paper", noChecks(), shortWait); }),
            lockFile + ": still held by another process after 200 ms; nothing was changed");
  EXPECT_EQ(notices, std::vector<std::string>({lockFile, lockFile}));
  EXPECT_EQ(e2e::readFile(path()), "# mine\n");
  ::close(held);
  notices.clear();
  EXPECT_EQ(setInFile(path(), Key::paper, "a4", noChecks(), shortWait), std::nullopt);
  EXPECT_TRUE(notices.empty()) << "a free lock is taken without a word";
}

// Reads one byte from a pipe: what a process reached.
char heardFrom(int fd) {
  // Stays '?' to the caller when the read fails; '!' means end of file.
  char c = '?';
  while (true) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n == 0) return '!';  // the writer is gone
    // A signal may interrupt the read before a byte comes, so only that error is tried again.
    if (errno != EINTR) return '?';
  }
}

void tell(int fd, char c) {
  // A failed write ends the process with status 9, which exitStatusOf then shows.
  if (::write(fd, &c, 1) != 1) ::_exit(9);
}

// Gives the exit code, 128 plus the signal number for a killed process, or -1 when the wait itself
// fails.
int exitStatusOf(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A change that holds the lock while it has read the file keeps a second
// change waiting until it has written: the second then reads the first's
// line, and the file ends with both. The pipes make the order; without the
// lock the second would finish ('d') before the first is let go.
TEST_F(SettingsFile, TwoChangesAtOnceAreBothKept) {
  writeFile(path(), "# two writers\n");
  int firstSays[2], firstHears[2], secondSays[2];
  ASSERT_EQ(::pipe(firstSays), 0);
  ASSERT_EQ(::pipe(firstHears), 0);
  ASSERT_EQ(::pipe(secondSays), 0);

  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // Another change's steps, held in the middle.
    const files::FileLock lock(files::followLinks(path()));
    const std::string text = e2e::readFile(path());
    tell(firstSays[1], 'l');
    if (heardFrom(firstHears[0]) != 'g') ::_exit(2);
    files::replaceFile(path(), withValue(text, "callsign", "W1AW"), 0600);
    ::_exit(0);
  }
  ASSERT_EQ(heardFrom(firstSays[0]), 'l');

  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    // Told at once, and never given up on however busy the machine.
    const files::LockWait told{std::chrono::milliseconds{0},
                               [&](const std::string&) { tell(secondSays[1], 'w'); },
                               std::chrono::minutes{2}};
    setInFile(path(), Key::paper, "letter", noChecks(), told);
    tell(secondSays[1], 'd');
    ::_exit(0);
  }
  ::close(secondSays[1]);
  EXPECT_EQ(heardFrom(secondSays[0]), 'w');  // it waits for the lock
  tell(firstHears[1], 'g');
  EXPECT_EQ(exitStatusOf(first), 0);
  EXPECT_EQ(heardFrom(secondSays[0]), 'd');
  EXPECT_EQ(exitStatusOf(second), 0);
  EXPECT_EQ(e2e::readFile(path()), "# two writers\ncallsign = \"W1AW\"\npaper = \"letter\"\n");
  for (const int fd : {firstSays[0], firstSays[1], firstHears[0], firstHears[1], secondSays[0]}) {
    ::close(fd);
  }
}

}  // namespace
}  // namespace quorvex::settings
