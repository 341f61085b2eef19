#!/usr/bin/env bash
# The Windows player under Wine, packed with the Tourbook menus: its window as
# the X server sees it (caption, size, place, the icon beside it, a pixel of
# the picture), its buttons as Win32 reports them, a sub-menu and back, a
# document opened through Wine's shell, the exit button, and a damaged
# package; then a menu taller than the screen with its texts in other
# scripts.
#
#   player-window.sh RUN WINDOWS_BIN LORIKEET_MENU MENUS DOCS LINUX_PLAYER
#
# RUN is the Wine run of tests/windows/run-wine.sh (its prefix and display);
# WINDOWS_BIN holds Autorun.exe and probe_player_window.exe; MENUS the
# Tourbook's menu files; DOCS its docs folder; LINUX_PLAYER the player that
# goes beside Autorun.exe on a disc for both desktops.
set -uo pipefail

run=$1 bin=$2 menu_tool=$3 menus=$4 docs=$5 linux_player=$6
source "$(dirname "$0")/player-checks.sh"

disc=$(mktemp -d)
player_pid=
associated=
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
  # The notepad a document opened, and anything else this test started.
  wine taskkill /f /im notepad.exe >/dev/null 2>&1
  wine taskkill /f /im Autorun.exe >/dev/null 2>&1
  [ -n "$associated" ] && wine reg delete 'HKCR\.txt' /f >/dev/null 2>&1
  rm -rf "$disc"
}
trap cleanup EXIT

menu_caption_is_rotation_of() {  # title: the caption, or a step of its scrolling
  is_caption_of "$(probe menu | sed -n 's/^caption //p')" "$1"
}

# The Tourbook disc with the Windows player, and a red icon beside it.
cp -r "$docs" "$disc/docs"
convert -size 32x32 xc:red "$disc/Autorun.ico"
"$menu_tool" pack --windows-player "$bin/Autorun.exe" --linux-player "$linux_player" -o "$disc/Autorun.exe" \
  "$menus/main.mnf" "$menus/tours.mnf" "$menus/help.mnf" >/dev/null || { echo "FAIL: packing" >&2; exit 1; }
"$menu_tool" dump --png "$disc/frames" "$menus/main.mnf" >/dev/null

(cd "$disc" && exec wine Autorun.exe </dev/null >/dev/null 2>&1) &
player_pid=$!
title="Tourbook - a Lorikeet sample disc"
wait_for menu_caption_is_rotation_of "$title" || fail "no menu window captioned '$title'"

# The window as the X server sees it: the client area, 278 x 434 (the 270 x 180
# picture and nine buttons, as the Linux player lays them out), named with the
# caption, centred on the screen (Position 0) by its outer size.
menu=$(probe menu)
read -r _ wx wy ww wh <<<"$(grep '^window ' <<<"$menu")"
read -r _ cx cy cw ch <<<"$(grep '^client ' <<<"$menu")"
expect_eq "client size" "278 434" "$cw $ch"
read -r sw sh <<<"$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')"
expect_eq "outer place (centred)" "$(((sw - ww) / 2)) $(((sh - wh) / 2))" "$wx $wy"
xid=$(xdotool search --name "Lorikeet sample disc|Tourbook" | head -n 1)
if [ -z "$xid" ]; then
  fail "no X window named after the caption"
else
  geometry=$(xwininfo -id "$xid")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
  expect_eq "X window" "$cx $cy 278 434" "$x $y $w $h"
  # The icon beside the player is the window's: its first pixel opaque red.
  icon=$(xprop -id "$xid" -notype 32c _NET_WM_ICON | sed 's/.*= //' | tr -d ' ')
  expect_eq "the icon beside the player" "32,32,4294901760" "$(cut -d, -f1-3 <<<"$icon")"
fi

# The buttons where the layout puts them: the column below the picture's
# panel (2 + 180 + 4 + 2), each 24 high, three pixels and a divider of four
# after buttons 3, 5, 7 and 8.
expected_buttons="button 1 2 188 274 24 &Welcome
button 2 2 212 274 24 &Read me
button 3 2 236 274 24 &Browse the disc
button 4 2 267 274 24 &Tours
button 5 2 291 274 24 &Help
button 6 2 322 274 24 Visit our &web site
button 7 2 346 274 24 &E-mail us
button 8 2 377 274 24 &Quiet corner
button 9 2 408 274 24 E&xit"
expect_eq "buttons" "$expected_buttons" "$(grep '^button ' <<<"$menu")"

