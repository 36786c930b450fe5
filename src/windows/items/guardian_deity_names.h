#pragma once
// Names of the six guardian deity kinds (1..6) as the guardian menus show
// them: kind k is entry k - 1. GBK text.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t kGuardianDeityKinds = 6;

// The whole table, entry kind - 1.
const std::array<std::string, kGuardianDeityKinds>& GuardianDeityNames();

// Name of deity kind Kind (1..6); an empty text for any other kind, so a
// guardian record with a kind outside the table never reads past it.
const std::string& GuardianDeityName(int32_t Kind);
