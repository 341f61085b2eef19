# What the tests of the Windows player's windows share; sourced after they
# have set `run` (the Wine run of run-wine.sh) and `bin` (the Windows build's
# programs).

export WINEPREFIX="$run/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ] && [ -s "$run/display" ]; then
  DISPLAY=":$(head -n 1 "$run/display")"
fi
export DISPLAY

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {  # what, expected, actual
  if [ "$2" != "$3" ]; then fail "$1: expected '$2', got '$3'"; else echo "ok: $1 = $3"; fi
}

probe() {
  wine "$bin/probe_player_window.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'
}

# Waits until the command succeeds: up to WAIT_LIMIT seconds (120 unless
# set), since Wine's first start in a fresh prefix is slow and a busy machine
# slower still; an early success ends the wait.
wait_for() {
  local end=$((SECONDS + ${WAIT_LIMIT:-120}))
  while [ "$SECONDS" -lt "$end" ]; do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  "$@"
}

menu_ready() {
  probe menu | grep -qx 'ready 1'
}

# Clicks at X Y on the screen once the menu window takes clicks: until then
# (a message box closing, a sub-menu loading) a click would be dropped.
click_at() {  # x y
  wait_for menu_ready || fail "the menu window never took clicks"
  xdotool mousemove "$1" "$2" click 1
}

is_caption_of() {  # caption title: the title, or a step of its scrolling
  local scroll="$2     "
  [ -n "$1" ] && { [ "$1" = "$2" ] || [[ "$scroll$scroll" == *"$1"* && ${#1} -eq $((${#scroll} + 1)) ]]; }
}
