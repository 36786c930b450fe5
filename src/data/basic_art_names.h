#pragma once
// The fifteen basic arts, in the order of the own character's basic-art
// table: 基本刀法, 基本枪法, 基本剑法, 基本鞭法, 基本棍法, 基本内功, 基本刺术,
// 基本身法, 基本毒术, 基本医术, 基本阵法, 搏击格斗, 闪躲纵跃, 拆招卸力, 基本暗器.
// The character sheet, the teaching windows and their learning conditions,
// the self-made art builder and the offline practice name them from here.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t kBasicArtCount = 15;

// GBK names; entry k is basic art k.
const std::array<std::string, kBasicArtCount>& BasicArtNames();
// The name of basic art Index (0..14), GBK; empty outside.
const std::string& BasicArtName(int32_t Index);
