// What a command's run may ask of the program around it: the environment
// taken once at start, the settings (read on the first ask, so that --help,
// --version and `config` work with a faulty settings file) and today's date.
#pragma once

#include <optional>

#include "case/case_defaults.h"
#include "case/case_words.h"
#include "dxcc/country_file_io.h"
#include "settings/clock.h"
#include "settings/environment.h"
#include "settings/settings.h"
#include "solar/table_sources.h"

namespace quorvex::cli {

class RunContext {
 public:
  explicit RunContext(const settings::Environment& environment) : environment_(environment) {}

  const settings::Environment& environment() const { return environment_; }
  // The settings of the file and the environment. Throws SettingsError for
  // a faulty file or variable; the run then ends with its one line.
  const settings::Settings& settings() const;
  // Today's UTC date: the system's, or QUORVEX_TODAY's. Throws SettingsError.
  CalendarDate today() const;
  // The instant now, to the second: the system's, or QUORVEX_TODAY's minute.
  std::chrono::sys_seconds now() const;
  // Where the solar table comes from and is kept. Throws SettingsError.
  solar::SolarSettings solarSettings() const;
  // today() and solarSettings(), for the defaults of a case.
  CaseDefaultSources caseDefaultSources() const {
    return {[this] { return today(); }, [this] { return solarSettings(); }, [this] { return now(); },
            [this] { return settings().activity(); }};
  }
  // The same for a download: the settings read again with solar.url read
  // by the download's own address parser (which loads the download
  // module), so that a faulty address is told as any faulty setting is.
  solar::SolarSettings solarSettingsToDownload() const;
  // The country file: country_file (or QUORVEX_COUNTRY_FILE), else the
  // installed one; read on the first word that needs it. Throws
  // SettingsError.
  const dxcc::CountryFileOnFirstUse& countryFile() const;
  // The same as the case words ask for it; the settings are read then.
  CountryFileSource countryFileSource() const {
    return [this]() -> const std::variant<dxcc::CountryFile, std::string>& { return countryFile().get(); };
  }

 private:
  const settings::Environment& environment_;
  mutable std::optional<settings::Settings> settings_;
  mutable std::optional<dxcc::CountryFileOnFirstUse> countryFile_;
};

}  // namespace quorvex::cli
