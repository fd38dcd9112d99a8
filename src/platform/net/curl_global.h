#pragma once
// libcurl's process-wide set-up, which must happen once before any other use of the library.

namespace rf {

/// Sets the library up on the first call, from any thread; whether that succeeded.
bool curl_global_ready();

}  // namespace rf
