#!/bin/bash
# Every C and C++ file of the tree laid out as .clang-format says.
#
#   check-format.sh CLANG_FORMAT SOURCE_ROOT          lists the files that differ; fails on one
#   check-format.sh CLANG_FORMAT SOURCE_ROOT --fix    formats them in place
set -u
clang_format=$1 root=$2 mode=${3:-check}
cd "$root" || exit 2
command -v "$clang_format" >/dev/null || { echo "no $clang_format" >&2; exit 2; }

# The tree's own folders: never a build folder or what a tool left in one.
mapfile -d '' files < <(find platform model gui player editor setup tools tests bench fuzz samples \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)

if [ "$mode" = --fix ]; then
  "$clang_format" -i --style=file "${files[@]}"
  exit
fi

# One run over all: its complaints name each file as "FILE:LINE:COLUMN: error".
bad=$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' |
  sort -u)
while IFS= read -r f; do
  [ -n "$f" ] && echo "not formatted: $f (cmake --build BUILD --target format)"
done <<<"$bad"
count=$(grep -c . <<<"$bad")
echo "${#files[@]} files, $count not formatted"
[ "$count" -eq 0 ]
