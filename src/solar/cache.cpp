/*
 * Reads and replaces files in the cache folder, the solar table among them. Writes of the table
 * pass through the general store after a size check, while its reads have their own limit and end
 * in the table's parser. Faults of the files layer leave here as SolarError.
 */
#include "solar/cache.h"

#include "files/file_lock.h"
#include "files/file_read.h"
#include "files/file_replace.h"

#include <cerrno>
#include <cstring>

namespace quorvex::solar {

// The messages spell the limit out, so changing the constant stops the build until they are
// changed too.
static_assert(maximumTableFileBytes == std::size_t{4} << 20, "the messages below say 4 MiB");

std::filesystem::path tablePath(const std::filesystem::path& cacheFolder) {
  return cacheFolder / tableFileName;
}

std::optional<StoredTable> loadStoredTable(const std::filesystem::path& cacheFolder) {
  const std::string path = tablePath(cacheFolder).string();
  std::optional<std::string> text;
  try {
    text = files::readRegularFile(path, path, maximumTableFileBytes,
                                  "larger than 4 MiB, the most a kept solar table may be");
  } catch (const files::FileError& error) {
    // An error number of 0 or EFBIG comes with a message that already says what is wrong, such as
    // the size limit passed in; for other numbers the text is made from the path and the system's
    // reason.
    const bool systems = error.error != 0 && error.error != EFBIG;
    throw SolarError{systems ? path + ": cannot be read: " + std::strerror(error.error) : error.message};
  }
  if (!text) return std::nullopt;
  return readStoredTable(*text, path);
}

void storeTableText(const std::filesystem::path& cacheFolder, std::string_view fileText) {
  const std::string path = tablePath(cacheFolder).string();
  // Never a table the reader would then refuse.
  if (fileText.size() > maximumTableFileBytes) {
    throw SolarError{path + ": the new table would take " + std::to_string(fileText.size()) +
                     " bytes, more than the 4 MiB a kept solar table may be"};
  }
  storeCacheFile(cacheFolder, tableFileName, fileText);
}

void storeCacheFile(const std::filesystem::path& cacheFolder, std::string_view fileName,
                    std::string_view fileText) {
  try {
    // The folder comes first, since the lock and the new file are made inside it.
    files::makeFolders(cacheFolder, 0700);
    const std::string path = (cacheFolder / fileName).string();
    // Two updates at once: one after the other, each file whole.
    const files::FileLock lock(path);
    // The lock is held until the try block ends, so the next update starts only after this
    // replacement is done or has failed.
    files::replaceFile(path, fileText, 0600);
  } catch (const files::FileError& error) {
    throw SolarError{error.message};
  }
}

std::optional<std::string> readCacheFile(const std::filesystem::path& cacheFolder,
                                         std::string_view fileName, std::size_t maximumBytes) {
  const std::string path = (cacheFolder / fileName).string();
  try {
    return files::readRegularFile(path, path, maximumBytes,
                                  "larger than " + std::to_string(maximumBytes) + " bytes");
  } catch (const files::FileError& error) {
    // Sorted as in loadStoredTable, so a file over the caller's limit is reported with the size
    // text above.
    const bool systems = error.error != 0 && error.error != EFBIG;
    throw SolarError{systems ? path + ": cannot be read: " + std::strerror(error.error) : error.message};
  }
}

}  // namespace quorvex::solar
