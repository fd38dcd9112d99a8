/*
 * Returns run_web's 0 while the browser's animation frames carry the game on.
 */
#include "app/shell.h"

#include "app/web/web_main.h"

namespace rf {
int run_shell(const RunOptions& options) { return run_web(options); }
}  // namespace rf
