#pragma once
// The closed maps: the jail and guarded maps on which the command panel's
// closed-map commands, sparring invitations and duel cards are refused.
#include <array>
#include <cstdint>

inline constexpr std::array<int32_t, 15> kClosedMaps = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                                        4385, 5102, 5202, 6460, 6461, 6462, 17108};

bool IsClosedMap(int32_t MapId);
