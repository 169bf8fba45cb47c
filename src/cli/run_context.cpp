#include "cli/run_context.h"

#include "cli/settings_checks.h"
#include "settings/settings_file.h"

namespace quorvex::cli {

const settings::Settings& RunContext::settings() const {
  if (!settings_) settings_ = settings::loadSettings(environment_, settingsChecks());
  return *settings_;
}

solar::SolarSettings RunContext::solarSettings() const {
  const settings::Settings& values = settings();
  const std::string xdg(environment_.get("XDG_CACHE_HOME").value_or(""));
  const std::string home(environment_.get("HOME").value_or(""));
  return solar::solarSettingsOf(values.solarUrl(), values.solarCaFile().value_or(""),
                                environment_.get("XDG_CACHE_HOME") ? xdg.c_str() : nullptr,
                                environment_.get("HOME") ? home.c_str() : nullptr);
}

CalendarDate RunContext::today() const {
  return settings::Clock::fromEnvironment(environment_).todayUtc();
}

}  // namespace quorvex::cli
