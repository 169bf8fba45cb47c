/*
 * Lays a plan out as styled lines: a wrapped heading with the UTC and local hours, one row of hour
 * cells per destination, then a key that spells out the cut labels. planGrid chains the pieces; a
 * caller that goes row by row keeps the same order: planGridHead, then planGridRow and
 * PlanKey::add for each row, then PlanKey::lines. Head and rows must get the same PlanGridHead,
 * since its band, colours and currentHour decide both what the heading explains and how cells are
 * drawn. PlanKey alone carries state from row to row.
 */
#include "tables/plan_grid.h"

#include "bands/band_colours.h"
#include "bands/palette.h"

namespace quorvex::tables {

namespace {

constexpr const char* degree = "\xc2\xb0";
constexpr const char* ellipsis = "\xe2\x80\xa6";

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::string cut;
  std::size_t seen = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a character, so they are copied without being counted.
    // The loop stops at the byte that would begin one character too many, which keeps a multi-byte
    // character from being split.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && seen++ == count) break;
    cut += c;
  }
  return cut;
}

std::string fitted(const std::string& text, std::size_t width) {
  if (characterCount(text) <= width) return text;
  // One column is given up for the ellipsis, a single character of three bytes: at width 7,
  // "Reykjavik" becomes "Reykja" and the ellipsis. The width must be at least 1, as the
  // subtraction is unsigned.
  return firstCharacters(text, width - 1) + ellipsis;
}

// The band is an index into amateurBands and is not checked here, so callers must pass one in
// range.
std::string metres(int band) { return std::to_string(amateurBands[static_cast<std::size_t>(band)].metres); }

Look lookOf(const TerminalLook& look) {
  Look result;
  result.background = look.background;
  result.foreground = look.foreground;
  result.reverse = look.reverse;
  return result;
}

// An hour's cell, two characters: the band's metres when it is open on
// most days, "~" when on some days only, "-" when closed. Without a band,
// the highest band open on most days, "~" where a band is open on some
// days only, "-" where none is.
constexpr const char* someDaysCell = " ~";

Part cellOf(Single muf, const std::optional<int>& band, int colours) {
  if (band) {
    const BandState state = bandStateOf(muf, *band);
    // A one-digit band is padded, "6" to " 6", so that it fills the two characters its column has.
    Part part{state == BandState::mostDays ? padLeft(metres(*band), 2) : state == BandState::someDays ? someDaysCell : " -",
              {}};
    if (colours > 0) part.look = lookOf(terminalLook(state, false, colours));
    return part;
  }
  const std::optional<int> mostDays = highestBandOnMostDays(muf);
  // With no band open on most days there is no band to colour the cell by, so it keeps the plain
  // look even when colours are on.
  if (!mostDays) return Part{highestBandOpen(muf) ? someDaysCell : " -", {}};
  Part part{padLeft(metres(*mostDays), 2), {}};
  if (colours > 0) part.look = lookOf(terminalLook(CellBand{CellKind::band, *mostDays}, false, colours));
  return part;
}

std::string azimuth(const std::optional<int>& value) {
  // A missing azimuth is spelled out, so 45 gives "45" with the degree sign and an empty value
  // gives "none".
  return value ? std::to_string(*value) + degree : std::string("none");
}

}  // namespace

int openHours(const PlanRow& row, int band) {
  // A row for the station itself carries no figures, so its muf is not read.
  if (row.sameLocation) return 0;
  int hours = 0;
  for (const Single muf : row.muf) hours += bandOpen(muf, band) ? 1 : 0;
  return hours;
}

