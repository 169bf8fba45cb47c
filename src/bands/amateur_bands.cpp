#include "bands/amateur_bands.h"

#include <charconv>
#include <cmath>

#include "console/escaped_text.h"
#include "console/format.h"

namespace quorvex {

std::string mufFigure(Single muf) {
  // From 0 to 999.9, the field's own rounding without its general text
  // work, for the millions of values of a map: the tenths of the exact
  // value (a single's 24 bits times ten fit the extended format's 64),
  // rounded half up.
  if (muf >= 0 && muf < 1000) {
    const Extended scaled = static_cast<Extended>(muf) * 10;
    Extended whole = floorExtended(scaled);
    if (scaled - whole >= 0.5L) whole += 1;
    // Through double, whose conversion needs no x87 control word.
    const auto tenths = static_cast<unsigned>(static_cast<double>(whole));
    if (tenths < 10000) {
      char text[8];
      char* end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
      *end++ = '.';
      *end++ = static_cast<char>('0' + tenths % 10);
      return std::string(text, end);
    }
  }
  // The report's field is "##.#", which prints 100 MHz as "%100.0"; one more
  // place keeps the same digits without the overflow mark.
  std::string text = formatUsing("###.#", muf);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

std::optional<int> highestBandOpen(Single muf) { return highestBandOpenIn(mufFigure(muf)); }

namespace {

// Tenths of a printed figure; 100 MHz at most, so it always fits.
int tenthsOf(std::string_view figure) {
  int tenths = 0;
  for (char c : figure) {
    if (c >= '0' && c <= '9') tenths = tenths * 10 + (c - '0');
  }
  return tenths;
}

}  // namespace

std::optional<int> highestBandOpenIn(std::string_view figure) {
  const int tenths = tenthsOf(figure);
  std::optional<int> highest;
  for (int i = 0; i < bandCount; ++i) {
    if (tenths >= amateurBands[static_cast<std::size_t>(i)].lowestTenths) highest = i;
  }
  return highest;
}

bool bandOpen(Single muf, int band) {
  const std::optional<int> highest = highestBandOpen(muf);
  return highest && *highest >= band;
}

BandOpening bandOpeningIn(std::string_view figure, int band) {
  const int tenths = tenthsOf(figure);
  const int lowest = amateurBands[static_cast<std::size_t>(band)].lowestTenths;
  // lowest <= 0.85 * tenths, in whole numbers.
  if (100 * lowest <= 85 * tenths) return BandOpening::mostDays;
  if (lowest <= tenths) return BandOpening::someDays;
  return BandOpening::closed;
}

BandOpening bandOpening(Single muf, int band) { return bandOpeningIn(mufFigure(muf), band); }

std::optional<int> highestBandOnMostDays(Single muf) { return highestBandOnMostDaysIn(mufFigure(muf)); }

std::optional<int> highestBandOnMostDaysIn(std::string_view figure) {
  std::optional<int> highest;
  for (int i = 0; i < bandCount; ++i) {
    if (bandOpeningIn(figure, i) == BandOpening::mostDays) highest = i;
  }
  return highest;
}

std::string bandWording(int band) {
  const Band& b = amateurBands[static_cast<std::size_t>(band)];
  return std::string(b.name) + " (" + std::string(b.mhz) + " MHz)";
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> parseBand(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) {
    text.remove_suffix(1);
    text = trimmed(text);
  }
  // Digits only, without leading zeros: "020" names no band.
  if (text.empty() || text.size() > 2 || text.front() == '0') return std::nullopt;
  int metres = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    metres = metres * 10 + (c - '0');
  }
  for (int i = 0; i < bandCount; ++i) {
    if (amateurBands[static_cast<std::size_t>(i)].metres == metres) return i;
  }
  return std::nullopt;
}

std::string acceptedBandNames() {
  std::string names;
  for (const Band& band : amateurBands) {
    if (!names.empty()) names += ", ";
    names += std::to_string(band.metres) + "m";
  }
  return names;
}

std::string bandRefusal(std::string_view text) {
  // A long or strange value is shown cut short and escaped.
  return "\"" + escapedForMessage(text, 60, "\u2026") + "\" is not a band; accepted: " +
         acceptedBandNames();
}

}  // namespace quorvex
