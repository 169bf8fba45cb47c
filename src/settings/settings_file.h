// The settings file: where it is, its reading, and its changes by
// `config set` and `config unset`.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_lock.h"
#include "settings/environment.h"
#include "settings/error.h"
#include "settings/settings.h"

namespace quorvex::settings {

// QUORVEX_CONFIG set to this: no settings file at all (scripts, tests).
inline constexpr std::string_view noSettingsFile = "/dev/null";
// A settings file larger than this is refused rather than read, and a
// change that would make it larger is refused.
inline constexpr std::size_t maximumSettingsFileBytes = 1 << 20;

// A change waits for another's lock (files/file_lock.h), saying so once
// the wait is noticeable, and for a bounded time: a change holds the lock
// for a few milliseconds, so a lock held longer is someone else's, such
// as a script's `flock`, or a change that hangs.
inline constexpr std::chrono::seconds lockNoticeAfter{1};
inline constexpr std::chrono::seconds lockWaitLimit{10};
// That wait, with `notice` given the lock file's path.
files::LockWait lockWait(std::function<void(const std::string& lock)> notice = {});

// QUORVEX_CONFIG when it is set and not empty; else
// $XDG_CONFIG_HOME/quorvex/config.toml when XDG_CONFIG_HOME is an absolute
// path (a relative one is ignored, as the XDG base directories ask); else
// ~/.config/quorvex/config.toml.
std::string settingsFilePath(const Environment& environment);

// The settings in the file at `path`: none from noSettingsFile or from a
// file that does not exist. Throws SettingsError for a file that cannot be
// read, a dangling symbolic link, one larger than the limit, and every
// fault parseSettingsText() finds, naming the file and the line.
FileSettings readSettingsFile(const std::string& path, const Checks& checks);

// The settings file of the environment, the environment and the command
// line's values together (resolveSettings()). Throws SettingsError.
Settings loadSettings(const Environment& environment, const Checks& checks,
                      const CommandLineValues& commandLine = {});

// A change of the file: a fault of the file that remains after it (another
// key's), for the caller to tell; nullopt when the file is sound.
using RemainingFault = std::optional<SettingsError>;

// Sets the key in the file (withValue()), the value checked by
// problemWith() first and written in its normal form. Under a lock beside
// the file (files/file_lock.h) the file is read, changed and replaced whole
// (files/file_replace.h): a symbolic link followed, the mode kept; a new
// file gets mode 0600, for it holds where the user lives, and new folders
// mode 0700. The file must be TOML; faults of other keys do not stop the
// change. Refused: a file the user may not write (made read-only, as an
// editor warns of), and a change that would make the file larger than the
// reader takes. The lock is waited for as `wait` says. Throws
// SettingsError, and changes nothing then.
RemainingFault setInFile(const std::string& path, Key key, std::string_view value,
                         const Checks& checks, const files::LockWait& wait = lockWait());

// Removes the key from the file (withoutKey()): a setting, or any key the
// file holds, so that a key the program does not know can be removed
// too. Nothing changes, and no file is made, when the file does not hold
// a setting's key. Throws SettingsError for a key that is no setting and
// not in the file, and as setInFile() does.
RemainingFault unsetInFile(const std::string& path, std::string_view key, const Checks& checks,
                           const files::LockWait& wait = lockWait());

}  // namespace quorvex::settings