std::vector<StyledLine> planGridHead(const PlanGridHead& head) {
  std::vector<StyledLine> lines;
  // Every heading line whole, wrapped onto further lines where it is long.
  const auto say = [&](const std::string& text) {
    // The wrapped lines live until the loop ends, so each string can be moved out instead of
    // copied. Further lines get wrappedLines' default indent of two blanks.
    for (std::string& line : wrappedLines(text, 80)) lines.emplace_back(std::move(line));
  };
  if (head.band) {
    say(std::string(amateurBands[static_cast<std::size_t>(*head.band)].name) + " by the hour from " + head.from);
  } else {
    say("Highest band open on most days by the hour from " + head.from);
  }
  if (!head.fromTakenAs.empty()) say(head.fromTakenAs);
  say(head.caseText + "; local time " + head.zoneName);
  for (const std::string& skyLine : head.skyLines) say(skyLine);
  if (head.band) {
    say("MUF for the short path only. \"" + metres(*head.band) +
        "\": the band is open on most days (0.85 of the MUF reaches it); \"~\": on some days (only the MUF "
        "does); \"-\": closed.");
  } else {
    say("MUF for the short path only. A cell: the highest band open on most days (0.85 of the MUF reaches "
        "it) in metres; \"~\": a band open on some days only (the MUF reaches it); \"-\": none.");
  }
  if (head.localHalfHours) {
    if (head.localOffsets.empty()) {
      say("Local hours: the hour the local clock shows as each UTC hour begins.");
    } else {
      say("Local hours are " + head.localOffsets + " (the hour as each UTC hour begins).");
    }
  }
  // With a nowLine this sentence ends in a colon and leads into that line, which therefore has to
  // be said directly after it; without one it ends in a full stop.
  if (head.currentHour) {
    say(std::string(head.colours > 0 ? "The hour now is reversed" : "The hour now is marked \">\"") +
        (head.nowLine.empty() ? "." : "; now on the path to " + head.nowOf + ":"));
  }
  if (!head.nowLine.empty()) say(head.nowLine);
  lines.emplace_back();

  // Each hour takes three columns, a separator and two characters, exactly as in planGridRow;
  // change one and the hours no longer stand above their cells. The label and 24 hours come to 7 +
  // 24 * 3 = 79 columns, inside the 80.
  if (!head.currentHour) {
    std::string utc = padRight("UTC", planLabelWidth);
    std::string local = padRight("Local", planLabelWidth);
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      utc += (hour < 10 ? " 0" : " ") + std::to_string(hour);
      local += " " + padLeft(head.localHours[static_cast<std::size_t>(hour)], 2);
    }
    lines.emplace_back(utc);
    lines.emplace_back(local);
    return lines;
  }
  // The hour now's column: ">" before its UTC hour in plain text, both its
  // hours reversed in colour.
  StyledLine utc(padRight("UTC", planLabelWidth));
  StyledLine local(padRight("Local", planLabelWidth));
  const bool colour = head.colours > 0;
  Look now;
  now.reverse = true;
  for (int hour = 0; hour < hoursPerDay; ++hour) {
    const bool isNow = hour == *head.currentHour;
    // The mark takes the separator's place, so the columns after it do not shift.
    utc.add(isNow && !colour ? ">" : " ");
    // The separator is added apart from the digits, so that only the two digits are reversed.
    utc.add((hour < 10 ? "0" : "") + std::to_string(hour), isNow && colour ? now : Look{});
    local.add(" ");
    local.add(padLeft(head.localHours[static_cast<std::size_t>(hour)], 2), isNow && colour ? now : Look{});
  }
  lines.push_back(std::move(utc));
  lines.push_back(std::move(local));
  return lines;
}

StyledLine planGridRow(const PlanGridHead& head, const PlanRow& row) {
  // Cut first, then padded: each label ends up exactly planLabelWidth characters wide, whether it
  // was too long or too short.
  StyledLine line(padRight(fitted(row.label, planLabelWidth), planLabelWidth));
  if (row.sameLocation) {
    line.add(" same location");
  } else {
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      line.add(" ");
      Part cell = cellOf(row.muf[static_cast<std::size_t>(hour)], head.band, head.colours);
      // An empty currentHour compares unequal to every hour, so no cell turns bold on other dates.
      // Bold is set after cellOf, which adds it to the band's colours instead of replacing them.
      if (head.colours > 0 && head.currentHour == hour) cell.look.bold = true;
      line.add(cell.text, cell.look);
    }
  }
  return line;
}

void PlanKey::add(const PlanRow& row) {
  // Row 501 only raises unnamed_ to 1; its notes and takenAs are dropped along with its name.
  if (namedRows_ == planKeyRows) {
    ++unnamed_;
    return;
  }
  // The label is cut as in planGridRow, so a key line can be matched to its row by eye. The name
  // starts after planLabelWidth + 1 = 8 characters, the indent lines() wraps with.
  std::string key = padRight(fitted(row.label, planLabelWidth), planLabelWidth) + " " + row.name;
  if (row.sameLocation) {
    key += ": the station itself";
  } else {
    const WayRound& s = row.geometry.shortPath;
    key += ": " + azimuth(s.azimuthFromTransmitter) + " " + std::to_string(s.kilometres) + " km, long path " +
           azimuth(row.geometry.longPath.azimuthFromTransmitter);
    if (band_) key += ", " + std::to_string(openHours(row, *band_)) + " h open";
    if (row.disturbed) key += ", disturbed";
  }
  named_.push_back(std::move(key));
  ++namedRows_;
  // What a word of the country file was taken as, then today's notes.
  if (!row.takenAs.empty()) named_.push_back(std::string(planLabelWidth + 1, ' ') + row.takenAs);
  for (const std::string& note : row.keyNotes) named_.push_back(note);
}

std::vector<StyledLine> PlanKey::lines() const {
  std::vector<StyledLine> lines;
  lines.emplace_back();
  lines.emplace_back("Headings from the station: the short path's, its length, the long path's.");
  // Each row's key whole, its further lines under the name.
  for (const std::string& key : named_) {
    // named_ is only read and wrapped here, so lines() can be called more than once.
    for (std::string& line : wrappedLines(key, 80, planLabelWidth + 1)) lines.emplace_back(std::move(line));
  }
  if (unnamed_ > 0) {
    for (std::string& line : wrappedLines("And " + std::to_string(unnamed_) +
                                              (unnamed_ == 1 ? " more destination" : " more destinations") +
                                              ": --format json gives the headings of all.",
                                          80)) {
      lines.emplace_back(std::move(line));
    }
  }
  return lines;
}

std::vector<StyledLine> planGrid(const PlanGrid& grid) {
  std::vector<StyledLine> lines = planGridHead(grid);
  // The key needs the band to add the hours open, which it gives only in a plan for a single band.
  PlanKey key(grid.band);
  for (const PlanRow& row : grid.rows) {
    // Row and key are filled in one pass, so the key lists its rows in the grid's order.
    lines.push_back(planGridRow(grid, row));
    key.add(row);
  }
  for (StyledLine& line : key.lines()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace quorvex::tables
