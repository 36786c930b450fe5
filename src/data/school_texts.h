#pragma once
// Names the school windows share: the four duties a master hands out
// (位阶封号, 门派发信, 门派特赦, 物品管理) and the five offences a school
// punishes (PK 值, 同门相残, 不准吃荤, 煞气, 善恶值). The command panel, the
// member window, the duty captions, the rule form and the punishment list
// read them from here.
#include <array>
#include <string>

// Duties 1..4 at index 0..3, GBK.
const std::array<std::string, 4>& SchoolDutyNames();

// Offences 1..5 (bit 0..4 of a punishment mask) at index 0..4, GBK.
const std::array<std::string, 5>& SchoolOffenceNames();
