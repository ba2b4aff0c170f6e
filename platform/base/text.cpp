/*
 * Converts text between UTF-8, UTF-16 and UTF-32 and escapes it for form bodies and query strings.
 * UTF-8 decoding runs through Next, which consumes at least one byte per call, so the loops end
 * and the functions agree on where characters begin. UTF-8 output goes through AppendUtf8, which
 * checks nothing, so its callers replace surrogates and out-of-range values first. The escaping
 * functions work byte by byte and do not look at whether the text is valid UTF-8.
 */
#include "platform/base/text.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character at utf8[i], moving i past it; `bad` is set when it is ill-formed (then the
// result is U+FFFD). The maximal-subpart rule of Unicode and WHATWG: the second byte's range
// rules out overlong forms, surrogates and values above U+10FFFF.
char32_t Next(std::string_view utf8, std::size_t& i, bool& bad) {
  // The caller must make sure that i is below utf8.size(). The cast keeps bytes from 0x80 up from
  // becoming negative.
  const unsigned b = static_cast<unsigned char>(utf8[i++]);
  if (b <= 0x7F) return b;
  int needed = 0;
  char32_t cp = 0;
  unsigned lower = 0x80, upper = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    needed = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    needed = 2;
    cp = b & 0x0F;
    if (b == 0xE0) lower = 0xA0;
    if (b == 0xED) upper = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    needed = 3;
    cp = b & 0x07;
    if (b == 0xF0) lower = 0x90;
    if (b == 0xF4) upper = 0x8F;
  } else {
    bad = true;  // a stray continuation byte or a byte that never starts a sequence
    return kReplacement;
  }
  for (int k = 0; k < needed; ++k) {
    // Cut short, or a byte that cannot continue: what there is counts as one bad character,
    // and the byte (if any) starts the next one.
    const unsigned c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0;
    // i still points at the offending byte here, so E2 82 41 decodes to one U+FFFD and then "A".
    if (i >= utf8.size() || c < lower || c > upper) {
      bad = true;
      return kReplacement;
    }
    // The narrowed range holds for the second byte only; later ones may be anything from 0x80 to
    // 0xBF.
    lower = 0x80;
    upper = 0xBF;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

// Emits the whole text even when part of it is ill-formed; the result is false if any replacement
// was made, since `bad` is never reset.
template <class Emit>
bool Utf8Decode(std::string_view utf8, Emit&& emit) {
  bool bad = false;
  for (std::size_t i = 0; i < utf8.size();) emit(Next(utf8, i, bad));
  return !bad;
}

bool IsScalar(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

constexpr char kHex[] = "0123456789ABCDEF";

// Compares ASCII ranges directly, so the answer does not depend on the C locale as that of
// std::isalnum does.
bool IsAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void AppendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

std::string JoinFields(const TextFields& fields, std::string (*encode)(std::string_view)) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // The first field leaves at least "=" in `out`, so the separator is right even when its name
    // and value are empty.
    if (!out.empty()) out += '&';
    out += encode(name);
    out += '=';
    out += encode(value);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t Utf8Next(std::string_view utf8, std::size_t& i) {
  bool bad = false;
  return Next(utf8, i, bad);
}

// Gives a byte offset, or the full size when the text is shorter: two characters of "a€b" end at
// byte 4. Cutting there never splits a well-formed character.
std::size_t Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < utf8.size(); ++n) Utf8Next(utf8, i);
  return i;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) Utf8Next(utf8, i);
  return n;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no character yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = Utf8Next(utf8, i);
    if (c >= 0x10000) {
      // Leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, then D83D DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // Undoes the split made in Utf8ToUtf16; the extra step of i skips the low surrogate just
      // used.
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;  // an unpaired surrogate
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  Utf8Decode(utf8, [&](char32_t c) { out += c; });
  return out;
}

bool IsValidUtf8(std::string_view utf8) {
  return Utf8Decode(utf8, [](char32_t) {});
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, IsScalar(c) ? c : kReplacement);
  return out;
}

std::string Utf8ToUtf32Le(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 4);
  Utf8Decode(utf8, [&](char32_t c) {
    // Shifting writes the low byte first on any host, so "A" gives 41 00 00 00. No byte order mark
    // is added.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((c >> shift) & 0xFF);
  });
  return out;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // A space is escaped as %20 here, unlike in FormEncode.
    if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string FormEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Here "*" stays and "~" is escaped. A literal "+" becomes %2B, which keeps it distinct from
    // the "+" written for a space: "a b+c" gives "a+b%2Bc".
    if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string FormBody(const TextFields& fields) { return JoinFields(fields, FormEncode); }
std::string QueryString(const TextFields& fields) { return JoinFields(fields, PercentEncode); }

}  // namespace platform
