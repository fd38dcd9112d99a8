/*
 * Hands the options to run_desktop and returns its result as the exit code.
 */
#include "app/shell.h"

#include "app/desktop/desktop_main.h"

namespace rf {
int run_shell(const RunOptions& options) { return run_desktop(options); }
}  // namespace rf
