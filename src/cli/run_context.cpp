#include "cli/run_context.h"

#include "cli/settings_checks.h"
#include "settings/settings_file.h"

namespace quorvex::cli {

const settings::Settings& RunContext::settings() const {
  if (!settings_) settings_ = settings::loadSettings(environment_, settingsChecks());
  return *settings_;
}

settings::CivilDate RunContext::today() const {
  return settings::Clock::fromEnvironment(environment_).todayUtc();
}

}  // namespace quorvex::cli
