#!/usr/bin/env bash
# A disc for both desktops, made from the Tourbook menus by the Create Autorun
# Application wizard with the players the editor carries: under Wine its
# Autorun.exe shows the menu, and its autorun.sh shows the same menu through
# the Linux player, which reads the package of that Autorun.exe; then the
# same from the tree its disc image (lorikeet-menu iso) extracts to.
#
#   both-desktops.sh RUN WINDOWS_BIN WIZARD_DISC EDITOR LORIKEET_MENU MENUS DOCS
#
# RUN is the Wine run of tests/windows/run-wine.sh (its prefix and display,
# which the Linux player shares); WINDOWS_BIN holds probe_player_window.exe;
# WIZARD_DISC drives the wizard headless (tests/programs/wizard_disc.cpp);
# EDITOR is "Lorikeet Menu Editor.exe"; MENUS the Tourbook's menu files and
# its sound; DOCS its docs folder.
set -uo pipefail

run=$1 bin=$2 wizard=$3 editor=$4 menu_tool=$5 menus=$6 docs=$7
source "$(dirname "$0")/player-checks.sh"

work=$(mktemp -d)
disc="$work/disc"
mkdir -m 700 "$work/runtime"
player_pid=
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
  wine taskkill /f /im Autorun.exe >/dev/null 2>&1
  # The extracted tree keeps the image's modes, its folders among them.
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

title="Tourbook - a Lorikeet sample disc"
is_title() { is_caption_of "$1" "$title"; }

# "FPAK" where the file's last four bytes say its package starts.
carries_package() {
  local size at
  size=$(stat -c %s "$1")
  [ "$size" -ge 8 ] || return 1
  at=$(tail -c 4 "$1" | od -An -tu4 | tr -d ' ')
  [ "$at" -ge 1 ] && [ $((at + 3)) -le "$size" ] && [ "$(tail -c +"$at" "$1" | head -c 4)" = FPAK ]
}

# The Windows player from ROOT: its menu window's caption and buttons; its
# exit button ends it.
windows_menu() {  # root
  local menu cx cy bx by bw bh ended
  (cd "$1" && exec wine Autorun.exe </dev/null >/dev/null 2>&1) &
  player_pid=$!
  if wait_for eval 'is_title "$(probe menu | sed -n "s/^caption //p")"'; then
    echo "ok: $1: the Windows menu window is captioned with the title"
  else
    fail "$1: no Windows menu window captioned '$title'"
  fi
  menu=$(probe menu)
  read -r _ _ _ cw ch <<<"$(grep '^client ' <<<"$menu")"
  expect_eq "$1: Windows menu's client size" "278 434" "$cw $ch"
  expect_eq "$1: Windows menu's first and last buttons" "button 1 2 188 274 24 &Welcome
button 9 2 408 274 24 E&xit" "$(grep -E '^button (1|9) ' <<<"$menu")"
  read -r _ cx cy _ _ <<<"$(grep '^client ' <<<"$menu")"
  read -r _ _ bx by bw bh _ <<<"$(grep '^button 9 ' <<<"$menu")"
  click_at $((cx + bx + bw / 2)) $((cy + by + bh / 2))
  ended=no
  wait_for eval '! kill -0 '"$player_pid"' 2>/dev/null' && ended=yes
  expect_eq "$1: the exit button ended the Windows player" yes "$ended"
  player_pid=
}

# The Linux player through ROOT's autorun.sh, started from elsewhere: its
# window named with the menu's title, as large as the Windows player's.
linux_menu() {  # root
  local xid name size
  # On the X display, whatever platform the tests' Qt programs are given.
  (cd / && QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" exec sh "$1/autorun.sh" </dev/null \
    >"$work/linux.log" 2>&1) &
  player_pid=$!
  find_window() {
    xid=$(xdotool search --all --pid "$player_pid" --name . 2>/dev/null | head -n 1)
    [ -n "$xid" ] && is_title "$(xdotool getwindowname "$xid")"
  }
  if wait_for find_window; then
    echo "ok: $1: the Linux menu window is captioned with the title"
  else
    fail "$1: no Linux menu window captioned '$title' ($(cat "$work/linux.log"))"
  fi
  if [ -n "$xid" ]; then
    size=$(xwininfo -id "$xid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    expect_eq "$1: Linux menu's size" "278 434" "$size"
  fi
  kill "$player_pid" 2>/dev/null
  wait "$player_pid" 2>/dev/null
  player_pid=
}

# The disc, made by the wizard: both desktops offered and chosen; the menus'
# sound and documents beside the application, as the publisher puts them
# before the wizard checks that every button's target is on the disc.
mkdir -p "$disc"
cp -r "$docs" "$disc/docs"
cp "$menus/noaction.wav" "$disc/"
made=$(QT_QPA_PLATFORM=offscreen "$wizard" "$editor" "$menus" main.mnf "$disc") || fail "the wizard: $made"
expect_eq "the wizard" "desktops: both
files: Autorun.exe autorun.bin Autorun.inf autorun.sh" "$made"

# One package: Autorun.exe (a Windows program) carries it, autorun.bin (the
# Linux player) none, and lorikeet-menu reads the one of Autorun.exe for both.
expect_eq "Autorun.exe's header" MZ "$(head -c 2 "$disc/Autorun.exe")"
expect_eq "autorun.bin's header" "$(printf '\177ELF')" "$(head -c 4 "$disc/autorun.bin")"
carries_package "$disc/Autorun.exe" && held=yes || held=no
expect_eq "Autorun.exe carries the package" yes "$held"
carries_package "$disc/autorun.bin" && held=yes || held=no
expect_eq "autorun.bin carries a package" no "$held"
listed=$("$menu_tool" list "$disc/Autorun.exe" 2>&1)
expect_eq "the package's members, the first menu first" "main.mnf help.mnf tours.mnf" \
  "$(awk 'NF == 3 && $3 ~ /\.mnf$/ {print $3}' <<<"$listed" | paste -sd ' ')"
expect_eq "what list reads for autorun.bin" "$listed" "$("$menu_tool" list "$disc/autorun.bin" 2>&1)"

windows_menu "$disc"
linux_menu "$disc"

# The disc image, extracted: the names and modes of the folder, and both
# players start from it.
"$menu_tool" iso -o "$work/disc.iso" "$disc" >/dev/null || fail "lorikeet-menu iso"
osirrox -indev "$work/disc.iso" -extract / "$work/image" >/dev/null 2>&1 || fail "osirrox"
tree() { (cd "$1" && find . -type f -printf '%p %m %s\n' | sort); }
expect_eq "the extracted tree" "$(tree "$disc")" "$(tree "$work/image")"
windows_menu "$work/image"
linux_menu "$work/image"

[ "$failures" -eq 0 ]
