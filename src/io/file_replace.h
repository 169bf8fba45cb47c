// Replacing a file whole, so that what is on disk is always the old file or
// the new one: the bytes go to a temporary file beside it, reach the disk,
// and are renamed over it. A symbolic link is followed to the file it
// names, which is replaced (the link stays a link); the file keeps its mode.
// The catchable signals that end the program wait while a temporary file
// exists, so none is left behind by them; one left by a process that was
// killed outright is removed by the next replacement of the same file.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace quorvex::files {

// The file a replacement of `path` writes: `path`, or the end of its chain
// of symbolic links (a relative link read from the link's folder). Empty,
// with `why`, for a dangling link or a loop.
std::string replacementTarget(const std::string& path, std::string& why);

// "<target>.<pid>.tmp": the temporary file beside the target.
std::string temporaryFor(const std::string& target, pid_t pid);

// Removes the temporary files beside `target` of processes that no longer
// run.
void removeStaleTemporaries(const std::string& target);

// Whether a file can be made beside `target` (made and removed at once);
// 0 or the errno.
int checkWritableBeside(const std::string& target);

// Replaces the file `path` names with `bytes`; a new file gets `newMode`
// less the umask. 0, or the errno of the step that failed, with `why`
// naming the step; the old file is then intact and no temporary stays.
int replaceFile(const std::string& path, std::string_view bytes, mode_t newMode, std::string& why);

}  // namespace quorvex::files
