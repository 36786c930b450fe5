#pragma once
// The seed corpora of the fuzz targets, made with the fixture writers of
// tests/support. A target's seeds follow the input layout its source file
// describes.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vdfuzz {

using Seeds = std::vector<std::string>;
using SeedTargets = std::map<std::string, std::function<Seeds()>>;

// One byte as a string (the selector bytes in front of many inputs).
inline std::string SeedByte(int B) {
  return std::string(1, static_cast<char>(B));
}

// The targets that read files of the lower areas.
void AddLowerSeeds(SeedTargets& Targets);
// The targets that need the whole client (not in a lower-only build).
void AddGameSeeds(SeedTargets& Targets);

// Every target of this build with its seeds.
const SeedTargets& AllSeedTargets();

}  // namespace vdfuzz
