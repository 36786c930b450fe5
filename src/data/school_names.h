#pragma once
// The names of the fixed schools 10..41 (entry k - 10 for school id k), as the
// caption column, the NPC titles and the contest windows show them. The
// schools that are sects keep their sect names; the other entries stay empty
// (the client does not know them), and an empty name shows no line.
#include <array>
#include <cstdint>
#include <string>

constexpr int32_t kBuiltInSchoolCount = 32;
constexpr int32_t kFirstBuiltInSchool = 10;
// GBK names; entry 0 is school 10.
const std::array<std::string, kBuiltInSchoolCount>& BuiltInSchoolNames();
// The name of school id 10..41; empty for any other id.
std::string BuiltInSchoolName(int32_t SchoolId);
