/*
 * Builds the basic-art name table once, on first use, and serves it whole or by index; an index
 * such as -1 or 15 gets a static empty string, so the reference stays valid.
 */
#include "data/basic_art_names.h"

#include "platform/code_page.h"

const std::array<std::string, kBasicArtCount>& BasicArtNames() {
  static const std::array<std::string, kBasicArtCount> names = {
      GBK("基本刀法"), GBK("基本枪法"), GBK("基本剑法"), GBK("基本鞭法"), GBK("基本棍法"),
      GBK("基本内功"), GBK("基本刺术"), GBK("基本身法"), GBK("基本毒术"), GBK("基本医术"),
      GBK("基本阵法"), GBK("搏击格斗"), GBK("闪躲纵跃"), GBK("拆招卸力"), GBK("基本暗器")};
  return names;
}

const std::string& BasicArtName(int32_t Index) {
  static const std::string none;
  return Index >= 0 && Index < kBasicArtCount ? BasicArtNames()[static_cast<size_t>(Index)] : none;
}
