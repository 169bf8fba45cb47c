/*
 * Holds the table of settings, and judges and shapes their values. problemWith takes a setting's
 * entry from the table, runs the tests common to all values, then those of its key, and words most
 * refusals with the entry's accepted text. Checks from higher layers come in as callbacks, and one
 * that is not supplied is skipped. normalised and expandHome only change a value's form and refuse
 * nothing.
 */
#include "settings/setting_keys.h"

#include <algorithm>
#include <cctype>

#include "console/cp437.h"
#include "settings/environment.h"
#include "settings/shown_text.h"

namespace quorvex::settings {

namespace {

// The entries must stand in the order of the Key enumerators, because infoOf uses the enumerator's
// number as the index: paper, the fourth enumerator, is entry 3. A new key needs its row at the
// matching place and a higher keyCount.
constexpr std::array<KeyInfo, keyCount> keys = {{
    {Key::callsign, "callsign", "", std::nullopt, false, "a callsign, such as W1AW"},
    {Key::station, "station", "", std::nullopt, false,
     "a position with hemisphere letters (42.36N,71.06W) or a Maidenhead locator (FN42)"},
    {Key::printer, "printer", variable::printer, std::nullopt, true,
     "a device or file, a file ending in .pdf, or |COMMAND"},
    {Key::paper, "paper", variable::paper, "a4", false, "a4, letter"},
    {Key::format, "format", "", "report", false, "report, csv, json, bands"},
    {Key::solarUrl, "solar.url", variable::solarUrl, defaultSolarUrl, false,
     "an address http://HOST[/PATH] or https://HOST[/PATH]"},
    {Key::solarCaFile, "solar.ca_file", variable::solarCaFile, std::nullopt, true,
     "the path of a file of CA certificates (PEM)"},
    {Key::solarGiroUrl, "solar.giro_url", variable::solarGiroUrl, defaultGiroUrl, false,
     "an address http://HOST[/PATH] or https://HOST[/PATH]"},
    // No variable of its own: TZ is the machine's zone, which tz overrides.
    {Key::timeZone, "tz", "", std::nullopt, false,
     "a zone of the tz database, Area/City, such as America/New_York or Europe/London"},
    {Key::activity, "activity", "", "month", false, "month, today, now"},
    // Not set: the copy Debian's hamradio-files installs.
    {Key::countryFile, "country_file", variable::countryFile, std::nullopt, true,
     "the path of an amateur radio country file (cty.dat)"},
}};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // tolower is defined only for unsigned char values and EOF, and a byte of a UTF-8 character can
  // be negative as a plain char, hence the conversion.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool isUtf8(std::string_view text) {
  const std::vector<std::optional<char32_t>> characters = decodeUtf8(text);
  return std::all_of(characters.begin(), characters.end(),
                     [](const std::optional<char32_t>& c) { return c.has_value(); });
}

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of multi-byte UTF-8 characters are 0x80 or more, so they do not match. Compared as
    // signed chars they would be negative and count as below 0x20.
    return byte < 0x20 || byte == 0x7f;
  });
}

// http or https (in either case), "://", and a host: what the download
// accepts. The address's finer syntax is the download's to judge.
bool isWebAddress(std::string_view value) {
  const std::string lower = lowerCase(value);
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (lower.rfind(scheme, 0) != 0) continue;
    const std::string_view rest = value.substr(scheme.size());
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.find(' ') == std::string_view::npos;
  }
  return false;
}

std::string refusal(std::string_view value, std::string_view what, const KeyInfo& info) {
  return quoted(value) + " " + std::string(what) + "; accepted: " + std::string(info.accepted);
}

}  // namespace

const std::array<KeyInfo, keyCount>& allKeys() { return keys; }

const KeyInfo& infoOf(Key key) { return keys[static_cast<std::size_t>(key)]; }

std::optional<Key> findKey(std::string_view name) {
  for (const KeyInfo& info : keys) {
    // The comparison is exact, case included: "Paper" finds nothing.
    if (info.name == name) return info.key;
  }
  return std::nullopt;
}

