// How the programs' file filters become the name filters of a file dialog.
// The programs write a filter as description and patterns in pairs,
// "|"-separated, patterns within a pair ";"-separated:
//
//   "Lorikeet Menu (*.mnf)|*.MNF|Pictures|*.bmp;*.jpg"
//
// Each pair becomes one name filter "<description> (<patterns>)", the patterns
// made to match without regard to letter case ("*.MNF" -> "*.[mM][nN][fF]"),
// since the programs were written for a file system that ignores case. The
// dialog shows the description alone. Plain values, so tested without a screen.
#pragma once

#include <string>
#include <vector>

namespace platform {

// A glob pattern that matches without regard to letter case; "*.*" (any
// file, by the programs' convention) becomes "*".
std::string caseFreePattern(const std::string& pattern);

// One name filter per description/pattern pair, in order. A pair without
// patterns matches every file; an empty filter gives no name filters.
std::vector<std::string> dialogNameFilters(const std::string& filter);

}  // namespace platform
