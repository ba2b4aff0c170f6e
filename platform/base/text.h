// Text encodings the platform needs around UTF-8: code points, UTF-16 (what the Android host
// speaks), UTF-32LE bytes (the picture cache names files by the MD5 of an address in that form)
// and the percent/form encodings that HTTP query strings and form bodies use.
//
// All input is UTF-8 bytes in std::string_view; nothing here throws or fails: ill-formed UTF-8
// is decoded with U+FFFD replacement characters, and the URL encodings work on bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The code point starting at utf8[i] (i < size), moving i past it. Every walker over UTF-8 in
// the engine goes through this, so all agree on bad bytes: each maximal ill-formed subsequence
// (see below) is one U+FFFD, and a byte that cannot continue the sequence starts the next one.
char32_t Utf8Next(std::string_view utf8, std::size_t& i);
// The byte length of the first `count` characters (all of it when shorter); never cuts a
// character, well-formed or not.
std::size_t Utf8Prefix(std::string_view utf8, std::size_t count);
// How many characters Utf8Next finds.
std::size_t Utf8Length(std::string_view utf8);

// Code points of UTF-8 text. Each maximal ill-formed subsequence (a stray continuation byte, a
// truncated sequence, an overlong form, a surrogate, anything above U+10FFFF) becomes one
// U+FFFD, the way browsers and Python decode: "a\xF1\x80\x80b" gives a, U+FFFD, b.
std::u32string DecodeUtf8(std::string_view utf8);
// True if the bytes are well-formed UTF-8 (the empty text is).
bool IsValidUtf8(std::string_view utf8);
// UTF-8 bytes of code points; values that are not scalar values (surrogates, > U+10FFFF)
// are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

// UTF-16 of UTF-8 text (bad bytes as U+FFFD) and back (an unpaired surrogate as U+FFFD).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The text as UTF-32 little-endian bytes: 4 bytes per code point, no byte-order mark.
std::string Utf8ToUtf32Le(std::string_view utf8);

// Percent-encoding for URL query values and path pieces: the RFC 3986 unreserved characters
// (A-Z a-z 0-9 - . _ ~) are kept, every other byte becomes %XX (upper-case hex). "a b&c"
// gives "a%20b%26c"; UTF-8 "图" gives "%E5%9B%BE".
std::string PercentEncode(std::string_view text);
// Encoding of one application/x-www-form-urlencoded name or value: A-Z a-z 0-9 * - . _ kept,
// space becomes '+', every other byte %XX. "a b+c" gives "a+b%2Bc".
std::string FormEncode(std::string_view text);

using TextFields = std::vector<std::pair<std::string, std::string>>;
// "name=value&name=value" in the given order with FormEncode: a form POST body.
std::string FormBody(const TextFields& fields);
// The same with PercentEncode (spaces as %20): a query string without the leading '?'.
std::string QueryString(const TextFields& fields);

}  // namespace platform
