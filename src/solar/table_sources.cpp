/*
 * Works out the cache folder from the environment values it is handed, asking the user database
 * only when both fail, and bundles it with the address and CA file, an empty address becoming the
 * default one.
 */
#include "solar/table_sources.h"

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
    // A user without an entry also returns 0, with found left null. The name points into buffer,
    // so it is copied before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
      homeFolder = found->pw_dir;
    }
  }
  if (homeFolder.empty()) return "";
  return homeFolder + "/.cache/quorvex";
}

SolarSettings solarSettingsOf(std::string url, std::string caFile, const char* xdgCacheHome,
                              const char* home) {
  SolarSettings settings;
  settings.url = url.empty() ? std::string(defaultSolarUrl) : std::move(url);
  settings.caFile = std::move(caFile);
  settings.cacheDir = cacheFolder(xdgCacheHome, home);
  return settings;
}

}  // namespace quorvex::solar
