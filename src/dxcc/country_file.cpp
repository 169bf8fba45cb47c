/*
 * Turns the text of a country file into a searchable CountryFile, or into its first fault with the
 * line it is on. CountryFileBuilder walks the lines: an unindented one becomes an entity in
 * readHeader, an indented one is split at its commas and each piece goes through readAlias, tied
 * to the entity added last. Both pass their values through a FieldReader, whose fail throws a
 * Fault that build catches and returns as a value. After the last line finish sorts the gathered
 * aliases into two vectors, and the lookups are binary searches that depend on that order.
 */
#include "dxcc/country_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "console/escaped_text.h"

namespace quorvex::dxcc {

namespace {

// Read in both directions, by continentCode and continentFromCode, so a code has one spelling for
// both. The match is exact: "eu" is no continent.
constexpr std::array<std::pair<Continent, std::string_view>, 7> continentCodes = {{
    {Continent::africa, "AF"},
    {Continent::antarctica, "AN"},
    {Continent::asia, "AS"},
    {Continent::europe, "EU"},
    {Continent::northAmerica, "NA"},
    {Continent::oceania, "OC"},
    {Continent::southAmerica, "SA"},
}};

// Both ends are allowed: degrees compares the magnitude with <=, so 90 and -90 pass.
constexpr Single highestLatitude = 90;
constexpr Single highestLongitude = 180;
constexpr double highestOffsetHours = 14;  // UTC-14 to UTC+14: every zone there is

// The overrides after an alias, each opened and closed by its own characters.
constexpr std::string_view overrideOpeners = "([<{~";
// Paired with the openers by position: the closer at an index ends the opener at the same index,
// so the two strings must keep the same length and order. '~' closes itself.
constexpr std::string_view overrideClosers = ")]>}~";

// The version pseudo-call, =VER and the file's date as yyyymmdd.
constexpr std::string_view versionCall = "VER";
// Cut by versionDate as four digits of year, two of month and two of day.
constexpr std::size_t versionDigits = 8;

// Takes off spaces and tabs only. The result is a view into the caller's text and must not outlive
// it.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // With nothing but blanks there is no first character to keep, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The file's text as a message quotes it: escaped, cut short.
std::string shown(std::string_view text) { return "\"" + escapedForMessage(text, 40) + "\""; }

// Capitals only, so an alias with a lower-case letter is a fault, and a lookup must bring its text
// in upper case.
bool isCallCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number written whole, as std::from_chars reads it: nothing before or after.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  // from_chars stops without an error at the first character it cannot use: "12x" gives 12 with
  // next short of end, and this comparison refuses it. A number too large for the type sets error.
  if (error != std::errc() || next != end || text.empty()) return std::nullopt;
  return value;
}

// "VER20230502" gives 2023, 5 and 2. A text of another length, or with eight digits that are no
// date, gives nothing, and addAlias then keeps it as an ordinary whole call.
std::optional<FileDate> versionDate(std::string_view call) {
  if (call.size() != versionCall.size() + versionDigits || !call.starts_with(versionCall)) return std::nullopt;
  const std::string_view digits = call.substr(versionCall.size());
  if (!std::all_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
  // Dereferenced without a check because the text is known to be all digits by now, and four of
  // them at most fit an int.
  const auto number = [&](std::size_t at, std::size_t length) { return *wholeNumber<int>(digits.substr(at, length)); };
  const FileDate date{number(0, 4), number(4, 2), number(6, 2)};
  const std::chrono::year_month_day calendarDate{std::chrono::year(date.year),
                                                 std::chrono::month(static_cast<unsigned>(date.month)),
                                                 std::chrono::day(static_cast<unsigned>(date.day))};
  // ok() knows the length of each month and the leap years, so 20230230 is no date.
  if (!calendarDate.ok()) return std::nullopt;
  return date;
}

// Thrown to leave the parsing from any depth; build catches this type and no other.
struct Fault {
  CountryFileFault fault;
};

// The checks every value of the file passes, in the header and in an
// override alike; each faults with the line's number.
class FieldReader {
 public:
  explicit FieldReader(std::size_t line) : line_(line) {}

  // Callers dereference their optional right after a check that ends here, so this must never
  // return.
  [[noreturn]] void fail(std::string what) const { throw Fault{{line_, std::move(what)}}; }

  // The CQ and ITU zones share this, told apart by `what` and `highest`. A blank field has no
  // number in it and faults like one out of range.
  int zone(std::string_view text, const char* what, int highest) const {
    const auto value = wholeNumber<int>(trimmed(text));
    if (!value || *value < 1 || *value > highest) {
      fail(std::string(what) + " " + shown(trimmed(text)) + " is not a zone 1 to " +
           std::to_string(highest));
    }
    return *value;
  }

  Continent continent(std::string_view text) const {
    const auto value = continentFromCode(trimmed(text));
    if (!value) fail("continent " + shown(trimmed(text)) + " is not AF, AN, AS, EU, NA, OC or SA");
    return *value;
  }

  // Each coordinate the single nearest to its decimal, as a typed one is.
  EarthPoint position(std::string_view latitudeText, std::string_view longitudeWestText) const {
    // Latitude is checked first, so a position with both coordinates wrong is reported for its
    // latitude.
    const Single latitude = degrees(latitudeText, "latitude", highestLatitude);
    const Single longitudeWest = degrees(longitudeWestText, "longitude", highestLongitude);
    // The file counts west as positive, so the longitude is handed over with its sign unchanged.
    return EarthPoint::fromWestLongitude(latitude, longitudeWest);
  }

  // The file's hours to add to local time for UTC, as minutes local time less UTC.
  int offsetMinutes(std::string_view text) const {
    const auto hours = wholeNumber<double>(trimmed(text));
    // Written as a negated <= so that a NaN, which from_chars reads from "nan", is refused too:
    // every comparison with it is false.
    if (!hours || !(std::fabs(*hours) <= highestOffsetHours)) {
      fail("time offset " + shown(trimmed(text)) + " is not a number of hours -14 to 14");
    }
    // A decimal of hours is seldom exact in binary (5.1 h is 306 min).
    const double minutes = *hours * 60;
    // The slack of 1e-6 forgives binary rounding but not a real fraction: 5.75 h is 345 minutes
    // and passes, 5.01 h is 300.6, which is 0.4 from the nearest minute, and faults.
    const double wholeMinutes = std::nearbyint(minutes);
    if (std::fabs(minutes - wholeMinutes) > 1e-6) {
      fail("time offset " + shown(trimmed(text)) + " is not a whole number of minutes");
    }
    // The sign turns here: Japan's -9.0 is -540 minutes as the file counts and 540 in the facts.
    return -static_cast<int>(wholeMinutes);
  }

 private:
  // Reads straight into a Single, with no wider type between, so the decimal is rounded once. The
  // range is checked by magnitude, the same on both sides of zero.
  Single degrees(std::string_view text, const char* what, Single highest) const {
    const auto value = wholeNumber<Single>(trimmed(text));
    if (!value || !(std::fabs(*value) <= highest)) {
      fail(std::string(what) + " " + shown(trimmed(text)) + " is not a number of degrees -" +
           std::to_string(static_cast<int>(highest)) + " to " + std::to_string(static_cast<int>(highest)));
    }
    return *value;
  }

  std::size_t line_;
};

// One alias with its overrides: "=3D2AG/P", "AA0(4)[7]", "K<40.1/75.2>~5~".
Alias readAlias(std::string_view text, std::size_t entity, const FieldReader& reader) {
  // Traced for "K<40.1/75.2>~5~": the text is "K", the '<' at 1 closes at 11 with "40.1/75.2"
  // inside, the '~' at 12 closes at 14 with "5" inside, and the loop ends at 15, the size.
  Alias alias;
  alias.entity = entity;
  std::size_t at = 0;
  if (text.starts_with('=')) {
    // The '=' itself is not kept in the text; this flag later decides which of the two vectors the
    // alias goes to.
    alias.wholeCall = true;
    at = 1;
  }
  std::size_t end = at;
  while (end < text.size() && isCallCharacter(text[end])) ++end;
  alias.text = std::string(text.substr(at, end - at));
  // The call may end the text or be followed by an override. Any other character is a fault, a
  // blank or a small letter included.
  if (end < text.size() && overrideOpeners.find(text[end]) == std::string_view::npos) {
    reader.fail("alias " + shown(text) + " has a character other than A-Z, 0-9 and /");
  }
  // Reached by "=" alone or by an override with nothing before it, as in "(4)".
  if (alias.text.empty()) reader.fail("an alias has no call or prefix: " + shown(text));
  at = end;
  // Each pass takes one override, starting at its opener; they may come in any order.
  while (at < text.size()) {
    const char open = text[at];
    const std::size_t kind = overrideOpeners.find(open);
    // Catches text left between or after overrides, such as the x in "K(4)x[7]".
    if (kind == std::string_view::npos) {
      reader.fail("alias " + shown(text) + ": " + shown(text.substr(at)) +
                  " is not an override (CQ), [ITU], <lat/lon>, {continent} or ~offset~");
    }
    const char close = overrideClosers[kind];
    // The search starts after the opener because '~' is its own closer and would otherwise find
    // itself.
    const std::size_t closing = text.find(close, at + 1);
    if (closing == std::string_view::npos) {
      reader.fail("alias " + shown(text) + ": an override opened by '" + open + "' is not closed");
    }
    // Without the opener and the closer. It may be empty, as in "()", and the reader then faults
    // because an empty text holds no value.
    const std::string_view inside = text.substr(at + 1, closing - at - 1);
    Overrides& o = alias.overrides;
    // Called before a value is stored, so a repeat is a fault even when both values agree.
    const auto once = [&](bool already) {
      if (already) reader.fail("alias " + shown(text) + " overrides a value twice");
    };
    // Needs no default, since only the characters of overrideOpeners get this far. An opener added
    // there needs a case here, or its override would be passed over without a word.
    switch (open) {
      case '(':
        once(o.cqZone.has_value());
        o.cqZone = reader.zone(inside, "CQ zone", highestCqZone);
        break;
      case '[':
        once(o.ituZone.has_value());
        o.ituZone = reader.zone(inside, "ITU zone", highestItuZone);
        break;
      case '<': {
        once(o.position.has_value());
        // Splits at the first slash; a second one ends up in the longitude and makes it no number.
        const std::size_t slash = inside.find('/');
        if (slash == std::string_view::npos) {
          reader.fail("alias " + shown(text) + ": a position is <latitude/longitude>");
        }
        o.position = reader.position(inside.substr(0, slash), inside.substr(slash + 1));
        break;
      }
      case '{':
        once(o.continent.has_value());
        o.continent = reader.continent(inside);
        break;
      case '~':
        once(o.offsetMinutes.has_value());
        o.offsetMinutes = reader.offsetMinutes(inside);
        break;
    }
    // Just past the closer: either the next opener or the end of the text.
    at = closing + 1;
  }
  return alias;
}

}  // namespace

std::string_view continentCode(Continent continent) {
  for (const auto& [value, code] : continentCodes) {
    if (value == continent) return code;
  }
  return "";
}

// Compares the code as it stands, so a caller takes the blanks off first, as
// FieldReader::continent does.
std::optional<Continent> continentFromCode(std::string_view code) {
  for (const auto& [value, name] : continentCodes) {
    if (name == code) return value;
  }
  return std::nullopt;
}

// The facts come by value, so the entity's own are left as they were. An entity in CQ zone 5 with
// the override (4) gives zone 4 and keeps the rest.
EntityFacts withOverrides(EntityFacts facts, const Overrides& overrides) {
  facts.cqZone = overrides.cqZone.value_or(facts.cqZone);
  facts.ituZone = overrides.ituZone.value_or(facts.ituZone);
  facts.continent = overrides.continent.value_or(facts.continent);
  facts.position = overrides.position.value_or(facts.position);
  facts.offsetMinutes = overrides.offsetMinutes.value_or(facts.offsetMinutes);
  return facts;
}

// A four-digit year makes ten characters and the terminator; snprintf cuts whatever would not fit
// the buffer.
std::string isoDate(const FileDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string CountryFileFault::message() const {
  return line == 0 ? what : "line " + std::to_string(line) + ": " + what;
}

namespace {

// lower_bound gives the first alias not less than the text, which is a match only if it is equal.
// The vector must be sorted by text, and the pointer leads into it, so it lasts no longer than the
// file's vector.
const Alias* exactly(const std::vector<Alias>& sorted, std::string_view text) {
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), text,
                                      [](const Alias& alias, std::string_view key) { return alias.text < key; });
  return found != sorted.end() && found->text == text ? &*found : nullptr;
}

}  // namespace

