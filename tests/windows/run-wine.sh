#!/usr/bin/env bash
# Runs the build's Windows programs under Wine, headless and apart from the
# user's own Wine.
#   run-wine.sh RUN --start             a fresh Wine prefix in RUN/prefix; without a
#                                       DISPLAY, Xvfb on a free display for the run
#   run-wine.sh RUN PROGRAM [ARGS...]   runs PROGRAM there; its exit code is the result
#   run-wine.sh RUN --stop              ends the run's Wine server (and with it Wine's
#                                       services) and Xvfb
set -uo pipefail

run=$1
shift
export WINEPREFIX="$run/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: their installers would ask, and nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ] && [ -s "$run/display" ]; then
  DISPLAY=":$(head -n 1 "$run/display")"
  export DISPLAY
fi

stop_xvfb() {
  if [ -s "$run/xvfb.pid" ]; then
    kill "$(cat "$run/xvfb.pid")" 2>/dev/null
    rm -f "$run/xvfb.pid" "$run/display"
  fi
}

case "${1:-}" in
--start)
  # What an interrupted run left.
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
  stop_xvfb
  rm -rf "$run"
  mkdir -p "$run"
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and tells its number.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" </dev/null >/dev/null \
      2>"$run/xvfb.log" &
    echo $! >"$run/xvfb.pid"
    for _ in $(seq 100); do
      [ -s "$run/display" ] && break
      sleep 0.1
    done
    if [ ! -s "$run/display" ]; then
      echo "Xvfb did not start:" >&2
      cat "$run/xvfb.log" >&2
      stop_xvfb
      exit 1
    fi
    DISPLAY=":$(head -n 1 "$run/display")"
    export DISPLAY
  fi
  # One server and one set of Wine's own services for the whole run, started
  # here with their output away from the test's: each program then starts in
  # about a second instead of several, and no service holds a test's output
  # open after the program ended.
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >"$run/wineserver.log" 2>&1
  if ! wine wineboot -i </dev/null >"$run/wineboot.log" 2>&1; then
    echo "wineboot failed:" >&2
    cat "$run/wineboot.log" >&2
    exit 1
  fi
  # A crash prints its backtrace and ends the test, without the crash
  # dialog that would wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null \
    >>"$run/wineboot.log" 2>&1
  echo "Wine prefix $WINEPREFIX, display $DISPLAY"
  ;;
--stop)
  wineserver -k 2>/dev/null
  stop_xvfb
  exit 0
  ;;
*)
  if [ ! -d "$WINEPREFIX" ]; then
    echo "no Wine prefix in $run: run the test windows_wine_start first" >&2
    exit 1
  fi
  # A program under test always says something (gtest's report, the
  # replay's count). Wine that ends at once with no word from the program
  # did not start it, as seen once on a loaded machine: say so and try once
  # more, so the run reports the program, not Wine's start.
  out=$(mktemp)
  for attempt in 1 2; do
    started=$SECONDS
    wine "$@" </dev/null >"$out" 2>&1
    code=$?
    cat "$out"
    if [ "$code" -ne 0 ] && [ ! -s "$out" ] && [ "$attempt" -eq 1 ]; then
      echo "run-wine.sh: wine ended with $code after $((SECONDS - started)) s before $1 said anything; once more" >&2
      continue
    fi
    break
  done
  rm -f "$out"
  exit "$code"
  ;;
esac
