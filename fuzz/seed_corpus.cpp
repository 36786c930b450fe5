// Writes the seed corpora of the fuzz targets:
//
//   fuzz_seeds FOLDER [TARGET...]
//
// writes FOLDER/TARGET/seed-NNN for every target named (all without names).
// A build of the lower targets alone (VARDELIN_FUZZ_LOWER_ONLY) knows only
// their seeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "seeds.h"

namespace vdfuzz {

const SeedTargets& AllSeedTargets() {
  static const SeedTargets targets = [] {
    SeedTargets t;
    AddLowerSeeds(t);
#ifndef VARDELIN_FUZZ_LOWER_ONLY
    AddGameSeeds(t);
#endif
    return t;
  }();
  return targets;
}

}  // namespace vdfuzz

#ifndef VARDELIN_FUZZ_NO_MAIN
namespace {

bool WriteSeeds(const std::filesystem::path& Folder, const std::string& Target) {
  const auto it = vdfuzz::AllSeedTargets().find(Target);
  if (it == vdfuzz::AllSeedTargets().end()) {
    std::fprintf(stderr, "fuzz_seeds: no seeds for target %s\n", Target.c_str());
    return false;
  }
  const std::filesystem::path dir = Folder / Target;
  std::filesystem::create_directories(dir);
  const vdfuzz::Seeds seeds = it->second();
  for (size_t k = 0; k < seeds.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "seed-%03zu", k);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(seeds[k].data(), static_cast<std::streamsize>(seeds[k].size()));
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER [TARGET...]\n");
    return 2;
  }
  std::vector<std::string> names(argv + 2, argv + argc);
  if (names.empty())
    for (const auto& [name, seeds] : vdfuzz::AllSeedTargets()) names.push_back(name);
  bool ok = true;
  for (const std::string& name : names) ok = WriteSeeds(argv[1], name) && ok;
  return ok ? 0 : 1;
}
#endif
