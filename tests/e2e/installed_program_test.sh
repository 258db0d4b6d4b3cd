#!/usr/bin/env bash
# Installs the build into a fresh folder whose path holds a space, checks the
# folder, drives the installed program on a virtual display (drive_window.sh)
# and then checks the bytes it left on disk: the book's favourites file and
# the options file. Installing again must keep the user's library, and the
# package must hold the same folder.
#   installed_program_test.sh BUILD_DIR
# Pictures and the program's output stay in BUILD_DIR/e2e.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
artefacts="$build/e2e"
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

fail() {
  echo "e2e: $*" >&2
  exit 1
}

for tool in xvfb-run xdotool import python3 desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is needed (scripts/deps installs it)"
done

prefix="$(mktemp -d "${TMPDIR:-/tmp}/kitchenry e2e.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
folder="$prefix/kitchenry"
install_build() {
  cmake --install "$build" --prefix "$prefix" >"$artefacts/install.log" 2>&1 \
    || { cat "$artefacts/install.log" >&2; fail "cmake --install failed"; }
}
install_build

for file in kitchenry kitchenry-book VCL_Printer/VCLP.EXE kitchenry.png kitchenry.desktop \
            _L_/Desserts_2 _L_/Fish_1 _L_/Salads_3 _L_/Soups_0 _L_/Soups_0.best; do
  [ -e "$folder/$file" ] || fail "the installed folder lacks $file"
done
for program in kitchenry kitchenry-book VCL_Printer/VCLP.EXE; do
  [ -x "$folder/$program" ] || fail "$program is not executable"
done
[ ! -e "$folder/_optiond.dat" ] || fail "a fresh folder already holds _optiond.dat"
desktop-file-validate "$folder/kitchenry.desktop" || fail "the desktop entry is not valid"
grep -qxF "Exec=\"$folder/kitchenry\"" "$folder/kitchenry.desktop" \
  || fail "the desktop entry does not start $folder/kitchenry: $(grep '^Exec=' "$folder/kitchenry.desktop")"
grep -qxF "Icon=$folder/kitchenry.png" "$folder/kitchenry.desktop" || fail "the desktop entry names no installed icon"

xvfb-run -a -s "-screen 0 1024x768x24" "$here/drive_window.sh" "$folder" "$artefacts" \
  || fail "driving the window failed (pictures and kitchenry.log in $artefacts)"

# expect_bytes FILE WHAT BYTES (printf format): the file holds exactly BYTES.
expect_bytes() {
  local expected="$prefix/expected"
  printf "$3" >"$expected"
  cmp -s "$expected" "$1" || fail "$2 holds '$(od -c "$1" | head -n 3)' instead of '$(od -c "$expected" | head -n 3)'"
}
# GAZPACHO is the fifth recipe (record index 4): four empty entries, then its mark.
expect_bytes "$folder/_L_/Soups_0.best" "the favourites file" '5 0 0 0 0 2 5 \tBEST1 1'
# A first run writes the hint setting, then the colour scheme (Marble).
expect_bytes "$folder/_optiond.dat" "the options file" '4 5 HINTS1 16 COLORS1 2'

install_build
expect_bytes "$folder/_L_/Soups_0.best" "the favourites file after installing again" '5 0 0 0 0 2 5 \tBEST1 1'
# The package holds the same folder, ready to extract anywhere.
cpack --config "$build/CPackConfig.cmake" -B "$prefix/package" >"$artefacts/cpack.log" 2>&1 \
  || { cat "$artefacts/cpack.log" >&2; fail "cpack failed"; }
listing="$(tar tzf "$prefix"/package/kitchenry-*.tar.gz)"
for file in kitchenry/kitchenry kitchenry/kitchenry-book kitchenry/VCL_Printer/VCLP.EXE \
            kitchenry/kitchenry-desktop-entry kitchenry/kitchenry.png kitchenry/_L_/Soups_0; do
  grep -qxF "$file" <<<"$listing" || fail "the package lacks $file"
done
# An entry made while packaging would name the packaging machine's folders.
! grep -qxF kitchenry/kitchenry.desktop <<<"$listing" || fail "the package holds a desktop entry"
echo "e2e: the installed program works; picture in $artefacts/kitchenry-e2e.png"
