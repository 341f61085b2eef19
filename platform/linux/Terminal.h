// Whether the standard error is a terminal a person watches, for the command
// line tools' progress; asked by a program's main file.
#pragma once

namespace platform {

bool standardErrorIsTerminal();

}  // namespace platform
