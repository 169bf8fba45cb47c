// The kept table in its cache folder: replaced whole or not at all, read
// back, never seen half-written by a reader while updates run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "fixtures.h"
#include "local_server.h"
#include "solar/cache.h"
#include "solar/table_sources.h"
#include "unknown_user.h"

namespace quorvex::solar {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ScratchFolder;

// Fixed, so that two calls of keptText with one url give equal text, which the byte comparisons
// below rely on.
const TimePoint fetched = sys_days{year{2026} / 12 / 20};

// With both fixtures and the time fixed, only the url differs from one text to another, so it
// tells which version a read brought back.
std::string keptText(const std::string& url) {
  return checkDownload(fixtures::predicted, fixtures::observed, fetched, url).fileText;
}

// What is in the folder besides the table and its lock: a left-over temporary file.
std::vector<std::string> strayFiles(const std::filesystem::path& folder) {
  std::vector<std::string> stray;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    // The lock file may stay behind after a store, so it does not count as a stray.
    if (name != tableFileName && name != lockFileName) stray.push_back(name);
  }
  return stray;
}

TEST(Cache, IsTheXdgCacheFolderElseOneInTheHomeFolder) {
  EXPECT_EQ(cacheFolder("/x/cache", "/home/u"), "/x/cache/quorvex");
  // A relative XDG_CACHE_HOME does not count.
  EXPECT_EQ(cacheFolder("cache", "/home/u"), "/home/u/.cache/quorvex");
  EXPECT_EQ(cacheFolder("", "/home/u"), "/home/u/.cache/quorvex");
  EXPECT_EQ(cacheFolder(nullptr, "/home/u"), "/home/u/.cache/quorvex");
  // Without HOME, the user database's home folder.
  EXPECT_THAT(cacheFolder(nullptr, nullptr), ::testing::EndsWith("/.cache/quorvex"));
}

// Without HOME, for a user the password database does not know, no
// folder at all (and no crash on the missing entry); an absolute
// XDG_CACHE_HOME still counts, a relative one still does not.
TEST(Cache, NoFolderForAUserWithoutHomeOrAnEntry) {
  struct Case {
    const char* xdgCacheHome;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"cache", nullptr, ""},
      {"/x/cache", nullptr, "/x/cache/quorvex"},
      {"cache", "/home/u", "/home/u/.cache/quorvex"},
  };
  for (const Case& c : cases) {
    const quorvex::testing::UnknownUserRun run =
        quorvex::testing::asUnknownUser([&] { return cacheFolder(c.xdgCacheHome, c.home); });
    if (!run.possible) GTEST_SKIP() << "no user namespace for a user without an entry";
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "wait status " << run.status;
    EXPECT_EQ(run.result, c.folder) << (c.xdgCacheHome ? c.xdgCacheHome : "unset") << ", "
                                    << (c.home ? c.home : "unset");
  }
}

TEST(Cache, KeepsTheTableInAPrivateFolderAndReadsItBack) {
  ScratchFolder scratch;
  const std::filesystem::path folder = scratch.path() / "cache" / "quorvex";
  // A folder that does not exist yet means no table, not an error: the result is empty and nothing
  // is thrown.
  EXPECT_FALSE(loadStoredTable(folder));
  storeTableText(folder, keptText("http://one"));
  // Neither level exists before the first store, so this checks the parent that had to be made on
  // the way as well as the last folder.
  for (const auto& made : {folder, folder.parent_path()}) {
    struct stat info{};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  EXPECT_EQ(testing::readFile(tablePath(folder)), keptText("http://one"));
  const std::optional<StoredTable> back = loadStoredTable(folder);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->url, "http://one");
  // 11 observed and 14 forecast months share 7, 2026-05 to 2026-11, and 11 + 14 - 7 = 18: each
  // month from 2026-01 to 2027-06 once.
  EXPECT_EQ(back->table.entries.size(), 18u);

  storeTableText(folder, keptText("http://two"));
  EXPECT_EQ(loadStoredTable(folder)->url, "http://two");
  EXPECT_THAT(strayFiles(folder), ::testing::IsEmpty());
}

TEST(Cache, SaysWhichFileIsDamaged) {
  ScratchFolder scratch;
  testing::writeFile(scratch.path() / "solar-table.json", "{\"quorvex-solar-table\": 1");
  try {
    loadStoredTable(scratch.path());
    // FAIL returns from the test and is not a SolarError, so the catch below sees only what the
    // load threw.
    FAIL() << "a damaged table was read";
  } catch (const SolarError& error) {
    EXPECT_THAT(error.message, StartsWith((scratch.path() / "solar-table.json").string() + ": not JSON: "));
  }
}

// What the reader refuses: the kept table is read as the settings file is,
// so nothing in its place can hold the run or take its memory.
TEST(Cache, RefusesWhatIsNoKeptTableWithoutBlockingOrReadingItWhole) {
  ScratchFolder scratch;
  const std::string table = tablePath(scratch.path()).string();
  const auto refusal = [&] {
    try {
      loadStoredTable(scratch.path());
    } catch (const SolarError& error) {
      return error.message;
    }
    return std::string("accepted");
  };
  // A FIFO without a writer: open() alone would wait for one for ever.
  ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0);
  EXPECT_EQ(refusal(), table + ": not a regular file");
  std::filesystem::remove(table);
  // A link to an endless device.
  std::filesystem::create_symlink("/dev/zero", table);
  EXPECT_EQ(refusal(), table + ": not a regular file");
  std::filesystem::remove(table);
  std::filesystem::create_directory(table);
  EXPECT_EQ(refusal(), table + ": not a regular file");
  std::filesystem::remove(table);
  // One byte past the limit.
  testing::writeFile(table, std::string(maximumTableFileBytes + 1, ' '));
  EXPECT_EQ(refusal(), table + ": larger than 4 MiB, the most a kept solar table may be");
  // At the limit the text itself is read.
  std::filesystem::resize_file(table, maximumTableFileBytes);
  EXPECT_THAT(refusal(), StartsWith(table + ": not JSON: "));
}

