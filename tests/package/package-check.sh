#!/usr/bin/env bash
# The .deb of `make package` as a fresh Debian desktop meets it. Made by
# cpack from this build into a folder of its own, it must
#   - load no library that neither a package it depends on (or one those
#     depend on, for libraries the libraries load) nor the base system brings,
#   - carry the icons its menu entry and its file type name, with an entry
#     that validates, and
#   - pass lintian without an error.
#   package-check.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(echo "$work"/out/lorikeet_*.deb)
echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Section Depends
dpkg-deb -x "$deb" "$work/root"

# Package names of a Depends-style field, alternatives and all.
names() { tr ',|' '\n\n' | sed -e 's/[(:].*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort -u; }

# Every installed package with what it provides and what it needs, for the
# closures below: "package<TAB>provides<TAB>depends, pre-depends".
dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n' |
  awk -F'\t' '$1 ~ /^ii/ { print $2 "\t" $3 "\t" $4 }' >"$work/installed"

# The packages the names in file $1 bring with them: themselves, what they
# depend on, and so on, a virtual package standing for every package
# providing it.
closure() {
  awk -F'\t' -v wanted="$1" '
    function words(text, out,    n, i, parts, w) {
      n = split(text, parts, /[,|]/)
      for (i = 1; i <= n; ++i) {
        w = parts[i]; sub(/[(:].*/, "", w); gsub(/[[:space:]]/, "", w)
        if (w != "") out[w] = 1
      }
    }
    FILENAME == wanted { want[$1] = 1; next }
    {
      deps[$1] = $3; installed[$1] = 1
      delete p; words($2, p)
      for (v in p) providers[v] = providers[v] " " $1
    }
    END {
      for (w in want) queue[++tail] = w
      for (head = 1; head <= tail; ++head) {
        w = queue[head]
        if (w in seen) continue
        seen[w] = 1
        if (w in providers) {
          n = split(providers[w], ps, " ")
          for (i = 1; i <= n; ++i) if (!(ps[i] in seen)) queue[++tail] = ps[i]
        }
        if (!(w in installed)) continue
        print w
        delete d; words(deps[w], d)
        for (x in d) if (!(x in seen)) queue[++tail] = x
      }
    }' "$1" "$work/installed"
}

# The base system: the essential packages, those of priority required or
# important, and what they bring, with the C and C++ runtimes named outright.
{
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Essential} ${Priority}\n' |
    awk '$1 ~ /^ii/ && ($3 == "yes" || $4 == "required" || $4 == "important") { print $2 }'
  printf '%s\n' libc6 libgcc-s1 libstdc++6
} >"$work/base-roots"
closure "$work/base-roots" | sort -u >"$work/base"
dpkg-deb -f "$deb" Depends | names >"$work/declared"
closure "$work/declared" | sort -u >"$work/brought"
for p in libdeflate0 libisofs6 xdg-utils; do
  grep -qxF "$p" "$work/declared" || fail "Depends does not name $p"
done

# Every library each program loads, as "program<TAB>soname<TAB>path<TAB>how",
# how being "needs" for the program's own NEEDED entries, else "loads".
programs=0
: >"$work/loads"
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  programs=$((programs + 1))
  name=${file#"$work/root"}
  ldd "$file" >"$work/ldd" 2>&1 || true
  if grep -q 'not found' "$work/ldd"; then fail "$name: $(grep 'not found' "$work/ldd" | tr -s ' \t' ' ')"; fi
  needed=$(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }')
  while read -r soname arrow path _; do
    [ "$arrow" = "=>" ] && [ "${path:0:1}" = / ] || continue
    how=loads
    if grep -qxF "$soname" <<<"$needed"; then how=needs; fi
    printf '%s\t%s\t%s\t%s\n' "$name" "$soname" "$path" "$how" >>"$work/loads"
  done <"$work/ldd"
done < <(find "$work/root" -type f -print0)

# The package each library belongs to, asked of dpkg once. With merged /usr
# it may record a file under either prefix, or only the file a link leads to.
declare -A candidates
while read -r path; do
  real=$(readlink -f "$path")
  candidates[$path]="$path ${path#/usr} /usr$path $real ${real#/usr} /usr$real"
done < <(cut -f3 "$work/loads" | sort -u)
# shellcheck disable=SC2086
dpkg-query -S ${candidates[*]} 2>/dev/null | sed -n 's/^\([^ :,]*\)[^ ]*: \(\/.*\)$/\2\t\1/p' >"$work/owners" || true
declare -A owner
for path in "${!candidates[@]}"; do
  owner[$path]="?"
  for candidate in ${candidates[$path]}; do
    found=$(awk -F'\t' -v p="$candidate" '$1 == p { print $2; exit }' "$work/owners")
    if [ -n "$found" ]; then
      owner[$path]=$found
      break
    fi
  done
done

while IFS=$'\t' read -r name soname path how; do
  package=${owner[$path]}
  if [ "$how" = needs ]; then
    grep -qxF "$package" "$work/declared" "$work/base" ||
      fail "$name needs $soname ($path) of $package, which Depends does not name"
  else
    grep -qxF "$package" "$work/brought" "$work/base" ||
      fail "$name loads $soname ($path) of $package, which no dependency brings"
  fi
done <"$work/loads"
echo "== $programs programs load $(cut -f3 "$work/loads" | sort -u | wc -l) libraries of" \
  "$(printf '%s\n' "${owner[@]}" | sort -u | wc -l) packages"
[ "$programs" -ge 3 ] || fail "only $programs programs in the package"

# The entry and the file type name icons the package carries.
entry=$(echo "$work"/root/usr/share/applications/*.desktop)
desktop-file-validate "$entry" || fail "$(basename "$entry") does not validate"
icon=$(sed -n 's/^Icon=//p' "$entry")
mime_icon=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$work"/root/usr/share/mime/packages/*.xml)
for wanted in "apps/$icon.png" "mimetypes/$mime_icon.png"; do
  ls "$work"/root/usr/share/icons/hicolor/*/"$wanted" >/dev/null 2>&1 || fail "no icon $wanted"
done
[ -L "$work/root/usr/bin/lorikeet-menu" ] && [ -x "$work/root/usr/bin/lorikeet-menu" ] ||
  fail "no usr/bin/lorikeet-menu"
# Its manual page describes every subcommand the tool lists.
page=$(zcat "$work/root/usr/share/man/man1/lorikeet-menu.1.gz")
for command in $("$work/root/usr/lib/lorikeet/lorikeet-menu" --help | awk 'NF > 1 && /^  [a-z]/ { print $1 }'); do
  grep -qx ".B $command" <<<"$page" || fail "the manual page has no section on $command"
done
if find "$work/root" -name '*Setup*' | grep -q .; then fail "the setup program is in the package"; fi

echo "== lintian"
lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian" || true
if grep -q '^E:' "$work/lintian"; then fail "lintian reports errors"; fi
exit $failed
