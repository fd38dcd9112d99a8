#pragma once
// Which addresses a GET accepts, checked before any connection is made, and the form of an
// address that may be written to the log. The check is the HTTP library's own (url_check_curl.cpp
// on a desktop), so it agrees with the transfer; the log form is the same everywhere.
#include <string>

namespace rf {

/// Empty when `url` is a well-formed http or https address; otherwise a short reason.
std::string http_url_refusal(const std::string& url);

/// `url` fit for one log line: any password removed, control characters replaced, length bounded.
std::string loggable_url(const std::string& url);

}  // namespace rf
