#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a packager and a player get:
# the installed game runs headless from another folder, the desktop entry and the
# metainfo validate, every icon size is there, a moved copy of the tree still runs,
# and a tree without its assets fails with a message instead of starting empty.
# Usage: install-test.sh BUILD_FOLDER APPLICATION_ID VERSION
set -euo pipefail
build="$1"
id="$2"
version="$3"

for validator in desktop-file-validate appstreamcli; do
  if ! command -v "$validator" >/dev/null; then
    if [ -n "${TW_REQUIRE_INSTALL_VALIDATORS:-}" ]; then
      echo "install test: $validator is missing" >&2
      exit 1
    fi
    echo "install test skipped: $validator is missing (scripts/install-deps installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

# A headless run of an installed game from the root folder, so nothing is found
# relative to the current folder. Extra arguments go to the game.
play() {
  local game="$1"
  shift
  (cd / && "$game" --headless --frames 120 --data-dir "$work/data" "$@")
}

# Spaces in the prefix show that nothing on the way splits a path.
prefix="$work/install prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

echo "== the installed game runs from /"
play "$prefix/bin/tumblewick" --seed 1 --dump-state "$work/state.json"
grep -q '"objects"' "$work/state.json" || fail "no state dump"
grep -q '"name": "Game"' "$work/state.json" || fail "the game scene did not load from the installed assets"
[ "$("$prefix/bin/tumblewick" --version)" = "tumblewick $version" ] || fail "--version does not say tumblewick $version"

echo "== desktop entry, metainfo, icons, manual page"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -s "$prefix/share/tumblewick/WindowIcon.png" ] || fail "no window icon among the assets"
[ -s "$prefix/share/man/man6/tumblewick.6" ] || fail "no manual page"
if command -v groff >/dev/null; then
  warnings="$(groff -man -ww -z "$prefix/share/man/man6/tumblewick.6" 2>&1)"
  [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
fi

echo "== a moved tree still runs"
mv "$prefix" "$work/moved tree"
play "$work/moved tree/bin/tumblewick" --dump-state "$work/moved-state.json"
grep -q '"name": "Game"' "$work/moved-state.json" || fail "the moved tree did not reach the game scene"

echo "== a tree without its assets fails and says why"
mkdir -p "$work/bare/bin"
cp "$work/moved tree/bin/tumblewick" "$work/bare/bin/"
status=0
play "$work/bare/bin/tumblewick" 2>"$work/bare.txt" || status=$?
[ "$status" -ne 0 ] || fail "a tree without share/tumblewick exited 0"
grep -q "no game assets found" "$work/bare.txt" || fail "no message for missing assets: $(cat "$work/bare.txt")"

mkdir -p "$work/bare/share/tumblewick"
status=0
play "$work/bare/bin/tumblewick" 2>"$work/empty.txt" || status=$?
[ "$status" -ne 0 ] || fail "a tree with an empty share/tumblewick exited 0"
grep -q "the level catalogue cannot be loaded" "$work/empty.txt" || fail "no message for a missing level catalogue: $(cat "$work/empty.txt")"

printf '{"levels": []}\n' >"$work/bare/share/tumblewick/Level Setting.json"
status=0
play "$work/bare/bin/tumblewick" 2>"$work/no-levels.txt" || status=$?
[ "$status" -ne 0 ] || fail "a level catalogue without levels exited 0"
grep -q "the level catalogue cannot be loaded.*at least one level" "$work/no-levels.txt" ||
  fail "no message for a catalogue without levels: $(cat "$work/no-levels.txt")"
rm -rf "$work/bare/share"

mkdir -p "$work/stale"
cp "$work/moved tree/bin/tumblewick" "$work/stale/"
printf '%s\n' "$work/gone/assets" >"$work/stale/asset-folders.txt"
status=0
play "$work/stale/tumblewick" 2>"$work/stale.txt" || status=$?
[ "$status" -ne 0 ] || fail "a build folder naming a missing asset folder exited 0"
grep -q "which is not a folder" "$work/stale.txt" || fail "no message for a stale asset-folders.txt: $(cat "$work/stale.txt")"

echo "== --assets names every asset folder"
play "$work/bare/bin/tumblewick" --assets "$work/moved tree/share/tumblewick" --dump-state "$work/named-state.json"
grep -q '"name": "Game"' "$work/named-state.json" || fail "--assets did not reach the game scene"

echo "install test: passed"
