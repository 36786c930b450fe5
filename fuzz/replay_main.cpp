// Replays the fuzz targets' inputs in the ordinary test build:
//
//   fuzz_replay TARGET [FOLDER]
//
// runs TARGET's initialiser (when it has one), then its entry point once on
// each of its seeds and on every file of FOLDER (the inputs kept beside the
// target's sources: each once made a reader crash, hang or leak). With the
// sanitizers of the test build a reader that crashes on a known input fails
// the run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_table.h"
#include "seeds.h"

namespace {

int RunOne(vdfuzz::EntryPoint Entry, const std::string& Bytes) {
  return Entry(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: fuzz_replay TARGET [FOLDER]\n");
    return 2;
  }
  const std::string target = argv[1];
  const vdfuzz::EntryPoint entry = vdfuzz::ReplayEntry(target);
  const auto seeds = vdfuzz::AllSeedTargets().find(target);
  if (!entry || seeds == vdfuzz::AllSeedTargets().end()) {
    std::fprintf(stderr, "fuzz_replay: no target named %s\n", target.c_str());
    return 2;
  }
  if (const vdfuzz::Initialiser init = vdfuzz::ReplayInitialiser(target)) init(&argc, &argv);
  size_t runs = 0;
  for (const std::string& seed : seeds->second()) {
    RunOne(entry, seed);
    ++runs;
  }
  if (argc == 3 && std::filesystem::is_directory(argv[2])) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[2]))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::printf("fuzz_replay: %s: %s\n", target.c_str(), f.filename().c_str());
      std::fflush(stdout);
      RunOne(entry, bytes);
      ++runs;
    }
  }
  std::printf("fuzz_replay: %s: %zu inputs ran clean\n", target.c_str(), runs);
  return 0;
}
