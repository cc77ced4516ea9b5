#pragma once
// A blocking "does this web address answer?" check with a deadline.

#include <string>

namespace kovalane::frontend {

/// True when `url` (http://host[:port][/path]) answers an HTTP request within
/// `timeoutMs`. Any error, a refused or silent peer, or a non-HTTP reply is false.
bool ProbeHttp(const std::string& url, int timeoutMs);

}  // namespace kovalane::frontend
