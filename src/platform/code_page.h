#pragma once
// Code-page conversion (iconv) between the game's GBK text, Big5 and the
// desktop's UTF-8, and the GBK() helper for the game's own texts.
#include <string>
#include <string_view>

namespace platform {

// Characters that have no counterpart become '?'; the result is never shorter
// than the convertible part of the input.
std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
std::string Big5ToGbk(std::string_view big5);
std::string GbkToBig5(std::string_view gbk);

// True when the user's locale (LC_ALL, LC_MESSAGES, LANG) is simplified Chinese.
bool IsSimplifiedChineseLocale();

}  // namespace platform

// The game's own texts are written in UTF-8 source and held in GBK: each call
// site converts once and keeps the result.
#define GBK(utf8_literal)                                                                       \
  ([]() -> const std::string& {                                                                 \
    static const std::string vd_gbk_text_ = ::platform::Utf8ToGbk(std::string_view(utf8_literal)); \
    return vd_gbk_text_;                                                                        \
  }())
