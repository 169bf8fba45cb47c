// Reading a file the user may have put anything in place of: only a
// regular file is read, it is opened without blocking (so a FIFO or a
// device never holds the run in open()), and no more than a limit is read
// (so neither a link to /dev/zero nor a huge file can take the memory).
// The settings file and the kept solar table are read with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex::files {

// The whole content of the file at `path` (symbolic links followed by the
// system), or nullopt when nothing is there. Throws FileError with the
// path named as `shown`: "<shown>: not a regular file" (error 0),
// "<shown>: <tooLarge>" for a file of more than `maximumBytes` (error
// EFBIG), "<shown>: <the system's reason>" otherwise.
std::optional<std::string> readRegularFile(const std::string& path, const std::string& shown,
                                           std::size_t maximumBytes, std::string_view tooLarge);

}  // namespace quorvex::files
