/*
 * Loads what a command asks of its surroundings when it is first needed. settings() and
 * countryFile() keep their result, and the references they return last as long as the RunContext;
 * today() and now() build a new clock at each call.
 */
#include "cli/run_context.h"

#include "cli/settings_checks.h"
#include "settings/settings_file.h"

namespace quorvex::cli {

const settings::Settings& RunContext::settings() const {
  // If loading throws, settings_ stays empty and the next call tries again.
  if (!settings_) settings_ = settings::loadSettings(environment_, settingsChecks());
  return *settings_;
}

namespace {

solar::SolarSettings solarSettingsFrom(const settings::Settings& values,
                                       const settings::Environment& environment) {
  // Copied into strings because the call below takes C pointers, with null for a variable that is
  // not set.
  const std::string xdg(environment.get("XDG_CACHE_HOME").value_or(""));
  const std::string home(environment.get("HOME").value_or(""));
  return solar::solarSettingsOf(values.solarUrl(), values.solarCaFile().value_or(""),
                                environment.get("XDG_CACHE_HOME") ? xdg.c_str() : nullptr,
                                environment.get("HOME") ? home.c_str() : nullptr);
}

}  // namespace

solar::SolarSettings RunContext::solarSettings() const { return solarSettingsFrom(settings(), environment_); }

solar::SolarSettings RunContext::solarSettingsToDownload() const {
  // Loaded apart from settings_, so the stricter address check leaves the kept settings as they
  // are.
  return solarSettingsFrom(settings::loadSettings(environment_, settingsChecks(SolarUrlCheck::parsed)),
                         environment_);
}

const dxcc::CountryFileOnFirstUse& RunContext::countryFile() const {
  if (!countryFile_) {
    const auto& chosen = settings().countryFile();
    countryFile_.emplace(chosen ? std::filesystem::path(*chosen) : std::filesystem::path(dxcc::installedCountryFile));
  }
  return *countryFile_;
}

CalendarDate RunContext::today() const {
  return settings::Clock::fromEnvironment(environment_).todayUtc();
}

std::chrono::sys_seconds RunContext::now() const { return settings::Clock::fromEnvironment(environment_).now(); }

}  // namespace quorvex::cli
