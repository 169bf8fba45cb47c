/*
 * Gathers the settings from environment variables, with a built-in address when none is given and
 * a cache folder sought through XDG_CACHE_HOME, then HOME, then the user's password entry. The
 * folder is only named here, not created or checked.
 */
#include "solar/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quorvex::solar {

std::string cacheFolder(const char* xdgCacheHome, const char* home) {
  // A relative XDG_CACHE_HOME is to be ignored, as the base directories say.
  if (xdgCacheHome && xdgCacheHome[0] == '/') return std::string(xdgCacheHome) + "/quorvex";
  std::string homeFolder = home && home[0] ? home : "";
  if (homeFolder.empty()) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 can still mean no entry, with found left null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
      homeFolder = found->pw_dir;
    }
  }
  // Without this the result would be "/.cache/quorvex", at the root.
  if (homeFolder.empty()) return "";
  return homeFolder + "/.cache/quorvex";
}

SolarSettings solarSettingsFromEnvironment() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  SolarSettings settings;
  settings.url = variable("QUORVEX_SOLAR_URL");
  if (settings.url.empty()) settings.url = defaultSolarUrl;
  settings.caFile = variable("QUORVEX_SOLAR_CA_FILE");
  settings.cacheDir = cacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
  return settings;
}

}  // namespace quorvex::solar
