/*
 * Turns bytes into MD5 hex text with OpenSSL's one-shot digest call; a failure is logged and gives
 * an empty string.
 */
#include "platform/base/hash.h"

#include <openssl/evp.h>

#include "platform/base/log.h"

namespace platform {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
      length != 16) {
    Log::Error("MD5: the crypto library could not compute the digest");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (unsigned i = 0; i < 16; ++i) {
    // The high four bits come first, so the byte 0x0A is written "0a".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace platform