# A pixel of the picture (at 40, 150 in the picture, inside Panel1 and
# Image1 at 4, 4) is that of one of the menu's frames, as the animation runs.
shot="$disc/shot.png"
import -window root "$shot"
screen_pixel=$(convert "$shot" -format "%[pixel:p{$((cx + 4 + 40)),$((cy + 4 + 150))}]" info:)
found=no
for frame in "$disc"/frames/frame-*.png; do
  [ "$(convert "$frame" -alpha off -format "%[pixel:p{40,150}]" info:)" = "$screen_pixel" ] && found=yes
done
expect_eq "picture pixel from a frame" yes "$found"
# A button's face is drawn: the middle of button 1's top edge is its outline.
expect_eq "button outline" "srgb(171,171,171)" \
  "$(convert "$shot" -format "%[pixel:p{$((cx + 100)),$((cy + 188))}]" info:)"

# "&Tours" opens the sub-menu tours.mnf in the same window.
click_at $((cx + 100)) $((cy + 267 + 12))
wait_for menu_caption_is_rotation_of "Tours" || fail "Tours did not open the sub-menu"
expect_eq "sub-menu's first button" "button 1 2 188 274 24 &Coast walk" "$(probe menu | grep '^button 1 ')"

# "Tour &notes" (%docs\tours.txt): with no program associated with ".txt"
# (a fresh Wine prefix has none) the viewer message; once ".txt" is Wine's
# text file type, Wine's shell opens it in its notepad.
menu=$(probe menu)
read -r _ cx cy _ _ <<<"$(grep '^client ' <<<"$menu")"
read -r _ _ bx by bw bh _ <<<"$(grep '^button 3 ' <<<"$menu")"
wine reg delete 'HKCR\.txt' /f >/dev/null 2>&1
click_at $((cx + bx + bw / 2)) $((cy + by + bh / 2))
box=""
wait_for eval 'box=$(probe message)' || fail "no message for a document without a program"
expect_eq "no viewer" "caption Autorun
text You do not appear to have a suitable viewer (or version) able to open the file:||||%docs\tours.txt" "$box"
# The probe answered the box. Its window can be gone while the player's
# thread is still closing it (Wine waits up to seconds for the X server to
# withdraw it) and its owner still disabled: a click then is dropped, as
# Windows drops one on a disabled window. click_at waits for the menu to take
# clicks again.
wait_for eval '! probe message >/dev/null' || fail "the message box stayed"
wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
associated=yes
click_at $((cx + bx + bw / 2)) $((cy + by + bh / 2))
wait_for xdotool search --name "tours.txt - Notepad" >/dev/null || fail "the document was not opened by the shell"
wine taskkill /f /im notepad.exe >/dev/null 2>&1

# "&Back" (main.mnf) brings the first menu back; its exit button ("E&xit",
# no command, ExitMenu on) ends the program.
click_button() {  # number
  local menu cx cy bx by bw bh
  menu=$(probe menu)
  read -r _ cx cy _ _ <<<"$(grep '^client ' <<<"$menu")"
  read -r _ _ bx by bw bh _ <<<"$(grep "^button $1 " <<<"$menu")"
  click_at $((cx + bx + bw / 2)) $((cy + by + bh / 2))
}
click_button 4
wait_for menu_caption_is_rotation_of "$title" || fail "Back did not bring the first menu back"
click_button 9
ended=no
wait_for eval '! kill -0 '"$player_pid"' 2>/dev/null' && ended=yes
expect_eq "the exit button ended the program" yes "$ended"
player_pid=

# A damaged package: the package reader's message, then the player's own,
# each captioned with the application title; then the program ends.
cp "$disc/Autorun.exe" "$disc/Damaged.exe"
printf '\xff\xff\xff\x7f' | dd of="$disc/Damaged.exe" bs=1 seek=$(($(stat -c %s "$disc/Damaged.exe") - 4)) \
  conv=notrunc status=none
(cd "$disc" && exec wine Damaged.exe </dev/null >/dev/null 2>&1) &
player_pid=$!
messages=""
for _ in 1 2; do
  box=""
  wait_for eval 'box=$(probe message)' || fail "no message box"
  messages+="$box"$'\n'
