/*
 * Stores 9 in h on start and logs "Result:9".
 */
#include "rally/testing.h"

#include <string>

#include "platform/base/log.h"

namespace rally {

void testing::start() {
    h = 9;
    rf::log_line("Result:" + std::to_string(h));
}

}  // namespace rally
