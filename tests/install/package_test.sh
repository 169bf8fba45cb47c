#!/usr/bin/env bash
# package_test.sh CPACK BUILD_DIR SCRATCH VERSION
# Makes the Debian package of the built tree with cpack in SCRATCH, unpacks
# it there, and checks that the unpacked program works where it lies, with
# its own data, and that the package says what it needs.
set -euo pipefail
cpack=$1 build=$2 scratch=$3 version=$4

fail() { echo "package_test: $*" >&2; exit 1; }
export QUORVEX_CONFIG=/dev/null  # no user's settings in the comparisons

rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(realpath "$scratch")
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/cpack" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/cpack/*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# The metadata: what dpkg-shlibdeps found, and what was named by hand.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == quorvex ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version), not $version"
[[ $(field Section) == hamradio ]] || fail "Section is $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description) == *MUF* ]] || fail "Description: $(field Description)"
depends=", $(field Depends),"
for needed in fonts-dejavu-core ca-certificates tzdata hamradio-files libc6 libncursesw6; do
  [[ $depends == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(field Recommends) == *cups-client* ]] || fail "Recommends: $(field Recommends)"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/quorvex
[[ -x $program ]] || fail "no program in usr/bin"
[[ -f $root/usr/share/quorvex/coastlines.txt && -f $root/usr/share/quorvex/land_mask.txt ]] ||
  fail "no coastline data in usr/share/quorvex"

first=$("$program" --version | head -1)
[[ $first == "quorvex (QUORVEX) $version" ]] || fail "--version says: $first"

# The unpacked program gives the built program's figures.
answers='W1AW\n9\n42,71\n15,3\nS\n100\nN\nN\nD\n'
printf '%b' "$answers" | "$program" | grep -q "BEARING:  55  degrees east of true north." ||
  fail "the unpacked program did not report the dialogue's case"
for arguments in "predict FN42 paris --date 15,3 --ssn 100 --format csv" \
                 "map 41N,71W --date 15,3 --ssn 100 --hour 14 --format csv"; do
  read -ra words <<< "$arguments"
  "$program" "${words[@]}" > "$scratch/unpacked.out" || fail "the unpacked program failed: $arguments"
  "$build/quorvex" "${words[@]}" > "$scratch/built.out"
  cmp -s "$scratch/unpacked.out" "$scratch/built.out" || fail "the unpacked program differs: $arguments"
done

# The picture uses the data beside the unpacked program: damaged there,
# the map must say so, rather than find another copy.
map=(map '41N,71W' --date '15,3' --ssn 100 --format svg)
"$program" "${map[@]}" > "$scratch/map.svg" || fail "the unpacked program drew no map"
grep -q '</svg>' "$scratch/map.svg" || fail "the map is not a whole SVG"
mv "$root/usr/share/quorvex/coastlines.txt" "$scratch/coastlines.txt"
echo "not coastlines" > "$root/usr/share/quorvex/coastlines.txt"
status=0
"$program" "${map[@]}" > /dev/null 2> "$scratch/map.err" || status=$?
mv "$scratch/coastlines.txt" "$root/usr/share/quorvex/coastlines.txt"
((status == 1)) && grep -qF "$root/usr/share/quorvex/coastlines.txt is damaged" "$scratch/map.err" ||
  fail "the map did not read the unpacked data (status $status): $(cat "$scratch/map.err")"

# The manual page where man looks, and the documents Debian asks for.
page=$(man -M "$root/usr/share/man" -w quorvex) || fail "man does not find the manual page"
[[ $page == "$root/usr/share/man/man1/quorvex.1.gz" ]] || fail "man found $page"
man -M "$root/usr/share/man" quorvex 2> /dev/null | grep -q QUORVEX || fail "the manual page does not render"
doc=$root/usr/share/doc/quorvex
grep -q GSHHG "$doc/copyright" && grep -q LGPL-3 "$doc/copyright" ||
  fail "the copyright file does not give the coastlines' source and licence"
logged=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[[ $logged == "$version" ]] || fail "the changelog's last entry is $logged, not $version"

