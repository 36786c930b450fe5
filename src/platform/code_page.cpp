/*
 * Converts strings between GBK, Big5 and UTF-8 with iconv, and tells from the environment whether
 * the user reads simplified Chinese. The public converters differ only in the encodings and the
 * error width they pass to one shared routine. That routine opens and closes a descriptor of its
 * own on each call, so no conversion state is carried from one text to the next.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Converts with iconv; an unconvertible or malformed sequence becomes '?'
// and conversion goes on after it.
std::string Convert(const char* to, const char* from, std::string_view in, size_t skipOnError) {
  iconv_t cd = ::iconv_open(to, from);
  // When iconv does not know the pair, the input comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) break;
    // iconv has already moved src and dst past what it converted. Only the offset of dst is kept,
    // because the resize may move the buffer.
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: skip the offending character.
    if (dstLeft == 0) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    *dst++ = '?';
    --dstLeft;
    size_t skip = 1;
    unsigned char lead = static_cast<unsigned char>(src[0]);
    // A double-byte character is skipped whole and leaves one '?'; otherwise its second byte would
    // be read as a character of its own.
    if (skipOnError == 2 && srcLeft >= 2 && lead >= 0x81 && lead <= 0xFE && static_cast<unsigned char>(src[1]) >= 0x40)
      skip = 2;
    src += skip;
    srcLeft -= skip;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  ::iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) { return Convert("GBK", "UTF-8", utf8, 1); }
std::string GbkToUtf8(std::string_view gbk) { return Convert("UTF-8", "GBK", gbk, 2); }
std::string Big5ToGbk(std::string_view big5) { return Convert("GBK", "BIG5", big5, 2); }
std::string GbkToBig5(std::string_view gbk) { return Convert("BIG5", "GBK", gbk, 2); }

bool IsSimplifiedChineseLocale() {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* v : vars) {
    const char* s = std::getenv(v);
    // The first variable that is set and not empty decides: LC_ALL=en_US with LANG=zh_CN gives
    // false.
    if (!s || !*s) continue;
    std::string loc(s);
    for (auto& c : loc)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return loc.rfind("zh_cn", 0) == 0 || loc.rfind("zh_sg", 0) == 0 || loc.rfind("zh_hans", 0) == 0;
  }
  return false;
}

}  // namespace platform
