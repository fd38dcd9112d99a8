#include "platform/net/curl_global.h"

#include <curl/curl.h>

namespace rf {

bool curl_global_ready() {
    // A function-local static is initialised exactly once even when threads race to it.
    // The library is never torn down: other threads may still hold handles at exit.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace rf
