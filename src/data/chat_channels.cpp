/*
 * Maps channel numbers to GBK names. Channel 8 is tested first because it lies outside the array;
 * 7 and other unnamed numbers get a static empty string, so the returned reference stays valid.
 */
#include "data/chat_channels.h"

#include <array>

#include "platform/code_page.h"

const std::string& ChatChannelName(int32_t Channel) {
  static const std::array<std::string, kNamedChatChannels> names = {GBK("千里传音"), GBK("传音入密"), GBK("轻声细语"),
                                                                    GBK("门派交谈"), GBK("组织交谈"), GBK("队伍交谈"),
                                                                    GBK("好友交谈")};
  static const std::string ninth = GBK("天外飞仙");
  static const std::string none;
  if (Channel == kNinthChatChannel) return ninth;
  return Channel >= 0 && Channel < kNamedChatChannels ? names[static_cast<size_t>(Channel)] : none;
}
