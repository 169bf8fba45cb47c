#!/bin/sh
# Rebuilds coastlines.txt and land_mask.txt from the GSHHG crude-resolution
# shorelines that Debian's gmt-gshhg-low installs, with GMT's own tools.
# Needs: gmt (6.x), gmt-gshhg-low, awk. Run from any folder:
#   sh data/coastlines/make_coastlines.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Shorelines of land (level 1) and of the lakes in it (level 2) whose area is
# at least 5000 km2, over the whole world, crude resolution.
region=-Rd
areas=-A5000/1/2
gmt coast $region -Dc $areas -W -M > shore.txt
# GMT cuts the shorelines at its storage bins; join the pieces again.
gmt connect shore.txt -T0.001 > joined.txt

version=$(dpkg-query -W -f='${Version}' gmt-gshhg-low 2>/dev/null || echo unknown)

# Round to 0.1 degree, drop points that round onto the one before, and
# drop lines left with fewer than 3 points; end with the counts.
awk -v version="$version" '
  function flush() {
    if (n >= 3) { print ">"; for (i = 1; i <= n; ++i) print pts[i]; ++lines; points += n }
    n = 0; last = ""
  }
  BEGIN {
    print "# World coastlines: GSHHG " "crude resolution, land and lakes of 5000 km2 and more,"
    print "# from the Debian package gmt-gshhg-low " version " (LGPL-3+), exported with GMT"
    print "# and rounded to 0.1 degree by make_coastlines.sh. Each line after \">\" is"
    print "# longitude (east positive, -180..180) and latitude (north positive), degrees."
  }
  /^>/ { flush(); next }
  {
    p = sprintf("%.1f %.1f", $1, $2)
    sub(/^-0\.0 /, "0.0 ", p); sub(/ -0\.0$/, " 0.0", p)
    if (p != last) { pts[++n] = p; last = p }
  }
  # The count of lines and points last, so that a reader can tell a whole
  # file from an empty or cut one.
  END { flush(); print "end " lines + 0 " lines " points + 0 " points" }
' joined.txt > "$here/coastlines.txt"

# Land (1) or water (0) for every cell of half a degree, from the same
# shorelines: 720 cells per row from 180 W eastwards, rows from 90 N
# southwards. Each row is written as run lengths, starting with water.
gmt grdlandmask $region -I0.5 -Dc $areas -r -Gmask.nc
gmt grd2xyz mask.nc > mask.xyz
awk -v version="$version" '
  BEGIN {
    print "# Land mask of half a degree from the GSHHG crude-resolution shorelines"
    print "# (Debian gmt-gshhg-low " version ", LGPL-3+), made with GMT grdlandmask"
    print "# by make_coastlines.sh. 360 rows from 90 N to 90 S, each 720 cells from"
    print "# 180 W eastwards, as run lengths alternating water and land, water first."
    print "720 360"
  }
  {
    v = ($3 > 0.5) ? 1 : 0
    if (col == 0) { line = ""; cur = 0; run = 0 }
    if (v == cur) ++run; else { line = line run " "; cur = v; run = 1 }
    if (++col == 720) { print line run; col = 0 }
  }
' mask.xyz > "$here/land_mask.txt"
