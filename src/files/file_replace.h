// Replacing a file whole, so that a reader finds the old bytes or the new
// ones and never a part: the new bytes go to a temporary file beside the
// file, are flushed to the disk and renamed over it.
//
// The rule, shared by everything the program writes that a user may keep
// (the settings file, the printed PDF copy):
//  - a symbolic link is followed to the file it names, through a chain of
//    links; the links stay links, and a dangling one is refused with what
//    it points to;
//  - an existing file keeps its mode exactly (and its owner and group where
//    the program may set them); a new one gets the caller's mode, less the
//    umask;
//  - only a regular file is replaced (a device or FIFO is the caller's
//    business);
//  - on every failure the temporary is removed and the old file is intact.
// The temporary is named "FILE.PID.tmp" beside the file the links lead to,
// so a leftover can be told by the process that made it. The signals that
// end the program wait while a temporary exists, so that none is left by
// them; one left by a process killed outright is removed by
// removeStaleTemporaries.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quorvex::files {

// A failure: the path and the reason, without the program's name
// ("copies/out.pdf: No such file or directory"), and the system's error
// number when it was the system's (0 otherwise).
struct FileError {
  std::string message;
  int error = 0;
};

// The file `path` names once every symbolic link is followed: the path
// itself when it is no link, also when nothing is there yet. Throws
// FileError for a dangling link, a loop of links, or a path the system
// cannot look at (a component that is a regular file, for one).
std::string followLinks(const std::string& path);

// The temporary name for replacing `file` in the process `pid`.
std::string temporaryName(const std::string& file, pid_t pid);

// Writes `bytes` as the whole content of the file `path` names, by the rule
// above; `newFileMode` is the mode of a file that does not exist yet.
// Throws FileError, the path named as the caller gave it.
void replaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode);

// Removes the temporaries beside `file` (as followLinks gives it) left by
// processes that no longer run.
void removeStaleTemporaries(const std::string& file);

// Whether a file can be made beside `file`: one is made and removed at once.
// Throws FileError, the path named as the caller gave it.
void checkWritableBeside(const std::string& path, const std::string& file);

// Makes the folder and every missing folder above it, each with `mode`
// (less the umask); existing ones are left as they are. Throws FileError.
void makeFolders(const std::string& folder, mode_t mode);

}  // namespace quorvex::files
