#!/usr/bin/python3
"""Writes the reference tables the sun tests read: sun_times.csv and
subsolar_points.csv, beside this script.

Made with Debian's python3-ephem (libastro), independently of the program's
own code. Run it again only to change the tables; the tests need neither
Python nor ephem.

    ./make_sun_times.py            # from tests/sun/data
"""
import csv
import datetime
import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))

# Latitude north positive, longitude east positive, degrees.
PLACES = [
    ("Boston", 42.3601, -71.0589),
    ("London", 51.5074, -0.1278),
    ("Sydney", -33.8688, 151.2093),
    ("Tokyo", 35.6762, 139.6503),
    ("Honolulu", 21.3069, -157.8583),
    ("Reykjavik", 64.1466, -21.9426),
    ("Ushuaia", -54.8019, -68.3030),
    ("Singapore", 1.3521, 103.8198),
    ("Cape Town", -33.9249, 18.4241),
    ("Anchorage", 61.2181, -149.9003),
    ("Auckland", -36.8485, 174.7633),
    ("Quito", -0.1807, -78.4678),
    ("Suva", -18.1416, 178.4419),
    ("Apia", -13.8333, -171.7500),
]
# Through the year, the equinoxes and solstices among them.
DATES = [(2027, m, 15) for m in range(1, 13)] + [
    (2027, 3, 20), (2027, 6, 21), (2027, 9, 23), (2027, 12, 22)]
# Other years, a leap day among them, at a few of the places.
EXTRA = [
    ("London", (2000, 1, 1)), ("Sydney", (2024, 2, 29)), ("Tokyo", (1980, 10, 15)),
    ("Boston", (2055, 5, 15)), ("Auckland", (1999, 12, 31)), ("Apia", (2030, 7, 1)),
]
# Beyond the polar circles: days on which the sun never sets or never rises,
# an ordinary day at three of those places, and at Tromso the days around
# the starts and ends of its polar day and night.
POLAR = [
    ("Ny-Alesund", 78.9250, 11.9300, [(2027, 6, 15), (2027, 12, 15), (2027, 3, 20)]),
    ("Alert", 82.5018, -62.3481, [(2027, 6, 21), (2027, 12, 22)]),
    ("McMurdo", -77.8463, 166.6682, [(2027, 6, 21), (2027, 12, 22), (2027, 9, 15)]),
    ("South Pole", -90.0, 0.0, [(2027, 6, 15), (2027, 12, 15)]),
    ("Tromso", 69.6492, 18.9553, [(2027, 6, 15), (2027, 12, 15), (2027, 2, 15)]
     + [(2027, 5, d) for d in range(16, 21)] + [(2027, 7, d) for d in range(23, 28)]
     + [(2027, 11, d) for d in range(25, 29)] + [(2027, 1, d) for d in range(13, 18)]),
]

# The sun's centre 0.833 degrees below the horizon, no atmosphere: ephem's
# use_center=True tests the centre (not the upper limb) against the horizon,
# and pressure = 0 turns its own refraction off, so the horizon carries all
# of the 34' of refraction and the 16' semi-diameter.
HORIZON = "-0.833"


def observer(lat, lon):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = HORIZON
    return o


def utc(d):
    t = ephem.Date(d).datetime() + datetime.timedelta(microseconds=500000)
    return t.replace(microsecond=0).strftime("%Y-%m-%dT%H:%M:%SZ")


def times(name, lat, lon, ymd):
    """The rise before and the set after the local day's transit. The local
    day is the mean solar one: it starts at 00:00 UTC less lon/15 hours."""
    o = observer(lat, lon)
    start = ephem.Date(datetime.datetime(*ymd)) - lon / 360.0
    sun = ephem.Sun()
    o.date = start
    noon = o.next_transit(sun)
    o.date = noon
    sun.compute(o)
    if sun.alt < ephem.degrees(HORIZON):
        return "polarNight", utc(noon), "", ""
    try:
        rise = o.previous_rising(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        rise = None
    o.date = noon
    try:
        sset = o.next_setting(sun, use_center=True)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        sset = None
    # The events must belong to this transit, not to a neighbouring day's.
    assert rise is None or noon - 0.5 <= rise <= noon, (name, ymd)
    assert sset is None or noon <= sset <= noon + 0.5, (name, ymd)
    if rise is not None and sset is not None:
        kind = "risesAndSets"
    elif rise is not None:
        kind = "risesOnly"
    elif sset is not None:
        kind = "setsOnly"
    else:
        kind = "polarDay"
    return (kind, utc(noon), "" if rise is None else utc(rise),
            "" if sset is None else utc(sset))


def write_times():
    rows = []
    for name, lat, lon in PLACES:
        for ymd in DATES:
            rows.append((name, lat, lon, ymd))
    for name, ymd in EXTRA:
        lat, lon = next((la, lo) for n, la, lo in PLACES if n == name)
        rows.append((name, lat, lon, ymd))
    for name, lat, lon, dates in POLAR:
        for ymd in dates:
            rows.append((name, lat, lon, ymd))
    path = os.path.join(HERE, "sun_times.csv")
    with open(path, "w", newline="") as f:
        f.write("# Sunrise and sunset, UTC, on the local mean solar date of each place\n"
                "# (its day starts at 00:00 UTC less lon_east/15 hours): the rising before\n"
                "# and the setting after that day's transit of the sun (next_transit\n"
                "# from the local day's start).\n"
                "# Made by make_sun_times.py with python3-ephem %s: Observer with\n"
                "# elevation = 0, pressure = 0 (no refraction of its own), horizon = '%s'\n"
                "# degrees; previous_rising / next_setting from the transit with\n"
                "# use_center=True, so an event is the sun's centre at -0.833 degrees.\n"
                "# A day whose transit has the sun's centre below -0.833 degrees is\n"
                "# polarNight. Otherwise an event that raises AlwaysUpError is left\n"
                "# empty and the day is risesOnly, setsOnly or (neither) polarDay.\n"
                % (ephem.__version__, HORIZON))
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["place", "lat", "lon_east", "date", "kind", "transit_utc",
                    "sunrise_utc", "sunset_utc"])
        for name, lat, lon, ymd in rows:
            kind, noon, rise, sset = times(name, lat, lon, ymd)
            w.writerow([name, lat, lon, "%04d-%02d-%02d" % ymd, kind, noon, rise, sset])


INSTANTS = [
    "2027/03/20 12:00:00", "2027/06/21 12:00:00", "2027/09/23 12:00:00",
    "2027/12/22 12:00:00", "2027/02/11 06:30:00", "2027/11/03 21:15:00",
    "2000/01/01 12:00:00", "2024/02/29 00:00:00", "2050/08/01 18:45:00",
]


def write_subsolar():
    path = os.path.join(HERE, "subsolar_points.csv")
    with open(path, "w", newline="") as f:
        f.write("# The subsolar point: the sun's apparent geocentric declination (g_dec)\n"
                "# and the longitude east where its apparent right ascension (g_ra) is\n"
                "# on the meridian (g_ra less Greenwich's apparent sidereal time).\n"
                "# Made by make_sun_times.py with python3-ephem %s.\n" % ephem.__version__)
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["utc", "declination", "subsolar_lon_east"])
        for instant in INSTANTS:
            o = observer(0, 0)
            o.date = instant
            sun = ephem.Sun()
            sun.compute(o)
            lon = ephem.degrees(sun.g_ra - o.sidereal_time()).znorm
            w.writerow([utc(o.date), "%.5f" % math.degrees(sun.g_dec),
                        "%.5f" % math.degrees(lon)])


if __name__ == "__main__":
    write_times()
    write_subsolar()
