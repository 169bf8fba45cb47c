// The solar table kept in the cache folder ($XDG_CACHE_HOME/quorvex, the
// caller's choice): replaced whole, never half, and read back.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "solar/stored_table.h"

namespace quorvex::solar {

inline constexpr std::string_view tableFileName = "solar-table.json";
inline constexpr std::string_view lockFileName = "solar-table.json.lock";
// The kept table is at most this large (the real files make about 0.5 MB;
// an update within noaa_files.h's bounds makes at most 3.7 MB).
inline constexpr std::size_t maximumTableFileBytes = std::size_t{4} << 20;

std::filesystem::path tablePath(const std::filesystem::path& cacheFolder);

// The kept table; nothing when there is none yet; SolarError naming the
// file when it cannot be read or is damaged. Read as the settings file is
// (files/file_read.h): only a regular file, opened without blocking, and
// no more than maximumTableFileBytes.
std::optional<StoredTable> loadStoredTable(const std::filesystem::path& cacheFolder);

// Replaces the kept table by `fileText` in one rename: the text goes to a
// temporary file beside it and to the disk first, and two updates take
// turns on a lock file, so that a reader finds the old table or the new
// one, whole. Makes the folder (mode 700) when missing. SolarError naming
// the step that failed, or a text larger than the reader takes; the old
// table is then untouched.
void storeTableText(const std::filesystem::path& cacheFolder, std::string_view fileText);

// Any file of the cache folder replaced as the table is: whole, by one
// rename, under the lock beside it, the folder made when missing.
// SolarError naming the step that failed; the old file is then untouched.
void storeCacheFile(const std::filesystem::path& cacheFolder, std::string_view fileName,
                    std::string_view fileText);

// A file of the cache folder read whole; nothing when there is none.
// Only a regular file is read, opened without blocking (a FIFO put there
// never holds the run) and no more than `maximumBytes` of it. SolarError
// naming the file otherwise.
std::optional<std::string> readCacheFile(const std::filesystem::path& cacheFolder,
                                         std::string_view fileName, std::size_t maximumBytes);

}  // namespace quorvex::solar
