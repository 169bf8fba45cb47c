/*
 * Turns a case, the run's clock and the sun's events into the facts and wordings that outputs
 * show. `caseFacts` gathers the date, the local hours, the solar figures and the far end's clock,
 * and `caseText` words part of them. `OutputClock` carries the home zone with today's date and
 * hour, and its const methods fill caches by date, place and offset as they are asked. Instants
 * are kept as a UTC date with minutes, and reach the home zone through `unixSecondsAt`.
 */
#include "outputs/case_facts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "case/case_defaults.h"
#include "numeric/text.h"
#include "rules/months.h"

namespace quorvex::outputs {

namespace {

// 0..99 as two digits; the clock's fields are never more.
std::string twoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// The month must be 1 to 12, as it indexes the table unchecked. The table's letters must be
// capitals from the second on, since each is shifted by a fixed distance: "MAR" becomes "Mar".
std::string monthAbbreviation(int month) {
  const std::string_view upper = rules::months[static_cast<std::size_t>(month - 1)].abbreviation;
  std::string text(upper);
  for (std::size_t i = 1; i < text.size(); ++i) text[i] = static_cast<char>(text[i] - 'A' + 'a');
  return text;
}

// " 14 Mar" when the day is another than the case's.
void appendOtherDay(std::string& text, int year, int month, int day, const CalendarDate& caseDate) {
  // The year takes part in the comparison although it is not written out.
  if (CalendarDate{year, month, day} == caseDate) return;
  text += ' ';
  text += std::to_string(day);
  text += ' ';
  text += monthAbbreviation(month);
}

// "10:59", then `after`.
std::string clockText(int hour, int minute, std::string_view after) {
  std::string text{static_cast<char>('0' + hour / 10 % 10), static_cast<char>('0' + hour % 10), ':',
                   static_cast<char>('0' + minute / 10 % 10), static_cast<char>('0' + minute % 10)};
  text += after;
  return text;
}

// To the nearest minute, which may be the next day's first.
sun::UtcInstant toTheMinute(const sun::SunEvent& event) {
  // Halves go up: 1439.5 minutes becomes 1440, which is no clock time of that day, so the sum goes
  // through `normalized` to settle the date too.
  return sun::normalized(event.utc.date, std::floor(static_cast<Extended>(event.utc.minutes) + 0.5L));
}

tables::ClockReading readingOf(const sun::SunEvent& event, const CalendarDate& caseDate,
                               const zone::Zone& home) {
  // The event is rounded once, before either clock is read, so the UTC and local texts describe
  // the same minute. Each then names its own day if that differs from the case's, which can happen
  // to one and not the other.
  const sun::UtcInstant utc = toTheMinute(event);
  const int minutes = static_cast<int>(utc.minutes);
  tables::ClockReading reading;
  reading.utc = clockText(minutes / 60, minutes % 60, " UTC");
  appendOtherDay(reading.utc, utc.date.year, utc.date.month, utc.date.day, caseDate);
  const zone::LocalTime local = home.at(unixSecondsAt(utc.date, utc.minutes));
  reading.local = clockText(local.hour, local.minute, " ");
  reading.local += local.abbreviation;
  appendOtherDay(reading.local, local.year, local.month, local.day, caseDate);
  return reading;
}

}  // namespace

std::int64_t unixSecondsAt(const CalendarDate& date, Extended minutes) {
  // The minutes may carry a fraction and are rounded to whole seconds: 90.5 minutes adds 5430. For
  // the sum to be Unix time, day 0 must be 1 January 1970.
  return sun::dayNumber(date) * 86400 + static_cast<std::int64_t>(std::llround(minutes * 60));
}

namespace {

// Makes room for the date `day` in a cache of dates: when it is full and
// the date is not there, the date farthest from it goes.
template <typename Value>
void makeRoomFor(std::map<std::int64_t, Value>& cache, std::int64_t day, std::size_t most) {
  // `most` must be at least 1, because an empty map has no last entry to look at.
  if (cache.size() < most || cache.count(day) != 0) return;
  const auto first = cache.begin();
  const auto last = std::prev(cache.end());
  // The keys are in order, so the farthest date is at one end. With days 10, 11 and 20 kept and 12
  // wanted, the distances are 2 and 8, and 20 goes; on a tie the last goes.
  cache.erase(day - first->first > last->first - day ? first : last);
}

}  // namespace

// Only the address of the zone is kept, so `home` must outlive the clock. Today's date and hour
// are stored here and do not move on during a long run.
OutputClock OutputClock::forRun(const zone::Zone& home, const settings::Environment& environment) {
  const settings::Clock clock = settings::Clock::fromEnvironment(environment);
  OutputClock result;
  result.homeZone = &home;
  result.today = clock.todayUtc();
  result.hourNow = clock.hourUtc();
  return result;
}

// The result is shared, so a caller's day stays valid after the cache drops it. Room is made
// before the new entry is inserted, so that entry cannot be the one removed.
std::shared_ptr<const LocalDay> OutputClock::localDay(const CalendarDate& date) const {
  makeRoomFor(days_, sun::dayNumber(date), datesKept);
  std::shared_ptr<const LocalDay>& day = days_[sun::dayNumber(date)];
  if (!day) {
    // The day is filled apart from the cache and moved in when complete. If a step throws, the
    // slot stays null and the next call fills it.
    auto read = std::make_shared<LocalDay>();
    for (std::size_t hour = 0; hour < read->hours.size(); ++hour) {
      // The index is the UTC hour. Each hour is asked of the zone separately, so a change of
      // offset during the day shows from the right hour on.
      read->hours[hour] = homeZone->at(unixSecondsAt(date, static_cast<Extended>(hour) * 60));
      read->iso[hour] = zone::iso8601(read->hours[hour]);
      read->clock[hour] = twoDigits(read->hours[hour].hour) + ":" + twoDigits(read->hours[hour].minute);
    }
    day = std::move(read);
  }
  return day;
}

// The reference points into the cache: it holds until a request for another date pushes this one
// out. Repeated requests for the same date skip the map through `lastSun_`.
OutputClock::SunOnDate& OutputClock::sunOnDate(const CalendarDate& date) const {
  if (lastSun_ && lastSun_->day.date() == date) return *lastSun_;
  makeRoomFor(suns_, sun::dayNumber(date), datesKept);
  std::unique_ptr<SunOnDate>& day = suns_[sun::dayNumber(date)];
  if (!day) day = std::make_unique<SunOnDate>(date);
  // Making room may have destroyed the day this pointer named, so it has to be set again before
  // the next call reads it.
  lastSun_ = day.get();
  return *day;
}

const sun::SolarDay& OutputClock::solarDay(const CalendarDate& date) const { return sunOnDate(date).day; }

const std::array<std::string, hoursPerDay>& OutputClock::farTimes(int offsetMinutes) const {
  std::array<std::string, hoursPerDay>& times = farTimes_[offsetMinutes];
  // A filled entry has no empty text, so an empty first one marks an offset not yet worked out.
  if (times[0].empty()) {
    for (int hour = 0; hour < hoursPerDay; ++hour) {
      // The remainder keeps the sign in C++, hence the second step. At hour 2 with offset -300 the
      // sum is -180, and adding 1440 gives 1260, which is 21:00.
      const int minutes = ((hour * 60 + offsetMinutes) % 1440 + 1440) % 1440;
      times[static_cast<std::size_t>(hour)] = clockText(minutes / 60, minutes % 60, "");
    }
  }
  return times;
}

const EndSun& OutputClock::endSun(const EarthPoint& point, const CalendarDate& date) const {
  SunOnDate& onDate = sunOnDate(date);
  // Places match by the bits of their coordinates, so only identical values share a slot; 0 and -0
  // count as different places.
  const PlaceBits place{std::bit_cast<std::uint32_t>(point.latitude()), std::bit_cast<std::uint32_t>(point.eastLongitude())};
  const auto known = onDate.places.begin() + static_cast<std::ptrdiff_t>(onDate.placeCount);
  // Only the slots in use are searched. When nothing matches, the index equals `placeCount`, which
  // is also the next free slot.
  auto slot = static_cast<std::size_t>(std::find(onDate.places.begin(), known, place) - onDate.places.begin());
  if (slot == onDate.placeCount) {
    if (onDate.placeCount < placesKept) {
      ++onDate.placeCount;
    } else {
      // With every slot in use, the place asked for longest ago gives way. A reference returned
      // earlier for that slot then shows the new place's figures.
      slot = static_cast<std::size_t>(std::min_element(onDate.lastAsked.begin(), onDate.lastAsked.end()) -
                                      onDate.lastAsked.begin());
    }
    onDate.places[slot] = place;
    // The qualified name is needed: inside the member, plain `endSun` would find the member
    // itself.
    onDate.suns[slot] = outputs::endSun(point, onDate.day, *homeZone);
  }
  onDate.lastAsked[slot] = ++asks_;
  return onDate.suns[slot];
}

CaseFacts caseFacts(const Case& c, const OutputClock& clock) {
  CaseFacts facts;
  facts.date = c.calendarDate();
  // A case read without defaults (a test's, a benchmark's) has no year yet.
  if (facts.date.year == 0) facts.date.year = clock.today.year;
  facts.local = clock.localDay(facts.date);
  facts.zoneName = clock.homeZone->name();
  const ActivitySource& source = c.activitySource;
  facts.solar.source = sourceName(source.kind);
  // Without a month from the source, the case's own is written in the form "2024-03".
  facts.solar.month = source.month.year > 0 ? solar::monthText(source.month)
                                            : std::to_string(facts.date.year) + "-" + twoDigits(facts.date.month);
  // A flux of 0 means there is none; the field then stays empty, and `caseText` leads with the
  // sunspot number.
  if (c.solarFlux != 0) facts.solar.flux = c.solarFlux;
  facts.solar.sunspotNumber = c.sunspotNumber;
  facts.solar.time = source.valueTime;
  const CalendarDate& today = clock.today;
  // The current hour and the storm are set only when the case's date is today's in UTC; for other
  // dates they keep their defaults.
  if (facts.date == CalendarDate{today.year, today.month, today.day}) {
    facts.currentHour = clock.hourNow;
    facts.storm = pathStormOf(c);
  }
  facts.far = farClockOf(c.receiver, c.rxUtcOffsetHours);
  return facts;
}

FarClock farClockOf(const EarthPoint& far, const std::optional<Single>& utcOffsetHours) {
  FarClock clock;
  if (utcOffsetHours) {
    clock.kind = FarClock::Kind::standardTime;
    // Half hours survive as minutes: 5.5 gives 330.
    clock.offsetMinutes = static_cast<int>(std::lround(static_cast<Extended>(*utcOffsetHours) * 60));
  } else {
    // The sun crosses 15 degrees an hour, so a degree is 4 minutes. The longitude is brought into
    // range first: 200 counts as -160 and gives -640, not 800.
    clock.offsetMinutes = static_cast<int>(std::lround(static_cast<Extended>(inRange(far.eastLongitude())) * 4));
  }
  return clock;
}

std::string offsetText(int offsetMinutes) {
  if (offsetMinutes == 0) return "UTC";
  // The sign is written separately and the digits come from the magnitude, so a negative offset
  // leaves no negative remainder: -298 is "UTC-4:58", 330 is "UTC+5:30" and -300 is "UTC-5".
  const int size = std::abs(offsetMinutes);
  std::string text = offsetMinutes > 0 ? "UTC+" : "UTC-";
  text += std::to_string(size / 60);
  if (size % 60 != 0) text += ":" + twoDigits(size % 60);
  return text;
}

std::string farClockText(const FarClock& clock) {
  return offsetText(clock.offsetMinutes) + (clock.kind == FarClock::Kind::standardTime
                                                ? ", its standard time (country file; no summer time)"
                                                : ", its mean solar time (by its longitude)");
}

// The offset is added before the date is settled, so the day can change: 23:30 UTC with 330
// minutes is 1740, read as 5:00 on the next day. Fractions of a minute are cut off, so `utc`
// should already be rounded, as the instants in `EndSun` are.
std::string farClockReading(const FarClock& clock, const sun::UtcInstant& utc, const CalendarDate& caseDate) {
  const sun::UtcInstant local =
      sun::normalized(utc.date, static_cast<Extended>(utc.minutes) + static_cast<Extended>(clock.offsetMinutes));
  const int minutes = static_cast<int>(local.minutes);
  std::string text = clockText(minutes / 60, minutes % 60, "");
  appendOtherDay(text, local.date.year, local.date.month, local.date.day, caseDate);
  return text;
}

std::string nowClockText(const zone::LocalTime& local) {
  std::string text = twoDigits(local.hour);
  if (local.minute != 0) text += ":" + twoDigits(local.minute);
  text += ' ';
  text += local.abbreviation;
  return text;
}

// The range is open at -180 and closed at 180, so the date line has one value: -180 becomes 180.
Single inRange(Single eastLongitude) {
  if (eastLongitude > -180 && eastLongitude <= 180) return eastLongitude;
  // Whole turns off, in the single's own precision: the dialogue's range
  // is -360..360, so one turn suffices.
  return store(static_cast<Extended>(eastLongitude) + (eastLongitude > 0 ? -360 : 360));
}

double jsonLongitude(Single eastLongitude) {
  if (eastLongitude > -180 && eastLongitude <= 180) return decimalValue(eastLongitude);
  // Turned by 360 on the decimal as written, to as many places: 200.3 is
  // -159.7, not the single's -159.69999694824219.
  const std::string text = shortestDecimal(eastLongitude);
  // The count of decimals sets the final rounding. "200.3" has one, so the scale is 10, and the
  // turned value is rounded at -1597 and divided back to -159.7.
  const std::size_t point = text.find('.');
  const int places = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const double scale = std::pow(10.0, places);
  const double turned = std::strtod(text.c_str(), nullptr) + (eastLongitude > 0 ? -360.0 : 360.0);
  return std::round(turned * scale) / scale;
}

// An event that does not happen leaves its reading and its instant at their defaults, so callers
// must look before using them. The instant gets the same rounding as the reading, which keeps
// other clocks derived from it in step.
EndSun endSun(const EarthPoint& point, const sun::SolarDay& day, const zone::Zone& home) {
  const sun::SunAndGreyLine found = sun::sunAndGreyLine(point.latitude(), inRange(point.eastLongitude()), day);
  EndSun end;
  end.sun.kind = found.times.kind;
  if (found.times.sunrise.happens) {
    end.sun.sunrise = readingOf(found.times.sunrise, day.date(), home);
    end.sunriseUtc = toTheMinute(found.times.sunrise);
  }
  if (found.times.sunset.happens) {
    end.sun.sunset = readingOf(found.times.sunset, day.date(), home);
    end.sunsetUtc = toTheMinute(found.times.sunset);
  }
  end.greyLine = found.greyLine;
  return end;
}

std::string dateText(const CalendarDate& date) {
  std::string text = std::to_string(date.day);
  text += ' ';
  text += monthAbbreviation(date.month);
  text += ' ';
  text += std::to_string(date.year);
  return text;
}

std::string skyTimeText(sky::Instant time) { return sky::isoTime(time); }

std::string skyTimeHeading(sky::Instant time, const CalendarDate& date) {
  const std::string iso = sky::isoTime(time);
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
  const CalendarDate on{static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                        static_cast<int>(static_cast<unsigned>(day.day()))};
  // In "2024-03-14T10:59:00Z" the hour starts at position 11, and five characters take in the
  // minutes.
  const std::string clock = iso.substr(11, 5) + " UTC";
  if (on == date) return clock;
  return std::to_string(on.day) + " " + monthAbbreviation(on.month) + " " + clock;
}

std::string caseText(const CaseFacts& facts) {
  const SolarFacts& solar = facts.solar;
  std::string text = dateText(facts.date);
  text += ", ";
  // The bracket with the source and its time follows the flux when there is one, as in "flux 150
  // (...), sunspot number 100", and otherwise the sunspot number.
  if (solar.flux) {
    text += "flux ";
    text += shortestDecimal(*solar.flux);
    text += " (";
    text += solar.source;
    if (solar.time) text += ", " + skyTimeHeading(*solar.time, facts.date);
    text += "), sunspot number ";
    text += shortestDecimal(solar.sunspotNumber);
  } else {
    text += "sunspot number ";
    text += shortestDecimal(solar.sunspotNumber);
    text += " (";
    text += solar.source;
    if (solar.time) text += ", " + skyTimeHeading(*solar.time, facts.date);
    text += ')';
  }
  return text;
}

}  // namespace quorvex::outputs
