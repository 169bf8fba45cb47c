// The process's environment as a value, taken once at start-up: every
// variable the program uses is looked up in it rather than with getenv, so
// that a function is handed the environment it is meant to see, and a test
// hands it one of its own.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvex::settings {

// The variables the program reads.
namespace variable {
inline constexpr std::string_view config = "QUORVEX_CONFIG";  // the settings file; /dev/null: none
inline constexpr std::string_view printer = "QUORVEX_PRINTER";
inline constexpr std::string_view paper = "QUORVEX_PAPER";
inline constexpr std::string_view solarUrl = "QUORVEX_SOLAR_URL";
inline constexpr std::string_view solarCaFile = "QUORVEX_SOLAR_CA_FILE";
inline constexpr std::string_view solarGiroUrl = "QUORVEX_SOLAR_GIRO_URL";
inline constexpr std::string_view countryFile = "QUORVEX_COUNTRY_FILE";  // the country file (cty.dat)
inline constexpr std::string_view today = "QUORVEX_TODAY";          // the clock's date, for tests
inline constexpr std::string_view plain = "QUORVEX_PLAIN";          // line by line, not full screen
inline constexpr std::string_view scrollback = "QUORVEX_SCROLLBACK";  // 0: no transcript after a run
inline constexpr std::string_view configHome = "XDG_CONFIG_HOME";
inline constexpr std::string_view cacheHome = "XDG_CACHE_HOME";
inline constexpr std::string_view home = "HOME";
inline constexpr std::string_view path = "PATH";          // where the spooler is looked for
inline constexpr std::string_view terminal = "TERM";
inline constexpr std::string_view colourTerminal = "COLORTERM";  // "truecolor": more than 8 colours
inline constexpr std::string_view noColour = "NO_COLOR";  // set and not empty: plain text outputs
inline constexpr std::string_view timeZone = "TZ";        // the machine's zone for local times
inline constexpr std::string_view escapeDelay = "ESCDELAY";  // the terminal library's key wait
}  // namespace variable

class Environment {
 public:
  using Variables = std::map<std::string, std::string, std::less<>>;

  Environment() = default;
  explicit Environment(Variables variables) : variables_(std::move(variables)) {}
  Environment(std::initializer_list<Variables::value_type> variables) : variables_(variables) {}

  // From an array of "NAME=value" entries ended by a null pointer, such as
  // `environ`; of a name given twice the first counts, as for getenv.
  static Environment fromEntries(const char* const* entries);

  // The value, or nullopt when the variable is not set.
  std::optional<std::string_view> get(std::string_view name) const;
  // The value when it is set and not empty: "NAME=" counts as not set.
  std::optional<std::string_view> nonEmpty(std::string_view name) const;

 private:
  Variables variables_;
};

// The user's home folder: HOME, or the password database's entry for the
// user when HOME is not set or empty; "" when neither knows one.
std::string homeFolder(const Environment& environment);

}  // namespace quorvex::settings
