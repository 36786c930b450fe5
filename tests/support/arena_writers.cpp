/*
 * Writes the arena's data files and a player record as zero-filled images of fixed size, then
 * pokes the given fields in at their offsets. Anything a test leaves out therefore reads as zero.
 * Hero, skill, level and note numbers count from 1, so each is reduced by one before it is scaled.
 */
#include "support/arena_writers.h"

#include <algorithm>

namespace vdtest {

namespace {

void ArenaPut16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

void ArenaPut32(std::string& out, size_t at, uint32_t v) {
  ArenaPut16(out, at, static_cast<uint16_t>(v & 0xFFFF));
  ArenaPut16(out, at + 2, static_cast<uint16_t>(v >> 16));
}

// Stores a length byte and then the text, cut to room bytes. The rest of the field is not cleared,
// so it relies on the image being zero there.
void ArenaPutShort(std::string& out, size_t at, size_t room, const std::string& text) {
  const size_t n = std::min(room, text.size());
  out[at] = static_cast<char>(n);
  out.replace(at + 1, n, text.substr(0, n));
}

}  // namespace

std::string ArenaHeroFile(const std::vector<ArenaHeroRow>& heroes, const std::vector<ArenaSkillRow>& skills) {
  constexpr size_t kHero = 1473;
  std::string out(kHero * 51, '\0');
  for (const ArenaHeroRow& h : heroes) {
    // Hero 2 starts at 1473; the image has room for heroes 1 to 51.
    const size_t base = kHero * static_cast<size_t>(h.hero - 1);
    ArenaPutShort(out, base + 1442, 16, h.name);
    out[base + 1459] = static_cast<char>(h.attackKind);
  }
  for (const ArenaSkillRow& s : skills) {
    // Five levels of 72 bytes make a skill's 360. Hero 1, skill 2, level 3 is at 2 + 360 + 144 =
    // 506. Four skills end at 1442, where the hero's name begins, so a fifth skill or a sixth
    // level would land on other data.
    const size_t at = kHero * static_cast<size_t>(s.hero - 1) + 2 + 360 * static_cast<size_t>(s.skill - 1) +
                      72 * static_cast<size_t>(s.level - 1);
    const ArenaSkillLevel& e = s.entry;
    ArenaPut32(out, at, static_cast<uint32_t>(e.id));
    // The length byte and 18 text bytes take offsets 4 to 22, just before the kind at 23.
    ArenaPutShort(out, at + 4, 18, e.name);
    out[at + 23] = static_cast<char>(e.kind);
    ArenaPut16(out, at + 24, e.forceCost);
    out[at + 27] = static_cast<char>(e.range);
    ArenaPut16(out, at + 28, e.cooldown);
    out[at + 30] = static_cast<char>(e.needLevel);
    out[at + 31] = static_cast<char>(e.targetMode);
    ArenaPut32(out, at + 40, static_cast<uint32_t>(e.area));
  }
  return out;
}

std::string ArenaNoteFile(const std::vector<std::pair<int, std::string>>& notes) {
  std::string out(101 * 1020, '\0');
  // Each note has a length byte and 100 text bytes, so note 3 starts at 202; valid numbers are 1
  // to 1020.
  for (const auto& [n, text] : notes) ArenaPutShort(out, 101 * static_cast<size_t>(n - 1), 100, text);
  return out;
}

std::string ArenaPlayerRecord(const ArenaPlayerFields& f) {
  std::string out(298, '\0');
  out[132] = static_cast<char>(f.level);
  out[133] = static_cast<char>(f.hero);
  ArenaPut32(out, 170, static_cast<uint32_t>(f.gold));
  out[179] = static_cast<char>(f.skillPoints);
  ArenaPut32(out, 180, static_cast<uint32_t>(f.life));
  ArenaPut32(out, 184, static_cast<uint32_t>(f.maxLife));
  ArenaPut16(out, 276, static_cast<uint16_t>(f.item1));
  out[278] = static_cast<char>(f.count1);
  // The player id takes the last four bytes, 294 to 297.
  ArenaPut32(out, 294, static_cast<uint32_t>(f.playerId));
  return out;
}

}  // namespace vdtest
