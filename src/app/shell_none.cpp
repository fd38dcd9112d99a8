#include "app/shell.h"

#include <cstdio>

namespace rf {
// A build of the headless game alone (the desktop's without its shell, the one for node).
int run_shell(const RunOptions&) {
    std::fprintf(stderr, "rallyfield: this build has no desktop shell; use --headless\n");
    return 2;
}
}  // namespace rf
