#pragma once
// The most each of the own character's seven martial effects may reach
// (物理攻击, 物理防御, 爆击率, 闪避率, 反击率, 自修熟练度, 任选属性, in the order of
// his effect values): the effect items stop there, and the effect list
// shows each value against it.
#include <array>
#include <cstdint>

inline constexpr std::array<uint16_t, 7> kTrueMartialCaps = {800, 800, 650, 650, 450, 500, 250};
