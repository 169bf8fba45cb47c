#!/bin/sh
# install_test.sh CMAKE BUILD_DIR STAGE_DIR
set -eu
cmake=$1 build=$2 stage=$3
rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage" > /dev/null

fail() { echo "install_test: $*" >&2; exit 1; }

[ -x "$stage/bin/quorvex" ] || fail "no program in $stage/bin"
out=$(printf 'W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\nD\n' | "$stage/bin/quorvex") ||
  fail "the installed program failed"
printf '%s\n' "$out" | grep -q "BEARING:  55  degrees east of true north." ||
  fail "the installed program did not report the case"

# The world map finds the coastlines installed beside the program.
[ -f "$stage/share/quorvex/coastlines.txt" ] || fail "no coastline data in $stage/share/quorvex"
"$stage/bin/quorvex" map 41N,71W --date 15,3 --ssn 100 --format svg > "$stage/map.svg" ||
  fail "the installed program drew no map"
grep -q '</svg>' "$stage/map.svg" || fail "the installed program's map is not a whole SVG"
# and writes a GeoTIFF through the GIS module installed beside it.
[ -f "$stage/lib/quorvex/modules/quorvex-gis.so" ] || fail "no GIS module in $stage/lib/quorvex/modules"
"$stage/bin/quorvex" map 41N,71W --date 15,3 --ssn 100 --hour 3 --output "$stage/map.tif" ||
  fail "the installed program wrote no GeoTIFF"

# The download module is found beside the installed program: an update
# against a closed port on this machine fails to connect, not to load it
# (both services' addresses there, so that nothing leaves the machine).
[ -f "$stage/lib/quorvex/modules/quorvex-solar-fetch.so" ] || fail "no download module in $stage/lib/quorvex/modules"
if err=$(NO_PROXY="*" no_proxy="*" XDG_CACHE_HOME="$stage/cache" QUORVEX_SOLAR_URL=http://127.0.0.1:1 \
           QUORVEX_SOLAR_GIRO_URL=http://127.0.0.1:1 "$stage/bin/quorvex" solar update 2>&1); then
  fail "an update from a closed port succeeded"
fi
case $err in
  *"cannot connect"*) ;;
  *) fail "the installed update did not reach its download: $err" ;;
esac

page=$(man -M "$stage/share/man" -w quorvex) || fail "man does not find the manual page"
[ "$page" = "$stage/share/man/man1/quorvex.1.gz" ] || fail "man found $page"
man -M "$stage/share/man" quorvex 2>/dev/null | grep -q QUORVEX || fail "the manual page does not render"
for file in share/bash-completion/completions/quorvex share/zsh/vendor-completions/_quorvex \
            share/doc/quorvex/copyright share/doc/quorvex/changelog.gz share/doc/quorvex/output-columns.md; do
  [ -s "$stage/$file" ] || fail "no $file"
done
echo "installed and ran from $stage"