std::vector<std::string_view> fixedValues(Key key) {
  switch (key) {
    case Key::paper: return {"a4", "letter"};
    case Key::format: return {"report", "csv", "json", "bands"};
    default: return {};
  }
}

std::string keyNames() {
  std::string names;
  for (const KeyInfo& info : keys) names += (names.empty() ? "" : ", ") + std::string(info.name);
  return names;
}

std::optional<std::string> problemWith(Key key, std::string_view value, const Checks& checks) {
  const KeyInfo& info = infoOf(key);
  // Tested before the callbacks, so none of them is ever handed an empty value.
  if (value.empty()) {
    return "an empty value; accepted: " + std::string(info.accepted) +
           " (to use the default, leave the setting out)";
  }
  // A file holds UTF-8 only; checked first, so that the bytes are named.
  if (!isUtf8(value)) return refusal(value, "holds bytes that are not UTF-8", info);
  // Tabs and line ends count too, so the tests below see a value of a single line.
  if (hasControlCharacter(value)) return refusal(value, "holds a control character", info);
  switch (key) {
    case Key::callsign:
      if (checks.callsign) return checks.callsign(value);
      return std::nullopt;
    case Key::station:
      if (checks.station) return checks.station(value);
      return std::nullopt;
    case Key::paper: {
      const std::vector<std::string_view> sizes = fixedValues(key);
      // Compared in lower case, so "A4" passes; normalised then turns it into the "a4" the program
      // uses.
      if (std::find(sizes.begin(), sizes.end(), lowerCase(value)) != sizes.end()) return std::nullopt;
      return refusal(value, "is not a paper size", info);
    }
    case Key::format: {
      const std::vector<std::string_view> formats = fixedValues(key);
      // Unlike a paper size, a format must match in case: "CSV" is refused, and normalised leaves
      // formats as they are.
      if (std::find(formats.begin(), formats.end(), value) != formats.end()) return std::nullopt;
      return refusal(value, "is not an output format", info);
    }
    // Both are base addresses of downloads: one rule for both.
    case Key::solarUrl:
    case Key::solarGiroUrl: {
      if (!isWebAddress(value)) return refusal(value, "is not an http or https address", info);
      // The files' addresses are made by adding to the path: a query or a
      // fragment would end up before it.
      const std::size_t part = value.find_first_of("?#");
      if (part != std::string_view::npos) {
        return refusal(value, value[part] == '?' ? "has a query (?...)" : "has a fragment (#...)", info);
      }
      if (checks.solarUrl) {
        // The callback returns its reason alone, so the value and the accepted forms are put
        // around it here.
        if (const auto why = checks.solarUrl(value)) {
          return refusal(value, "is not an address the download reads (" + *why + ")", info);
        }
      }
      return std::nullopt;
    }
    case Key::timeZone:
      if (checks.timeZone) {
        if (const auto why = checks.timeZone(value)) return refusal(value, *why, info);
      }
      return std::nullopt;
    case Key::activity:
      if (value == "month" || value == "today" || value == "now") return std::nullopt;
      return refusal(value, "is not a solar activity's source", info);
    // A path or command is not looked up here: a text that passed the common tests is accepted
    // even when nothing exists under that name.
    case Key::printer:
    case Key::solarCaFile:
    case Key::countryFile:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string normalised(Key key, std::string_view value) {
  return key == Key::paper ? lowerCase(value) : std::string(value);
}

std::string expandHome(std::string_view value, const std::string& home) {
  // Only "~/" at the very start counts: "~" alone and "~name/x" stay as typed, as does every value
  // when no home folder is known.
  if (value.rfind("~/", 0) != 0 || home.empty()) return std::string(value);
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The "/" after the "~" is kept as the separator, which is why the folder loses its trailing
  // ones: "/home/a/" and "~/x" give "/home/a/x". A home of "/" becomes empty, so that the result
  // is "/x" and not "//x".
  return (folder == "/" ? "" : folder) + std::string(value.substr(1));
}

}  // namespace quorvex::settings
