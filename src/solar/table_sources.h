// Where the solar table comes from and where it is kept.
#pragma once

#include <string>
#include <string_view>

namespace quorvex::solar {

inline constexpr std::string_view defaultSolarUrl = "https://services.swpc.noaa.gov";

struct SolarSettings {
  std::string url;        // the base address of both files
  std::string caFile;     // certificates to trust for https; empty: the system's
  std::string cacheDir;   // the folder the table is kept in; empty: none known
};

// $XDG_CACHE_HOME/quorvex when that is an absolute path, else
// $HOME/.cache/quorvex (the home folder from the user database when HOME
// is not set); empty when neither is known.
std::string cacheFolder(const char* xdgCacheHome, const char* home);

// The settings' base address and CA file (the settings file, or
// QUORVEX_SOLAR_URL and QUORVEX_SOLAR_CA_FILE before it), and the cache
// folder of XDG_CACHE_HOME and HOME.
SolarSettings solarSettingsOf(std::string url, std::string caFile, const char* xdgCacheHome,
                              const char* home);

}  // namespace quorvex::solar
