#!/bin/bash
# The layering of the tree, checked on every include and every link: each
# part takes only what lies below it.
#
#   check-includes.sh SOURCE_ROOT [LINKS_FILE...]
#
# Parts, bottom up: the platform's seam (platform/, its recording double in
# platform/testing/, its Linux and Win32 implementations) <- model/ <- gui/
# (the JPEG decoder alone below the rest, then frames and picture files on
# Qt Gui alone, gui-frames) <- the programs: player/ (its Qt-free
# core below its Qt windows and beside its Win32 windows), editor/ (the
# settings file below its window-free core, editor/core/, below the palettes,
# below its wizards and notices (splash, About, the saving indicator), below
# the main window and what joins the rest to it),
# setup/ (its plain logic below its window) and tools/. A program reaches the
# platform's implementations only from its main file. The Qt-free parts
# include no Qt; only the implementations (and the Win32 player's windows)
# include the operating system's own headers.
#
# Links follow the same order; the Linux services (lorikeet_platform) are
# linked by programs alone, as only a main file installs them.
#
# LINKS_FILE lines, written at configure time (lorikeet_record_links in
# cmake/Lorikeet.cmake): "TYPE TARGET ./DIR/ LINKED ./LINKED_DIR/". A missing file
# (a build not yet configured that way) is passed over.
#
# allowed-includes.txt beside this script lists today's known exceptions,
# each with its reason; an entry that no longer matches fails too, so the
# list only shrinks.
set -u
root=${1:?usage: check-includes.sh SOURCE_ROOT [LINKS_FILE...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
cd "$root" || exit 2

# The player's core, as player/CMakeLists.txt names it.
core=$(sed -n '/^set(PLAYER_CORE_SOURCES/,/)/p' player/CMakeLists.txt |
  tr ' ()' '\n\n\n' | sed -n -E 's/\.(cpp|h)$//p' | sort -u | tr '\n' '|')
if [ -z "$core" ]; then
  echo "player/CMakeLists.txt: PLAYER_CORE_SOURCES not found" >&2
  exit 2
fi

links=()
for f in "$@"; do
  if [ -f "$f" ]; then links+=("$f"); else echo "note: $f not there yet, its links not checked"; fi
done

files=$(find platform model gui player editor setup tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
# A program's main file: the one that defines its entry point.
mains=$(grep -lE '^int (main|wmain|WINAPI wWinMain)\(' $(echo "$files" | grep '\.cpp$'))

# shellcheck disable=SC2086
awk -v core="${core%|}" -v allowfile="$here/allowed-includes.txt" -v linklist="$(printf '%s\n' "${links[@]}")" -v filelist="$files" -v mainlist="$mains" '
function unit(p) {
  if (p ~ /^platform\/linux\//) return "platform-linux"
  if (p ~ /^platform\/win32\//) return "platform-win32"
  if (p ~ /^platform\/testing\//) return "platform-testing"
  if (p ~ /^platform\//) return "platform"
  if (p ~ /^model\//) return "model"
  if (p ~ /^gui\/pictures\/JpegDecoder\./) return "gui-codec"
  if (p ~ /^gui\/(Frames|pictures\/QtPictureReader)\./) return "gui-frames"
  if (p ~ /^gui\//) return "gui"
  if (p ~ /^player\/win32\//) return "player-win32"
  if (p ~ ("^player/(" core ")\\.(h|cpp)$")) return "player-core"
  if (p ~ /^player\//) return "player"
  if (p ~ /^editor\/EditorSettings\./) return "editor-settings"
  if (p ~ /^editor\/core\//) return "editor-core"
  if (p ~ /^editor\/palettes\//) return "editor-palettes"
  if (p ~ /^editor\/notices\//) return "editor-notices"
  if (p ~ /^editor\/wizards\//) return "editor-wizards"
  if (p ~ /^editor\//) return "editor"
  if (p ~ /^setup\/SetupLogic\./) return "setup-core"
  if (p ~ /^setup\//) return "setup"
  if (p ~ /^tools\//) return "tools"
  return ""
}
# A target of the build as the part it belongs to; "" for the tests,
# benchmarks, fuzzers and samples on top, and for targets not ours.
function target_unit(t, dir) {
  if (t == "lorikeet_platform_api") return "platform"
  if (t == "lorikeet_platform_testing") return "platform-testing"
  if (dir ~ /^\.\/platform\/win32\//) return "platform-win32"
  if (dir ~ /^\.\/platform\//) return "platform-linux"
  if (t == "lorikeet_picture_codec") return "gui-codec"
  if (t == "lorikeet_gui_frames" || t == "lorikeet_picture_qt") return "gui-frames"
  if (t == "lorikeet_player_core") return "player-core"
  if (t == "lorikeet_editor_settings") return "editor-settings"
  if (t == "lorikeet_editor_core") return "editor-core"
  if (t == "lorikeet_editor_palettes") return "editor-palettes"
  if (t == "lorikeet_setup_core") return "setup-core"
  if (dir ~ /^\.\/player\/win32\//) return "player-win32"
  if (dir ~ /^\.\/(model|gui|player|editor|setup|tools)\//) { split(dir, d, "/"); return d[2] }
  return ""
}
function allow(u, list,   n, a, i) {
  n = split(list, a, " ")
  for (i = 1; i <= n; i++) below[u, a[i]] = 1
}
function report(key, where, what) {
  if (key in allowed) { used[key] = 1; return }
  print where ": " what
  bad++
}
BEGIN {
  allow("platform", "platform")
  allow("platform-testing", "platform platform-testing")
  allow("platform-linux", "platform platform-linux")
  allow("platform-win32", "platform platform-win32")
  allow("model", "platform model")
  allow("gui-codec", "platform model gui-codec")
  allow("gui-frames", "platform model gui-codec gui-frames")
  allow("gui", "platform model gui-codec gui-frames gui")
  allow("player-core", "platform model player-core")
  allow("player", "platform model gui-codec gui-frames gui player-core player")
  # The Windows player is a Win32 program: its windows take the Win32
  # layer'"'"'s text and path conversions as the Qt windows take Qt.
  allow("player-win32", "platform platform-win32 model player-core player-win32")
  allow("editor-settings", "platform model editor-settings")
  allow("editor-core", "platform model gui-codec gui-frames editor-settings editor-core")
  allow("editor-palettes", "platform model gui-codec gui-frames gui editor-settings editor-core editor-palettes")
  allow("editor-notices", "platform model gui-codec gui-frames gui editor-notices")
  allow("editor-wizards", "platform model gui-codec gui-frames gui editor-settings editor-core editor-palettes editor-notices editor-wizards")
  allow("editor", "platform model gui-codec gui-frames gui editor-settings editor-core editor-palettes editor-notices editor-wizards editor")
  allow("setup-core", "platform setup-core")
  allow("setup", "platform setup-core setup")
  allow("tools", "platform model tools")
  n = split(linklist, ll, "\n")
  for (i = 1; i <= n; i++) if (ll[i] != "") linkfile[ll[i]] = 1
  n = split(mainlist, ml, "\n")
  for (i = 1; i <= n; i++) mainfile[ml[i]] = 1
  n = split(filelist, fl, "\n")
  for (i = 1; i <= n; i++) present[fl[i]] = 1
  split("platform platform-testing platform-win32 model gui-codec player-core player-win32 editor-settings setup-core tools", q, " ")
  for (i in q) qtfree[q[i]] = 1
  # Qt Core and Gui at most: what a test without a window can build.
  split("gui-frames editor-core", w, " ")
  for (i in w) widgetfree[w[i]] = 1
  split("platform-linux platform-win32 player-win32", o, " ")
  for (i in o) system_ok[o[i]] = 1
  while ((getline line < allowfile) > 0) {
    if (line ~ /^[ \t]*(#|$)/) continue
    split(line, f, /[ \t]+/)
    allowed[f[1] " " f[2]] = 1
    allowed_line[f[1] " " f[2]] = line
  }
}
# The links, one file per configuration.
FILENAME in linkfile {
  from = target_unit($2, $3); to = target_unit($4, $5)
  if (from == "" || to == "") next
  where = substr($3, 3) "CMakeLists.txt: " $2
  if ($4 == "lorikeet_platform" && $1 != "EXECUTABLE")
    report($2 " " $4, where, "links lorikeet_platform, the Linux services a program installs in its main")
  else if (to != "platform-linux" && to != "platform-win32" && !((from, to) in below))
    report($2 " " $4, where, "links " $4 " (" to "), which is not below " from)
  next
}
FNR == 1 { path = FILENAME; u = unit(path); main = (path in mainfile) }
/^[ \t]*#[ \t]*include[ \t]*"/ {
  inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
  target = inc
  if (!(inc in present)) {
    dir = path; sub(/[^\/]*$/, "", dir)
    if (!((dir inc) in present)) next
    target = dir inc
  }
  v = unit(target)
  if (v == "") next
  where = path ":" FNR
  if ((v == "platform-linux" || v == "platform-win32") && main) next
  if (!((u, v) in below))
    report(path " " target, where, "includes " target " (" v "), which is not below " u)
  next
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  inc = $0; sub(/^[^<]*</, "", inc); sub(/>.*/, "", inc)
  where = path ":" FNR
  if ((u in qtfree) && inc ~ /^Q[A-Za-z0-9]*(\/|$)/)
    report(path " <" inc ">", where, "includes Qt <" inc "> in Qt-free " u)
  else if ((u in widgetfree) && inc ~ /^(QtWidgets(\/|$)|Q(Widget|Application|Dialog|MainWindow|Label|LineEdit|PushButton|ToolButton|AbstractButton|ScrollBar|ScrollArea|CheckBox|ComboBox|SpinBox|MessageBox|FileDialog|Menu|MenuBar|ToolBar|StatusBar|Frame|BoxLayout|GridLayout|Layout|Style)$)/)
    report(path " <" inc ">", where, "includes Qt Widgets <" inc "> in window-free " u)
  else if (!(u in system_ok) && inc ~ /^(unistd|fcntl|dirent|signal|dlfcn|pwd|grp|spawn|poll|termios|elf|link|pthread|windows|winbase|shlobj|shellapi|shlwapi|gdiplus|mmsystem|objbase|io)\.h$|^(sys|gio|glib|SDL2|X11)\//)
    report(path " <" inc ">", where, "includes the system header <" inc ">: reach the system through platform/")
}
END {
  for (k in allowed)
    if (!(k in used)) { print "tests/house/allowed-includes.txt: no longer needed: " allowed_line[k]; bad++ }
  if (bad) { print bad " layering fault(s)"; exit 1 }
}
' "${links[@]}" $files
