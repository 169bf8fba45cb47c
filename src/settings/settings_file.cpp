/*
 * Finds, reads and changes the TOML settings file on disk, while the edits of its text are done
 * elsewhere and passed in as functions. Loading goes from settingsFilePath() through
 * readSettingsFile() to resolveSettings(). Setting and unsetting both end in change(), which takes
 * the lock, reads, edits, checks, writes, and then reports a fault still left in the file. Links
 * are followed before the lock is taken, so that a link and its target lead to the same file.
 * FileError and TextProblem leave here as SettingsError.
 */
#include "settings/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

#include "files/file_lock.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "settings/shown_text.h"
#include "settings/text_edit.h"

namespace quorvex::settings {

namespace {

constexpr mode_t newFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t newFolderMode = S_IRWXU;

// `what` leads to the limit, as in "the change would make it N bytes, ".
std::string sizeRefusal(const std::string& shown, const std::string& what) {
  return shown + ": " + what + "larger than 1 MiB; accepted: a settings file of up to 1 MiB";
}

// The file's bytes; nullopt when there is no file. The path is one that
// followLinks() gave.
std::optional<std::string> readText(const std::string& file, const std::string& shown) {
  try {
    return files::readRegularFile(file, shown, maximumSettingsFileBytes,
                                  "larger than 1 MiB; accepted: a settings file of up to 1 MiB");
  } catch (const files::FileError& error) {
    throw SettingsError{error.message};
  }
}

std::string linksFollowed(const std::string& path) {
  try {
    return files::followLinks(path);
  } catch (const files::FileError& error) {
    throw SettingsError{error.message};
  }
}

// Parses the text for its faults alone and drops the values, turning the exception into a returned
// value: after a change, another key's fault is news for the caller and not a failure.
RemainingFault faultOf(const std::string& path, std::string_view text, const Checks& checks) {
  try {
    parseSettingsText(text, checks);
    return std::nullopt;
  } catch (const TextProblem& problem) {
    return inFile(path, problem);
  }
}

// What keeps `changed` from replacing the file, before it is written.
void refuseToWrite(const std::string& path, const std::string& file, const std::string& changed) {
  if (changed.size() > maximumSettingsFileBytes) {
    throw SettingsError{sizeRefusal(path, "the change would make it " +
                                              std::to_string(changed.size()) + " bytes, ")};
  }
  // A file the user has made read-only is theirs to change, as an editor
  // warns: no write permission at all (which binds even the superuser
  // here), or none for this user.
  struct stat info{};
  // A stat() that fails leaves no mode to judge, so the decision falls to the write itself.
  if (::stat(file.c_str(), &info) != 0) return;  // a new file
  const mode_t mode = info.st_mode & 07777;
  // The first test looks at the mode bits, since the superuser passes an access check even on mode
  // 0444. The second asks for the effective user and counts EACCES alone; another error is left
  // for the write to report.
  if ((mode & 0222) == 0 ||
      (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    throw SettingsError{path + ": not writable (mode " + octal +
                        "), so left as it is; make it writable to change it"};
  }
}

void refuseNoFile(const std::string& path) {
  if (path == noSettingsFile) {
    throw SettingsError{"QUORVEX_CONFIG is " + std::string(noSettingsFile) +
                        ": there is no settings file to change"};
  }
}

// Under the lock: the text read, changed by `edit` and, when it changed,
// written back whole.
RemainingFault change(const std::string& path, const std::string& file, const Checks& checks,
                      const files::LockWait& wait,
                      const std::function<std::string(const std::string&)>& edit) {
  try {
    const files::FileLock lock(file, wait);
    // Read after the lock is held, so that a change made while waiting is kept and not
    // overwritten. No file reads as empty text, which the edit then fills.
    const std::string text = readText(file, path).value_or("");
    std::string changed;
    try {
      changed = edit(text);
    } catch (const TextProblem& problem) {
      throw inFile(path, problem);
    }
    // An edit that gives the same text writes nothing, so setting a value the file already holds
    // in that form works even on a read-only file.
    if (changed != text) {
      refuseToWrite(path, file, changed);
      files::replaceFile(path, changed, newFileMode);
    }
    // Checked even when nothing was written, so the caller hears of another key's fault either
    // way.
    return faultOf(path, changed, checks);
  } catch (const files::FileError& error) {
    if (error.error == ETIMEDOUT) throw SettingsError{error.message + "; nothing was changed"};
    throw SettingsError{error.message};
  }
}

}  // namespace

files::LockWait lockWait(std::function<void(const std::string& lock)> notice) {
  return {lockNoticeAfter, std::move(notice), lockWaitLimit};
}

std::string settingsFilePath(const Environment& environment) {
  if (const auto given = environment.nonEmpty(variable::config)) return std::string(*given);
  const auto configHome = environment.nonEmpty(variable::configHome);
  const std::string base = configHome && configHome->front() == '/'
                               ? std::string(*configHome)
                               : homeFolder(environment) + "/.config";
  return base + "/quorvex/config.toml";
}

FileSettings readSettingsFile(const std::string& path, const Checks& checks) {
  if (path == noSettingsFile) return {};
  const std::optional<std::string> text = readText(linksFollowed(path), path);
  // The empty path in the result tells that no file was read.
  if (!text) return {};
  try {
    return {path, parseSettingsText(*text, checks)};
  } catch (const TextProblem& problem) {
    throw inFile(path, problem);
  }
}

Settings loadSettings(const Environment& environment, const Checks& checks,
                      const CommandLineValues& commandLine) {
  const FileSettings file = readSettingsFile(settingsFilePath(environment), checks);
  return resolveSettings(file, environment, checks, commandLine);
}

RemainingFault setInFile(const std::string& path, Key key, std::string_view value,
                         const Checks& checks, const files::LockWait& wait) {
  refuseNoFile(path);
  const std::string name(infoOf(key).name);
  // The value is checked before the folders are made, so a refused value leaves nothing behind on
  // disk.
  if (const auto problem = problemWith(key, value, checks)) throw SettingsError{name + ": " + *problem};
  const std::string written = normalised(key, value);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name such as "config.toml" has no parent path, and so no folder to make. Otherwise
  // the folder has to exist before change() runs, because the lock lies beside the file.
  if (!folder.empty()) {
    try {
      files::makeFolders(folder.string(), newFolderMode);
    } catch (const files::FileError& error) {
      throw SettingsError{error.message};
    }
  }
  const std::string file = linksFollowed(path);
  return change(path, file, checks, wait,
                [&](const std::string& text) { return withValue(text, name, written); });
}

RemainingFault unsetInFile(const std::string& path, std::string_view key, const Checks& checks,
                           const files::LockWait& wait) {
  refuseNoFile(path);
  const bool known = findKey(key).has_value();
  const auto unknown = [&] {
    return SettingsError{shownKey(key) + ": not a setting, nor a key in " + path +
                         "; settings: " + keyNames()};
  };
  const std::string file = linksFollowed(path);
  struct stat info{};
  // Answers for an absent file before change() takes a lock. Only ENOENT counts as absent; another
  // stat() error goes on to change(), whose own reading reports it.
  if (::stat(file.c_str(), &info) != 0 && errno == ENOENT) {
    if (!known) throw unknown();
    return std::nullopt;  // nothing to remove, and no file to make
  }
  return change(path, file, checks, wait, [&](const std::string& text) {
    // Asked under the lock, on the text that would be edited. Returning the text as it came makes
    // change() skip the write, and an unknown key's error passes through change() as it is, before
    // anything is written.
    if (!holdsKey(text, key)) {
      if (!known) throw unknown();
      return text;
    }
    return withoutKey(text, key);
  });
}

}  // namespace quorvex::settings
