// The name services of the man table: shown names cleaned of characters that
// may not be shown, and the school and organisation names of men and players.
#include "app/stage_services.h"
#include "data/banned_name_chars.h"
#include "text/gb_big5.h"
#include "world/people/faction_manager.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

// A double-byte character is judged by the Big5 code the glyph sets draw it
// with (GlyphBig5Form), the character shown, not its GBK bytes.
std::string Tvr_ManManager::CleanShownName(const std::string& Text) {
  std::string out = Text;
  const std::string big5 = GlyphBig5Form(Text);
  size_t i = 0;
  while (i < out.size()) {
    const auto lead = static_cast<uint8_t>(out[i]);
    if (lead < 0x80) {
      if (IsBannedNameChar(1, lead)) out[i] = BadCharSubstitutes(0, lead)[1];
      ++i;
      continue;
    }
    // A lead byte without its trail: the name cannot be shown at all.
    if (i + 1 >= out.size()) return std::string();
    const auto b = static_cast<uint8_t>(big5[i]), t = static_cast<uint8_t>(big5[i + 1]);
    if (IsBannedNameChar(2, b, t) || !IsBig5Pair(std::string_view(big5).substr(i, 2)) || b == 0xFA) {
      const std::string pair = BadCharSubstitutes(b, t);
      out[i] = pair[0];
      out[i + 1] = pair[1];
    }
    i += 2;
  }
  return out;
}

std::string Tvr_ManManager::SchoolName(int32_t Id) {
  if (!vr_FactionManager) return std::string();
  const Tvr_Faction* school = vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(Id));
  return school ? school->FName : std::string();
}

std::string Tvr_ManManager::OrgName(int32_t Id) {
  if (!vr_OrgManager) return std::string();
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(Id));
  return org ? org->FName : std::string();
}

void Tvr_ManManager::RefreshSchoolNames() {
  for (int32_t slot = 0; slot < FTop; ++slot) {
    Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (man && man->FPlayer) man->FPlayer->SetSchoolName(SchoolName(man->FPlayer->FSchoolId));
  }
  if (!vr_PlayerManager) return;
  for (int32_t slot = 0; slot < vr_PlayerManager->HighWater(); ++slot)
    if (Tvr_Player* player = vr_PlayerManager->PlayerAt(slot)) player->SetSchoolName(SchoolName(player->FSchoolId));
}

void Tvr_ManManager::RefreshOrgNames() {
  for (int32_t slot = 0; slot < FTop; ++slot) {
    Tvr_Man* man = FSlots[static_cast<size_t>(slot)].get();
    if (man && man->FPlayer) man->FPlayer->SetOrgName(OrgName(man->FPlayer->FOrgId));
  }
  if (!vr_PlayerManager) return;
  for (int32_t slot = 0; slot < vr_PlayerManager->HighWater(); ++slot)
    if (Tvr_Player* player = vr_PlayerManager->PlayerAt(slot)) player->SetOrgName(OrgName(player->FOrgId));
}
