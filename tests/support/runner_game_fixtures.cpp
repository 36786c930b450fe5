/*
 * Makes one-coloured JPEG backgrounds and sprites and adds them to an archive the caller supplies.
 * DollBackBgr is the single source of the doll background colours, both for encoding them and for
 * the value DollBackColour tells a test to expect. Encoded pictures are kept in static storage, so
 * later tests in the same process reuse them.
 */
#include "support/runner_game_fixtures.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/jpeg_writer.h"

namespace vdtest {

namespace {

// Each channel in the middle of its 5-6-5 step, so that the decode lands on it.
void DollBackBgr(int32_t N, uint8_t& B, uint8_t& G, uint8_t& R) {
  // The blue field of the decoded colour is N itself: N = 18 gives 148, and 148 >> 3 is 18. The 4
  // leaves room for small JPEG errors on either side. N must stay within 0..31, as 32 would wrap
  // round to the blue of 0.
  B = static_cast<uint8_t>(N * 8 + 4);
  G = 130;
  R = 44;
}

const std::string& SolidJpegOnce(int32_t W, int32_t H, uint8_t B, uint8_t G, uint8_t R) {
  // Map entries do not move when others are added, so the returned reference stays valid.
  static std::map<std::string, std::string> encoded;
  const std::string key = std::to_string(W) + "x" + std::to_string(H) + ":" + std::to_string(B) + "," +
                          std::to_string(G) + "," + std::to_string(R);
  auto it = encoded.find(key);
  if (it == encoded.end()) it = encoded.emplace(key, EncodeJpeg(SolidPixels(W, H, {B, G, R}), W, H, 3)).first;
  return it->second;
}

struct RunnerSprite {
  std::string Name;
  int32_t W, H;
};

std::vector<RunnerSprite> RunnerSprites() {
  std::vector<RunnerSprite> out;
  // The approach frames, then the strip of two parts.
  const struct {
    const char* Stem;
    int32_t PartW, PartH;
  } kinds[] = {{"Assa", 421, 215}, {"Assb", 404, 266}, {"Assc", 323, 264}};
  for (const auto& k : kinds) {
    for (int n = 1; n <= 4; ++n) out.push_back({k.Stem + std::to_string(n), 120, 160});
    // Both parts lie side by side, so "Assa5" is 842 pixels wide.
    out.push_back({std::string(k.Stem) + "5", 2 * k.PartW, k.PartH});
  }
  out.push_back({"Killer1", 528, 265});
  out.push_back({"Killer2", 264, 265});
  out.push_back({"Killer3", 976, 478});
  out.push_back({"Killer4", 1176, 350});
  out.push_back({"Killer5", 1236, 228});
  out.push_back({"HideW", 132, 32});
  out.push_back({"Blooding", 288, 94});
  return out;
}

}  // namespace

uint16_t DollBackColour(int32_t N) {
  uint8_t b = 0, g = 0, r = 0;
  DollBackBgr(N, b, g, r);
  // For N = 1 the fields are 5, 32 and 1, which gives 0x2C01.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void AddDollAndRunnerBacks(ArchiveWriter& Archive) {
  for (int32_t n = 1; n <= 18; ++n) {
    uint8_t b = 0, g = 0, r = 0;
    DollBackBgr(n, b, g, r);
    Archive.Add("DDBG" + std::to_string(n), SolidJpegOnce(640, 480, b, g, r));
  }
  Archive.Add("KABG", SolidJpegOnce(800, 600, 60, 60, 60));
  for (int n = 1; n <= 3; ++n)
    Archive.Add("BGMove" + std::to_string(n), SolidJpegOnce(800, 600, 40, static_cast<uint8_t>(40 * n), 40));
}

void AddDollAndRunnerSprites(ArchiveWriter& Archive) {
  for (int k = 1; k <= 3; ++k)
    Archive.Add("DDoll" + std::to_string(k), Sprite8(kDollW, kDollH, static_cast<uint16_t>(kDollColour + k - 1)));
  // The large strips are encoded once for all tests.
  static const std::vector<std::pair<std::string, std::string>> encoded = [] {
    std::vector<std::pair<std::string, std::string>> out;
    // Starts above the doll colours and rises by one per sprite in list order: "Assa1" is 0x5900,
    // "Killer1" 0x590F. Inserting a sprite into RunnerSprites therefore shifts the colour of each
    // one after it.
    uint16_t colour = kDollColour + 0x100;
    for (const RunnerSprite& s : RunnerSprites()) out.emplace_back(s.Name, Sprite8(s.W, s.H, colour++));
    return out;
  }();
  for (const auto& [name, data] : encoded) Archive.Add(name, data);
}

}  // namespace vdtest