done
expect_eq "messages of a damaged package" "caption Damaged
text Invalid menu address.
caption Damaged
text Error in loading internal menu." "${messages%$'\n'}"
ended=no
wait_for eval '! kill -0 '"$player_pid"' 2>/dev/null' && ended=yes
expect_eq "program ended" yes "$ended"
player_pid=

# A menu taller than the screen (an 800 x 600 picture and seven buttons 64
# high), its texts in Cyrillic, in Chinese and with a character beyond the
# Basic Multilingual Plane, stored as UTF-8. It is written here byte by byte
# as the model lays a menu file out (model/MenuFormat.h); its one frame is a
# picture file beside the player.
bytes() { local b; for b in "$@"; do printf "\\$(printf %03o "$b")"; done; }
le32() { bytes $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
text() { bytes 4 && le32 "$(printf %s "$1" | wc -c)" && printf %s "$1"; }
number() { bytes 2 2 0 0 0 && le32 "$1"; }
menu_button() {  # caption command exit
  text "$1" && text "$2" && text "" && number 0 && number "$3" && number 0 && number 0 && text "" && text "" &&
    number 0 && number 64 && number 0
}
tall="$disc/tall"
mkdir -p "$tall"
convert -size 800x600 xc:'#3a6ea5' "BMP3:$tall/tall.bmp"
tall_title="Меню 菜单 🦜!"
{
  printf MENU && bytes 5 6 0 0 7 1 0
  text "$tall_title" && number 0 && number 0 && number 800 && number 600 && number 1 && number 0 && number 100 &&
    number 0 && text "" && text "" && text "" && text ""
  menu_button "&Добро пожаловать!" '$欢迎光临！Добро пожаловать!' 0
  menu_button "欢迎光临！" '$Лорикет 🦜!' 0
  menu_button "Лорикет 🦜!" "" 0
  menu_button "按钮 4" "" 0
  menu_button "Кнопка 5" "" 0
  menu_button "🦜 6" "" 0
  menu_button "Вы&ход!" "" 1
  bytes 5 1 1 0 && le32 -1 && le32 0 && le32 0 && le32 13 && text tall.bmp && text ""
  bytes 0
} >"$tall/tall.mnf"
"$menu_tool" pack --windows-player "$bin/Autorun.exe" --linux-player "$linux_player" -o "$tall/Autorun.exe" \
  "$tall/tall.mnf" >/dev/null || fail "packing the tall menu"
(cd "$tall" && exec wine Autorun.exe </dev/null >/dev/null 2>&1) &
player_pid=$!
wait_for eval '[ "$(probe menu | sed -n "s/^caption //p")" = "$tall_title" ]' ||
  fail "no menu window captioned '$tall_title'"

# The window at its full size, though Windows by itself holds a window to the
# screen's height and a few pixels more (which cut off the last button): its
# top above the screen's so that its bottom is on it (Position 0 brings an
# outer edge within the screen).
menu=$(probe menu)
read -r _ wx wy ww wh <<<"$(grep '^window ' <<<"$menu")"
read -r _ cx cy cw ch <<<"$(grep '^client ' <<<"$menu")"
expect_eq "tall client size" "808 1058" "$cw $ch"
expect_eq "tall outer place" "$(((sw - ww) / 2)) $((sh - wh))" "$wx $wy"
expected_buttons="button 1 2 608 804 64 &Добро пожаловать!
button 2 2 672 804 64 欢迎光临！
button 3 2 736 804 64 Лорикет 🦜!
button 4 2 800 804 64 按钮 4
button 5 2 864 804 64 Кнопка 5
button 6 2 928 804 64 🦜 6
button 7 2 992 804 64 Вы&ход!"
expect_eq "tall menu's buttons" "$expected_buttons" "$(grep '^button ' <<<"$menu")"

# The messages' texts as Win32 holds them, whole to their last character.
for n in 1 2; do
  click_button $n
  box=""
  wait_for eval 'box=$(probe message)' || fail "no message from button $n"
  tall_messages[n]=$box
  wait_for eval '! probe message >/dev/null' || fail "the message box stayed"
done
expect_eq "messages in other scripts" "caption Autorun
text 欢迎光临！Добро пожаловать!
caption Autorun
text Лорикет 🦜!" "${tall_messages[1]}"$'\n'"${tall_messages[2]}"
click_button 7
ended=no
wait_for eval '! kill -0 '"$player_pid"' 2>/dev/null' && ended=yes
expect_eq "the tall menu's exit button ended the program" yes "$ended"
player_pid=

[ "$failures" -eq 0 ]
