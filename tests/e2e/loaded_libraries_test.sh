#!/bin/sh
# loaded_libraries_test.sh QUORVEX TMPDIR
# The libraries only some runs need are loaded only by those runs: the
# dialogue, --version, predict and a batch start without the picture, PDF,
# download or GIS libraries; a picture, a PDF and a GIS file bring theirs
# (and only theirs). The tz database's reader comes with the first local
# time: predict and plan load it, --version and the dialogue do not.
set -u
quorvex=$1 tmp=$2
rm -rf "$tmp"; mkdir -p "$tmp"
heavy='libcairo|libfontconfig|libhpdf|libcurl|libgdal|quorvex-(pdf|picture|solar-fetch|gis)'
clock='libdate-tz|quorvex-zone'
toml='libtomlplusplus|quorvex-settings-toml'
status=0
fail() { echo "loaded_libraries_test: $*" >&2; status=1; }

# The shared objects a run opens, as the dynamic loader reports them.
loaded() {  # loaded NAME COMMAND... (standard input from $tmp/in)
  name=$1; shift
  LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/$name" "$@" < "$tmp/in" > /dev/null 2>&1
  cat "$tmp/$name".* 2>/dev/null | sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sort -u
}
expect_light() {
  name=$1; shift
  found=$(loaded "$name" "$@" | grep -E "$heavy")
  [ -z "$found" ] || fail "$name loads $(echo $found)"
}
expect_loads() {
  name=$1 pattern=$2; shift 2
  loaded "$name" "$@" | grep -qE "$pattern" || fail "$name does not load $pattern (is the check itself working?)"
}
expect_not() {
  name=$1 pattern=$2; shift 2
  found=$(loaded "$name" "$@" | grep -E "$pattern")
  [ -z "$found" ] || fail "$name loads $(echo $found)"
}

export QUORVEX_CONFIG=/dev/null
printf 'W1AW\n9\n42,71\n15,3\nS\n100\nY\nN\nD\n' > "$tmp/in"
expect_light version "$quorvex" --version
QUORVEX_PRINTER="$tmp/copy.prn" expect_light dialogue "$quorvex"
expect_not version-clock "$clock" "$quorvex" --version
QUORVEX_PRINTER="$tmp/copy.prn" expect_not dialogue-clock "$clock" "$quorvex"
# The TOML reader comes only with a settings file to read.
expect_not version-toml "$toml" "$quorvex" --version
QUORVEX_PRINTER="$tmp/copy.prn" expect_not dialogue-toml "$toml" "$quorvex"
printf 'paper = "letter"\n' > "$tmp/settings.toml"
QUORVEX_CONFIG="$tmp/settings.toml" QUORVEX_PRINTER="$tmp/copy.prn" expect_loads dialogue-settings quorvex-settings-toml "$quorvex"
expect_light predict "$quorvex" predict FN42 paris --date 15,3 --ssn 100 --format json
expect_loads predict-clock quorvex-zone "$quorvex" predict FN42 paris --date 15,3 --ssn 100 --format json
printf 'FN42 paris --date 15,3 --ssn 100\nJO01 tokyo --date 1,7 --flux 90\n' > "$tmp/batch"
expect_light batch "$quorvex" predict --batch "$tmp/batch" --format csv
expect_light map-csv "$quorvex" map FN42 --date 15,3 --ssn 100 --hour 1 --format csv
expect_light map-cells "$quorvex" map FN42 --date 15,3 --ssn 100 --hour 1 --format geojson --cells

QUORVEX_PRINTER="$tmp/copy.pdf" expect_loads pdf libhpdf "$quorvex"
expect_loads picture libcairo "$quorvex" map FN42 --date 15,3 --ssn 100 --output "$tmp/m.png"
expect_not picture-alone 'libgdal|quorvex-gis' "$quorvex" map FN42 --date 15,3 --ssn 100 --output "$tmp/m.png"
expect_loads geotiff libgdal "$quorvex" map FN42 --date 15,3 --ssn 100 --output "$tmp/m.tif"
expect_not geotiff-alone 'libcairo|quorvex-picture' "$quorvex" map FN42 --date 15,3 --ssn 100 --output "$tmp/m.tif"
expect_loads band-areas libgdal "$quorvex" map FN42 --date 15,3 --ssn 100 --hour 1 --format geojson

# Without its modules beside it the program still runs its dialogue, and a
# run that needs the clock says in one line what it could not open.
mkdir -p "$tmp/alone"; cp "$quorvex" "$tmp/alone/quorvex"
QUORVEX_PRINTER="$tmp/alone.prn" "$tmp/alone/quorvex" < "$tmp/in" > "$tmp/alone.out" 2>&1 \
  || fail "the dialogue without modules ends with $?"
grep -q 'BEARING' "$tmp/alone.out" || fail "the dialogue without modules shows no report"
"$tmp/alone/quorvex" predict FN42 paris --date 15,3 --ssn 100 > "$tmp/alone.txt" 2> "$tmp/alone.err"
code=$?
[ "$code" = 1 ] || fail "predict without the zone module ends with $code, not 1"
[ "$(wc -l < "$tmp/alone.err")" = 1 ] && grep -q '^quorvex: the time-zone module cannot be opened: ' "$tmp/alone.err" \
  || fail "predict without the zone module says: $(cat "$tmp/alone.err")"
QUORVEX_CONFIG="$tmp/settings.toml" "$tmp/alone/quorvex" < "$tmp/in" > "$tmp/alone.txt" 2> "$tmp/alone.err"
code=$?
[ "$code" = 1 ] || fail "a settings file without the TOML module ends with $code, not 1"
[ "$(wc -l < "$tmp/alone.err")" = 1 ] && grep -q "^quorvex: $tmp/settings.toml: TOML cannot be read: " "$tmp/alone.err" \
  || fail "a settings file without the TOML module says: $(cat "$tmp/alone.err")"
exit $status
