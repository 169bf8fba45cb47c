// Replacing a file whole, so that a reader finds the old bytes or the new
// ones and never a part: the new bytes go to a temporary file beside the
// file, are flushed to the disk and renamed over it.
//
// The rule, shared by everything the program writes that a user may keep
// (the settings file, the solar table, the printed PDF copy, the map's
// files):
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
// so a leftover can be told by the process that made it; those of processes
// that no longer run (killed outright, by SIGKILL or a crash) are removed
// before each replacement of the same file. No signal leaves one: while
// replaceFile writes, the signals that end the program wait; while a
// FileReplacement is open, those whose default action ends it remove the
// temporary first (a program's own handler is left to serve its signal).
#pragma once

#include <memory>
#include <ostream>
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
  std::string reason = {};  // the message without the path: "No such file or directory"
};

// The file `path` names once every symbolic link is followed: the path
// itself when it is no link, also when nothing is there yet. Throws
// FileError for a dangling link, a loop of links, or a path the system
// cannot look at (a component that is a regular file, for one).
std::string followLinks(const std::string& path);

// The temporary name for replacing `file` in the process `pid`.
std::string temporaryName(const std::string& file, pid_t pid);

// Whether `path` names a regular file or nothing yet, once its links are
// followed: what this rule replaces (a device or FIFO is written where it
// is, if at all). Throws FileError as followLinks does.
bool replaceable(const std::string& path);

// Writes `bytes` as the whole content of the file `path` names, by the rule
// above; `newFileMode` is the mode of a file that does not exist yet. The
// signals that end the program wait until the file is replaced or left.
// Throws FileError, the path named as the caller gave it.
void replaceFile(const std::string& path, std::string_view bytes, mode_t newFileMode);

// A file replaced by an output written as it is made, however long: the
// bytes go through stream() into the temporary, and commit() puts it in
// the file's place once the output is complete. Until then the file is as
// it was; destroyed without commit() (a failure, an exception, a signal),
// the temporary goes with it. While one is open a write past the file size
// limit fails (EFBIG) rather than ending the program.
class FileReplacement {
 public:
  // Makes the temporary, the file's stale ones removed first. Throws
  // FileError, the path named as the caller gave it.
  FileReplacement(const std::string& path, mode_t newFileMode);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Buffered; a failed write leaves it failed, its errno in writeError().
  std::ostream& stream();
  int writeError() const;
  // For a library that writes a file by its name: the temporary's path,
  // written instead of stream().
  const std::string& temporaryPath() const;
  // The stream flushed, the temporary on the disk with the old file's mode
  // and owner, renamed over the file. Throws FileError, an earlier failed
  // write's included; the temporary is then removed.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Removes the temporaries beside `file` (as followLinks gives it) left by
// processes that no longer run: regular files named as temporaryName names
// them for a process number that is not this one's and runs no more.
void removeStaleTemporaries(const std::string& file);

// Whether a file can be made beside `file`: one is made and removed at once.
// Throws FileError, the path named as the caller gave it.
void checkWritableBeside(const std::string& path, const std::string& file);

// Makes the folder and every missing folder above it, each with `mode`
// (less the umask); existing ones are left as they are. Throws FileError.
void makeFolders(const std::string& folder, mode_t mode);

}  // namespace quorvex::files
