/*
 * Reports whether standard error is a terminal; isatty returns 1 only when it is.
 */
#include "platform/linux/Terminal.h"

#include <unistd.h>

namespace platform {

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace platform
