#include "map/bands.h"

#include <cctype>

#include "console/escaped_text.h"
#include "console/format.h"

namespace quorvex::map {

std::string mufFigure(Single muf) {
  // The report's field is "##.#", which prints 100 MHz as "%100.0"; one more
  // place keeps the same digits without the overflow mark.
  std::string text = formatUsing("###.#", muf);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

CellBand bandOf(std::optional<Single> muf) {
  if (!muf) return CellBand{};
  // Tenths of the printed figure; 100 MHz at most, so it always fits.
  int tenths = 0;
  for (char c : mufFigure(*muf)) {
    if (c >= '0' && c <= '9') tenths = tenths * 10 + (c - '0');
  }
  CellBand cell{CellKind::belowBands, -1};
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (tenths >= bands[i].lowestTenths) cell = CellBand{CellKind::band, static_cast<int>(i)};
  }
  return cell;
}

bool bandOpen(Single muf, int band) {
  const CellBand cell = bandOf(muf);
  return cell.kind == CellKind::band && cell.band >= band;
}

std::optional<int> parseBand(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) {
    text.remove_suffix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  }
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const std::string_view name = bands[i].name;  // "20 m"
    if (text == name.substr(0, name.find(' '))) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string compactBandName(int band) {
  const std::string_view name = bands[static_cast<std::size_t>(band)].name;
  return std::string(name.substr(0, name.find(' '))) + "m";
}

std::string acceptedBandNames() {
  std::string names;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (i > 0) names += ", ";
    names += compactBandName(static_cast<int>(i));
  }
  return names;
}

std::string bandRefusal(std::string_view text) {
  return "\"" + escapedForMessage(text, 60, "\xe2\x80\xa6") + "\" is not a band; accepted: " +
         acceptedBandNames();
}

unsigned colourOf(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return noValueColour;
    case CellKind::belowBands: return belowBandsColour;
    case CellKind::band: break;
  }
  return bandColours[static_cast<std::size_t>(cell.band)];
}

std::string legendText(const CellBand& cell) {
  switch (cell.kind) {
    case CellKind::noValue: return "no value";
    case CellKind::belowBands: return "below 3.5 MHz";
    case CellKind::band: break;
  }
  const Band& band = bands[static_cast<std::size_t>(cell.band)];
  return std::string(band.name) + " (" + std::string(band.mhz) + " MHz)";
}

}  // namespace quorvex::map
