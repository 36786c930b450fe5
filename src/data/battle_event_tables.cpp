#include "data/battle_event_tables.h"

#include "platform/code_page.h"

namespace {

// The masks of the stored event spots: one offset per entry, one key per
// field.
constexpr std::array<int32_t, 3> kSpotKeys = {0x3A5C9E17, 0x5D21B4E3, 0x1F7A63C9};
constexpr int32_t SpotOffset(int32_t Index) {
  return 0x2E9B + Index * 0x61;
}

struct TBossAnnouncement {
  uint8_t SubCode;
  const char* Boss;       // UTF-8; empty: not known to the client
  const char* Technique;  // UTF-8; empty: not known to the client
};
// The bosses and techniques are game content the client does not carry: the
// announcements show empty names.
constexpr TBossAnnouncement kBossAnnouncements[] = {
    {133, "", ""}, {135, "", ""}, {136, "", ""}, {140, "", ""}, {141, "", ""},
};

std::array<TEventSpot, kEventSpotCount>& SpotRows() {
  static std::array<TEventSpot, kEventSpotCount> rows = [] {
    // The stored rows of the content; every row not supplied stores the
    // empty spot.
    std::array<TMaskedEventSpot, kEventSpotCount> stored{};
    for (int32_t i = 0; i < kEventSpotCount; ++i) stored[static_cast<size_t>(i)] = MaskEventSpot({}, SpotOffset(i), kSpotKeys);
    std::array<TEventSpot, kEventSpotCount> out{};
    for (int32_t i = 0; i < kEventSpotCount; ++i)
      out[static_cast<size_t>(i)] = UnmaskEventSpot(stored[static_cast<size_t>(i)], SpotOffset(i), kSpotKeys);
    return out;
  }();
  return rows;
}

int32_t Unmask(int32_t Stored, int32_t Offset, int32_t Key) {
  return static_cast<int32_t>((static_cast<uint32_t>(Stored) - static_cast<uint32_t>(Offset)) ^ static_cast<uint32_t>(Key));
}

int32_t Mask(int32_t Value, int32_t Offset, int32_t Key) {
  return static_cast<int32_t>((static_cast<uint32_t>(Value) ^ static_cast<uint32_t>(Key)) + static_cast<uint32_t>(Offset));
}

}  // namespace

const std::array<std::string, kFighterStateCount>& FighterStateTexts() {
  // The eight state labels are game content the client does not carry: empty.
  static const std::array<std::string, kFighterStateCount> texts{};
  return texts;
}

std::string BossAnnouncementText(uint8_t SubCode) {
  for (const TBossAnnouncement& a : kBossAnnouncements)
    if (a.SubCode == SubCode) {
      if (!*a.Boss && !*a.Technique) return std::string();
      return platform::Utf8ToGbk(std::string("「") + a.Boss + "施展『" + a.Technique + "』」");
    }
  return std::string();
}

std::string BossInvincibilityText(uint8_t SubCode) {
  // The notices say when the boss's invincibility begins and ends, without
  // naming the boss, in the form of the wind monster's notices.
  if (SubCode == 181) return GBK("首领无敌开始");
  if (SubCode == 182) return GBK("首领无敌时间结束");
  return std::string();
}

TEventSpot UnmaskEventSpot(const TMaskedEventSpot& Stored, int32_t Offset, const std::array<int32_t, 3>& Keys) {
  return {Unmask(Stored.Map, Offset, Keys[0]), Unmask(Stored.X, Offset, Keys[1]), Unmask(Stored.Y, Offset, Keys[2])};
}

TMaskedEventSpot MaskEventSpot(const TEventSpot& Spot, int32_t Offset, const std::array<int32_t, 3>& Keys) {
  return {Mask(Spot.Map, Offset, Keys[0]), Mask(Spot.X, Offset, Keys[1]), Mask(Spot.Y, Offset, Keys[2])};
}

const std::array<TEventSpot, kEventSpotCount>& EventSpotTable() {
  return SpotRows();
}

void ReplaceEventSpots(const std::vector<TEventSpot>& Spots) {
  std::array<TEventSpot, kEventSpotCount>& rows = SpotRows();
  rows = {};
  for (size_t i = 0; i < Spots.size() && i < rows.size(); ++i) rows[i] = Spots[i];
}