# The completions are the unpacked program's own, and each level of the
# command line completes every subcommand and option the parser has.
bash_file=$root/usr/share/bash-completion/completions/quorvex
zsh_file=$root/usr/share/zsh/vendor-completions/_quorvex
cmp -s "$bash_file" <("$program" --completions bash) || fail "the bash completion is stale"
cmp -s "$zsh_file" <("$program" --completions zsh) || fail "the zsh completion is stale"
"$program" --completions words > "$scratch/words"
grep -q $'^quorvex\tpredict$' "$scratch/words" && grep -q $'^quorvex predict\t--date$' "$scratch/words" ||
  fail "the parser's word list lacks predict or its --date: $(cat "$scratch/words")"
# Values from the tables that check them, after an option, a key or in a
# destination's place; the country file's entities where it is installed.
values=($'quorvex predict --format\tbands' $'quorvex plan --format\ttext' $'quorvex map --format\tgeotiff'
        $'quorvex plan --band\t6m' $'quorvex map --band\t80m' $'quorvex map --projection\tplate-carree'
        $'quorvex map --hours\tall' $'quorvex config set\tsolar.giro_url' $'quorvex config unset\tpaper'
        $'quorvex config set paper\tletter' $'quorvex config set format\tbands' $'quorvex predict\tbuenos aires'
        $'quorvex plan\tpretoria' $'quorvex map --to\tparis')
[[ -f /usr/share/hamradio-files/cty.dat ]] &&
  values+=($'quorvex predict\tsouth africa' $'quorvex plan\tcote d\'ivoire' $'quorvex map --to\tst. kitts & nevis')
for value in "${values[@]}"; do
  grep -qxF "$value" "$scratch/words" || fail "the word list lacks the value: $value"
done
grep -qxF $'quorvex predict --format\ttext' "$scratch/words" && fail "predict is offered plan's format"
cut -f1 "$scratch/words" | sort -u > "$scratch/commands"
while read -r command; do
  awk -F'\t' -v c="$command" '$1 == c { print $2 }' "$scratch/words" | sort > "$scratch/expected"
  # bash: the completion function, as bash calls it after "COMMAND ".
  bash -c 'source "$1"; read -ra COMP_WORDS <<< "$2"; COMP_WORDS+=(""); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
           _quorvex; printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_file" "$command" | sort > "$scratch/bash"
  missing=$(comm -23 "$scratch/expected" "$scratch/bash")
  [[ -z $missing ]] || fail "bash does not complete '$command' with: $missing"
  # zsh: the same, with the completion system's functions noting what they get.
  if command -v zsh > /dev/null; then
    zsh -c '_describe() { local -a items=("${(@P)${@[-1]}}"); print -rl -- "${items[@]%%:*}"; }
            _files() { print FILES; }; _message() { print MESSAGE; }
            words=(${(s: :)2} ""); CURRENT=${#words}; source "$1"' _ "$zsh_file" "$command" |
      sort > "$scratch/zsh"
    missing=$(comm -23 "$scratch/expected" "$scratch/zsh")
    [[ -z $missing ]] || fail "zsh does not complete '$command' with: $missing"
  fi
done < "$scratch/commands"
# An option's value: a file name after a FILE option, nothing after another.
(cd "$scratch" && bash -c 'source "$1"; COMP_WORDS=(quorvex predict --batch wor); COMP_CWORD=3
                           _quorvex; printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_file") |
  grep -qx words || fail "bash offers no file names after --batch"
# A value of several words (or a quote) is one completion, whole.
bash -c 'source "$1"; COMP_WORDS=(quorvex predict buen); COMP_CWORD=2; _quorvex
         printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_file" | grep -qx "buenos aires" ||
  fail "bash does not complete buenos aires whole"
if [[ -f /usr/share/hamradio-files/cty.dat ]]; then
  bash -c 'source "$1"; COMP_WORDS=(quorvex plan FN42 cote); COMP_CWORD=3; _quorvex
           printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_file" | grep -qx "cote d'ivoire" ||
    fail "bash does not complete cote d'ivoire whole"
fi
bash -c 'source "$1"; COMP_WORDS=(quorvex predict --date ""); COMP_CWORD=3; _quorvex
         printf "%s" "${COMPREPLY[@]}"' _ "$bash_file" | grep -q . && fail "bash completes a value of --date"

# Lintian, Debian's own check of the package, where it is installed.
if command -v lintian > /dev/null; then
  lintian --fail-on error,warning "$deb" > "$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian found errors or warnings"; }
fi
echo "packaged, unpacked and ran from $root"