TEST(Cache, NeverKeepsATableItWouldThenRefuseToRead) {
  ScratchFolder scratch;
  const std::string old = keptText("http://old");
  storeTableText(scratch.path(), old);
  try {
    storeTableText(scratch.path(), std::string(maximumTableFileBytes + 1, ' '));
    FAIL() << "kept a table larger than the reader takes";
  } catch (const SolarError& error) {
    EXPECT_EQ(error.message, tablePath(scratch.path()).string() +
                                 ": the new table would take 4194305 bytes, more than the 4 MiB a kept "
                                 "solar table may be");
  }
  EXPECT_EQ(testing::readFile(tablePath(scratch.path())), old);
}

TEST(Cache, AFailedReplacementLeavesTheOldTableAndNoTemporaryFile) {
  ScratchFolder scratch;
  const std::string old = keptText("http://old");
  storeTableText(scratch.path(), old);
  // A folder where the table's temporary file cannot be renamed to.
  const std::filesystem::path blocked = scratch.path() / "blocked";
  // The table's own path becomes a folder with another inside it. strayFiles skips it by its name,
  // so the check further down still finds only real left-overs.
  std::filesystem::create_directories(tablePath(blocked) / "in-the-way");
  try {
    storeTableText(blocked, keptText("http://new"));
    FAIL() << "replaced a folder";
  } catch (const SolarError& error) {
    EXPECT_EQ(error.message, tablePath(blocked).string() + ": not a regular file");
  }
  EXPECT_THAT(strayFiles(blocked), ::testing::IsEmpty());
  // A cache folder that is a file.
  try {
    // The table stored at the start of the test is passed as the folder here.
    storeTableText(tablePath(scratch.path()), keptText("http://new"));
    FAIL() << "made a folder in a file";
  } catch (const SolarError& error) {
    EXPECT_THAT(error.message, HasSubstr("solar-table.json"));
  }
  EXPECT_EQ(testing::readFile(tablePath(scratch.path())), old);
}

TEST(Cache, ReadersSeeOneWholeTableWhileUpdatesRunAtOnce) {
  ScratchFolder scratch;
  const std::vector<std::string> versions{keptText("http://a"), keptText("http://b"),
                                          keptText("http://c")};
  storeTableText(scratch.path(), versions[0]);
  std::atomic<int> writing{3};
  std::vector<std::thread> writers;
  for (int w = 0; w < 3; ++w) {
    writers.emplace_back([&, w] {
      // The offset w keeps the writers on different texts: for i = 0 they store versions 0, 1 and
      // 2, for i = 1 versions 1, 2 and 0. Each text is stored five times by each writer.
      for (int i = 0; i < 15; ++i) storeTableText(scratch.path(), versions[(w + i) % 3]);
      --writing;
    });
  }
  int reads = 0;
  // Reads go on as long as a writer runs, and come to at least 20 even when the writers finish
  // first.
  while (writing > 0 || reads < 20) {
    // A missing file reads as an empty string, which is none of the versions, so a moment without
    // any table fails the test just as a half-written one does.
    const std::string bytes = testing::readFile(tablePath(scratch.path()));
    ASSERT_THAT(versions, ::testing::Contains(bytes)) << "read " << bytes.size() << " bytes";
    ASSERT_TRUE(loadStoredTable(scratch.path()));
    ++reads;
  }
  // The folder is listed only after the join, since a running store may rightly have a temporary
  // file there.
  for (std::thread& writer : writers) writer.join();
  EXPECT_THAT(strayFiles(scratch.path()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace quorvex::solar

namespace quorvex::solar {
namespace {

// The other files of the cache folder (today's sky): kept as the table
// is, and read back only as a regular file within its size, so that
// neither a FIFO nor a link to /dev/zero put in its place holds the run.
TEST(CacheFiles, AreKeptWholeAndReadOnlyAsRegularFilesWithinTheirSize) {
  testing::ScratchFolder scratch;
  const std::filesystem::path folder = scratch.path() / "quorvex";
  EXPECT_EQ(readCacheFile(folder, "sky-kp.json", 100), std::nullopt);
  storeCacheFile(folder, "sky-kp.json", "first");
  storeCacheFile(folder, "sky-kp.json", "second");
  EXPECT_EQ(readCacheFile(folder, "sky-kp.json", 100), "second");
  EXPECT_EQ(readCacheFile(folder, "sky-kp.json", 6), "second");
  const auto refusal = [&](const char* name, std::size_t limit) {
    try {
      readCacheFile(folder, name, limit);
    } catch (const SolarError& error) {
      return error.message;
    }
    return std::string("read");
  };
  EXPECT_EQ(refusal("sky-kp.json", 5), (folder / "sky-kp.json").string() + ": larger than 5 bytes");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(refusal("fifo", 100), (folder / "fifo").string() + ": not a regular file");
  std::filesystem::create_symlink("/dev/zero", folder / "zero");
  EXPECT_EQ(refusal("zero", 100), (folder / "zero").string() + ": not a regular file");
  std::filesystem::create_directory(folder / "folder");
  EXPECT_EQ(refusal("folder", 100), (folder / "folder").string() + ": not a regular file");
}

}  // namespace
}  // namespace quorvex::solar
