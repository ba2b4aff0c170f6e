// Message digests through OpenSSL. MD5 is here for naming cache files and for the publisher
// servers' check codes, not for security.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// MD5 (RFC 1321) of the bytes as 32 lower-case hex digits: Md5Hex("abc") is
// "900150983cd24fb0d6963f7d28e17f72". Returns "" (with an error log) only if the crypto
// library cannot compute it.
std::string Md5Hex(std::string_view bytes);

}  // namespace platform