const Alias* CountryFile::wholeCall(std::string_view call) const { return exactly(wholeCalls_, call); }
const Alias* CountryFile::prefix(std::string_view text) const { return exactly(prefixes_, text); }

const Alias* CountryFile::longestPrefixOf(std::string_view text) const {
  // Starts no longer than the longest prefix in the file, as nothing beyond can match. If that is
  // 4, JA1ABC is tried as JA1A, JA1 and then JA. An empty text is never tried and gives null.
  for (std::size_t length = std::min(text.size(), longestPrefix_); length > 0; --length) {
    if (const Alias* alias = prefix(text.substr(0, length))) return alias;
  }
  return nullptr;
}

std::vector<const Alias*> CountryFile::prefixesStartingWith(std::string_view text) const {
  std::vector<const Alias*> found;
  auto at = std::lower_bound(prefixes_.begin(), prefixes_.end(), text,
                             [](const Alias& alias, std::string_view key) { return alias.text < key; });
  // In sorted order the prefixes that begin with the text stand side by side from the lower bound
  // on, so the first that does not ends the walk. An empty text gives every prefix.
  for (; at != prefixes_.end() && std::string_view(at->text).starts_with(text); ++at) found.push_back(&*at);
  return found;
}

// Builds the file's values line by line; the aliases sorted at the end.
class CountryFileBuilder {
 public:
  // Good for one text: the result is moved out of file_, so parseCountryFile makes a new builder
  // each time.
  std::variant<CountryFile, CountryFileFault> build(std::string_view text) {
    // At most one alias for each comma or semicolon.
    aliases_.reserve(static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c == ',' || c == ';'; })));
    try {
      std::size_t lineNumber = 0;
      while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline. Without this case npos + 1 would wrap to 0, the same
        // text would come back and the loop would not end.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // Lines ended by CR LF read the same as those ended by LF alone.
        if (line.ends_with('\r')) line.remove_suffix(1);
        readLine(line, lineNumber);
      }
      // Caught only here when the text stops inside a record, as no later header comes to notice
      // it.
      if (open_) FieldReader(lineNumber).fail(unendedRecord());
      if (file_.entities_.empty()) FieldReader(0).fail("no entity");
      finish();
      return std::move(file_);
    } catch (const Fault& fault) {
      return fault.fault;
    }
  }

 private:
  void readLine(std::string_view line, std::size_t lineNumber) {
    const FieldReader reader(lineNumber);
    // Blank lines are passed over anywhere, even between an entity's aliases. What follows can
    // therefore rely on the line having a first character.
    if (trimmed(line).empty()) return;
    // Indentation alone tells a header from a line of aliases.
    if (line.front() != ' ' && line.front() != '\t') {
      if (open_) reader.fail(unendedRecord());
      readHeader(line, reader);
      // Open from the header on, before any alias is read, so an entity with no line of aliases at
      // all is a fault too.
      open_ = true;
      openedOn_ = lineNumber;
      return;
    }
    if (!open_) reader.fail("an indented line of aliases without an entity's line before it");
    // Every line a list of aliases, ended by the comma before the next
    // line's or by the ';' that ends the entity's.
    std::string_view aliases = trimmed(line);
    // Looked for before the closing comma, since a line that ends the record need not end with
    // one.
    const std::size_t end = aliases.find(';');
    if (end != std::string_view::npos) {
      if (!trimmed(aliases.substr(end + 1)).empty()) reader.fail("text after the ';' that ends the aliases");
      aliases = aliases.substr(0, end);
      open_ = false;
    } else if (aliases.ends_with(',')) {
      // Takes off one comma, so that the split does not see an empty alias after it; "JA,," still
      // faults.
      aliases.remove_suffix(1);
    } else {
      reader.fail("a line of aliases ends with ',' or with the ';' that ends them");
    }
    while (true) {
      const std::size_t comma = aliases.find(',');
      // With no comma left npos takes the whole rest, and the loop ends after this alias. A ';'
      // with nothing before it arrives here as an empty alias.
      const std::string_view one = trimmed(aliases.substr(0, comma));
      if (one.empty()) reader.fail("an empty alias");
      // The alias belongs to the last entity added. open_ is set only after a header has been
      // stored, so there is one.
      addAlias(readAlias(one, file_.entities_.size() - 1, reader));
      if (comma == std::string_view::npos) break;
      aliases = aliases.substr(comma + 1);
    }
  }

  void readHeader(std::string_view line, const FieldReader& reader) {
    std::array<std::string_view, 8> fields;
    std::string_view rest = line;
    for (std::string_view& field : fields) {
      // The eighth field needs its ':' as well, and no field can contain one.
      const std::size_t colon = rest.find(':');
      if (colon == std::string_view::npos) {
        reader.fail("an entity's line has 8 fields, each ended by ':'");
      }
      field = rest.substr(0, colon);
      rest = rest.substr(colon + 1);
    }
    if (!trimmed(rest).empty()) reader.fail("text after the 8 fields of an entity's line");
    Entity entity;
    entity.name = std::string(trimmed(fields[0]));
    if (entity.name.empty()) reader.fail("an entity without a name");
    // Through unsigned char, because where char is signed the bytes of a UTF-8 letter are negative
    // and would count as below 0x20.
    if (std::any_of(entity.name.begin(), entity.name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
      reader.fail("an entity's name has a control character");
    }
    entity.facts.cqZone = reader.zone(fields[1], "CQ zone", highestCqZone);
    entity.facts.ituZone = reader.zone(fields[2], "ITU zone", highestItuZone);
    entity.facts.continent = reader.continent(fields[3]);
    entity.facts.position = reader.position(fields[4], fields[5]);
    entity.facts.offsetMinutes = reader.offsetMinutes(fields[6]);
    std::string_view prefix = trimmed(fields[7]);
    // The mark is taken off the prefix and kept as dxcc = false, which finish uses to choose
    // between entities that list the same alias.
    if (prefix.starts_with('*')) {
      entity.dxcc = false;
      prefix.remove_prefix(1);
    }
    // Checked after the '*' is gone, so a field with '*' alone is refused as well.
    if (prefix.empty() || prefix.find_first_of(" \t") != std::string_view::npos) {
      reader.fail(shown(trimmed(fields[7])) + " is not a primary prefix");
    }
    entity.primaryPrefix = std::string(prefix);
    // Stored only when every field has passed; from here on the aliases read belong to it.
    file_.entities_.push_back(std::move(entity));
  }

  void addAlias(Alias alias) {
    if (alias.wholeCall) {
      // The first date in the file counts and a later one is dropped; neither becomes a whole
      // call.
      if (const auto date = versionDate(alias.text)) {
        if (!file_.date_) file_.date_ = date;
        return;
      }
    }
    aliases_.push_back(std::move(alias));
  }

  // Called only while a record is open, so there is a last entity to name.
  std::string unendedRecord() const {
    return "the aliases of " + shown(file_.entities_.back().name) + " (line " + std::to_string(openedOn_) +
           ") are not ended by ';'";
  }

  // The whole calls and the prefixes, each sorted by text, each text once:
  // of a text listed twice, the first under an entity of another list,
  // else the first in the file. Sorted as indices with the text's first
  // eight bytes as a number, which orders most of them with one
  // comparison; each alias moves once.
  void finish() {
    // Small enough to sort cheaply; index leads back to the alias, which stays in place until the
    // order is known.
    struct Key {
      bool wholeCall;
      std::uint64_t leading;
      std::uint32_t index;
    };
    std::vector<Key> order;
    order.reserve(aliases_.size());
    std::size_t wholeCalls = 0;
    for (std::uint32_t i = 0; i < aliases_.size(); ++i) {
      const std::string& text = aliases_[i].text;
      std::uint64_t leading = 0;
      // The first character goes into the highest byte, so comparing numbers compares texts. A
      // short text is filled with zeros, below any call character: "JA" comes before "JA1".
      for (std::size_t at = 0; at < 8; ++at) {
        leading = leading << 8 | (at < text.size() ? static_cast<unsigned char>(text[at]) : 0u);
      }
      order.push_back({aliases_[i].wholeCall, leading, i});
      wholeCalls += aliases_[i].wholeCall;
    }
    const auto ofAnotherList = [&](std::uint32_t i) { return !file_.entities_[aliases_[i].entity].dxcc; };
    // Whole calls come first, then the order of the texts. Full texts are compared only when the
    // first eight bytes agree. The index comes last because std::sort does not keep equal elements
    // in their order.
    std::sort(order.begin(), order.end(), [&](const Key& a, const Key& b) {
      if (a.wholeCall != b.wholeCall) return a.wholeCall;
      if (a.leading != b.leading) return a.leading < b.leading;
      if (const int byText = aliases_[a.index].text.compare(aliases_[b.index].text)) return byText < 0;
      if (ofAnotherList(a.index) != ofAnotherList(b.index)) return ofAnotherList(a.index);
      return a.index < b.index;
    });
    file_.wholeCalls_.reserve(wholeCalls);
    file_.prefixes_.reserve(aliases_.size() - wholeCalls);
    for (const Key& key : order) {
      std::vector<Alias>& kept = key.wholeCall ? file_.wholeCalls_ : file_.prefixes_;
      // Equal texts are neighbours with the preferred one first, so a look at the last one kept is
      // enough to drop the rest.
      if (kept.empty() || kept.back().text != aliases_[key.index].text) kept.push_back(std::move(aliases_[key.index]));
    }
    // longestPrefixOf starts from this length; were it too small, longer prefixes would never be
    // found.
    for (const Alias& alias : file_.prefixes_) file_.longestPrefix_ = std::max(file_.longestPrefix_, alias.text.size());
  }

  CountryFile file_;
  std::vector<Alias> aliases_;  // as the file lists them
  // True from an entity's header until the ';' that ends its aliases.
  bool open_ = false;
  std::size_t openedOn_ = 0;
};

std::variant<CountryFile, CountryFileFault> parseCountryFile(std::string_view text) {
  return CountryFileBuilder().build(text);
}

}  // namespace quorvex::dxcc
