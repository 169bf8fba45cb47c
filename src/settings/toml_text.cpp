#include "settings/toml_text.h"

#include <sstream>
#include <toml++/toml.h>

namespace quorvex::settings {

std::string tomlString(std::string_view text) {
  std::ostringstream out;
  // Without the literal and multi-line forms toml++ would otherwise choose.
  out << toml::toml_formatter(toml::value<std::string>(std::string(text)),
                              toml::format_flags::allow_unicode_strings);
  return out.str();
}

}  // namespace quorvex::settings
