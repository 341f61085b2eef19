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

# Waits (up to 30 s: Wine's first start in a fresh prefix is slow) until the
# command succeeds.
wait_for() {
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

is_caption_of() {  # caption title: the title, or a step of its scrolling
  local scroll="$2     "
  [ -n "$1" ] && { [ "$1" = "$2" ] || [[ "$scroll$scroll" == *"$1"* && ${#1} -eq $((${#scroll} + 1)) ]]; }
}
