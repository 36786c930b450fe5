#pragma once
// The names of the chat channels 0..6 (千里传音, 传音入密, 轻声细语, 门派交谈,
// 组织交谈, 队伍交谈, 好友交谈) and of the ninth, 天外飞仙, as the channel
// button, its pop-up, the channel captions and the colour window show them.
#include <cstdint>
#include <string>

inline constexpr int32_t kNamedChatChannels = 7;
inline constexpr int32_t kNinthChatChannel = 8;

// GBK; 0..6 and 8 have a name, every other index an empty one.
const std::string& ChatChannelName(int32_t Channel);
