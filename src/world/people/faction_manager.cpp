/*
 * Keeps the schools in a slot table searched by id and, apart from it, a grid of title holders
 * with one row per sect code. The constructor puts in the fixed schools, then server payloads add
 * schools and fill the grid. Lookups of a school go from id to slot to pointer, and a null pointer
 * stands for an unknown school. Title questions read the grid alone, so they do not depend on the
 * school being in the table.
 */
#include "world/people/faction_manager.h"

#include <string_view>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/school_names.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

Tvr_FactionManager* vr_FactionManager = nullptr;

namespace faction_detail {

// Fixed schools 10..37 take the first 28 names of the school-name table.
constexpr int32_t kFirstNamedSchool = 10;
constexpr int32_t kLastNamedSchool = 37;
// Bytes read for the name in each school record, whatever length the record states.
constexpr size_t kListNameRoom = 8;
// Only codes above this value, not the value itself, make ParseTitleHolders read a single id and
// stop.
constexpr int32_t kSelfMadeArtsCode = 100;

// One school code's titles 1..7 (empty where none), male and female lists.
struct TTitleList {
  uint8_t Code;
  std::array<std::string_view, 7> Male;
  std::array<std::string_view, 7> Female;  // all empty: the male list for both
};

// Titles the server does not name (schools 10, 12, 13, the second of 22 and
// the last two of 32 and 36) are this client's own wording.
const std::array<TTitleList, 16>& TitleLists() {
  static const std::array<TTitleList, 16> lists{{
      {10, {"掌门", "长老", "护法"}, {}},
      {11, {"代理掌门", "代理副掌门", "少侠"}, {}},
      {12, {"掌门", "长老", "护法"}, {}},
      {13, {"掌门", "长老", "护法"}, {}},
      {14, {"剑圣", "琴圣", "棋圣"}, {}},
      {15, {"武圣", "武尊", "武神"}, {}},
      {19, {"掌门师兄", "首席弟子", "次席弟子"}, {"掌门师姐", "首席弟子", "次席弟子"}},
      {21, {"传人", "隐士", "居士"}, {}},
      {22, {"教主", "副教主", "护法"}, {}},
      {23, {"天枢真人", "天璇真人", "天玑真人", "天权真人", "玉衡真人", "开阳真人", "摇光真人"}, {}},
      {25, {"传人", "白衣弟子", "黄衫弟子"}, {}},
      {26, {"帮主", "副帮主", "护法长老"}, {}},
      {27, {"皇族", "家臣", "护卫"}, {}},
      {32, {"少祖", "首座师兄", "次座师兄"}, {"少祖", "首座师姐", "次座师姐"}},
      {33, {"大师兄", "二师兄", "三师兄"}, {"大师姐", "二师姐", "三师姐"}},
      {36, {"掌门师兄", "首席师兄", "次席师兄"}, {"掌门师姐", "首席师姐", "次席师姐"}},
  }};
  return lists;
}

// Title Column (0-based) of the school code's list in GBK; empty where the
// school has no such title. Female holders take the female list where the
// school has one.
std::string RankTitleText(uint8_t Code, size_t Column, bool Female) {
  // Converted once: captions ask every frame.
  static const auto converted = [] {
    std::vector<std::pair<uint8_t, std::array<std::array<std::string, 7>, 2>>> out;
    for (const TTitleList& list : TitleLists()) {
      std::array<std::array<std::string, 7>, 2> texts;
      for (size_t c = 0; c < 7; ++c) {
        texts[0][c] = ::platform::Utf8ToGbk(list.Male[c]);
        // The fallback works title by title: code 10 has no female texts, so both sexes get the
        // male ones.
        texts[1][c] = ::platform::Utf8ToGbk(list.Female[c].empty() ? list.Male[c] : list.Female[c]);
      }
      out.emplace_back(list.Code, texts);
    }
    return out;
  }();
  // Column must be below 7, as the array access is not checked. A code without a list falls
  // through to the empty text.
  for (const auto& [code, texts] : converted)
    if (code == Code) return texts[Female ? 1 : 0][Column];
  return std::string();
}

int32_t RowOfCode(int32_t Code) {
  // The rows follow the sect-code list: SectIndex counts it from 1.
  return SectIndex(Code) - 1;
}

}  // namespace faction_detail

int32_t Tvr_Faction::RankOf(int32_t PlayerId) const {
  // The first pair of the player decides; -1 means he has none.
  for (const TRankPair& pair : FRankPairs)
    if (pair.PlayerId == PlayerId) return pair.Rank;
  return -1;
}

Tvr_FactionManager::Tvr_FactionManager() {
  for (int32_t s = 0; s < kFixedSchools; ++s) {
    auto school = std::make_unique<Tvr_Faction>();
    school->FId = static_cast<uint16_t>(s + 1);
    // Ids run from 1 to kFixedSchools, but only 10 to 37 get a built-in name here.
    if (school->FId >= faction_detail::kFirstNamedSchool && school->FId <= faction_detail::kLastNamedSchool)
      school->SetName(BuiltInSchoolName(school->FId));
    FTable.Put(std::move(school));
  }
}

int32_t Tvr_FactionManager::IndexOfFaction(int32_t Id) const {
  return FTable.IndexOfId(Id);
}

Tvr_Faction* Tvr_FactionManager::FactionAt(int32_t Slot) const {
  return FTable.At(Slot);
}

int32_t Tvr_FactionManager::AddFaction(int32_t Id) {
  auto school = std::make_unique<Tvr_Faction>();
  school->FId = vd::Narrow<uint16_t>(Id);
  // The table takes over ownership; callers get the slot and fetch the school through FactionAt.
  return FTable.Put(std::move(school));
}

void Tvr_FactionManager::SetFaction(int32_t HeadId, int32_t Id, const std::string& Name) {
  Tvr_Faction* school = FactionAt(AddFaction(Id));
  if (!school) return;
  school->SetName(Name);
  school->FHead = HeadId;
}

int32_t Tvr_FactionManager::HeadOf(int32_t Id) const {
  const Tvr_Faction* school = FactionAt(IndexOfFaction(Id));
  // -1 means no such school, which differs from the 0 that ClearHead leaves in a school without a
  // head.
  return school ? school->FHead : -1;
}

bool Tvr_FactionManager::IsHead(int32_t Id, int32_t PlayerId) const {
  const Tvr_Faction* school = FactionAt(IndexOfFaction(Id));
  return school && school->FHead == PlayerId;
}

bool Tvr_FactionManager::IsOfficer(int32_t Id, int32_t PlayerId, int32_t Rank) const {
  const Tvr_Faction* school = FactionAt(IndexOfFaction(Id));
  if (!school) return false;
  // Checked after the lookup, so an unknown school answers false whatever the rank.
  vd::CheckIndex(Rank, 1, Tvr_Faction::kRanks);
  // Each rank has two neighbouring places: rank 1 uses entries 0 and 1, rank 2 entries 2 and 3.
  const size_t first = static_cast<size_t>(2 * (Rank - 1));
  return school->FOfficers[first] == PlayerId || school->FOfficers[first + 1] == PlayerId;
}

void Tvr_FactionManager::SetOfficer(int32_t Place, int32_t PlayerId) {
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(PlayerId) : nullptr;
  // The school is the player's own, not an argument. An unknown player leads to a search for id 0,
  // which the constructor does not create.
  Tvr_Faction* school = FactionAt(IndexOfFaction(player ? player->FSchoolId : 0));
  if (!school || Place < 1 || Place > 2 * Tvr_Faction::kRanks) return;
  // Place counts from 1 across all ranks: place 3 is entry 2, the first of rank 2 in IsOfficer.
  school->FOfficers[static_cast<size_t>(Place - 1)] = PlayerId;
}

void Tvr_FactionManager::ClearHead(int32_t Id) {
  if (Tvr_Faction* school = FactionAt(IndexOfFaction(Id))) school->FHead = 0;
}

void Tvr_FactionManager::RemoveFaction(int32_t Id) {
  const int32_t slot = IndexOfFaction(Id);
  // An unknown id ends here, before any player's school is cleared.
  if (slot < 0) return;
  FTable.Free(slot);
  FTable.TrimHighWater();
  if (vr_PlayerManager) vr_PlayerManager->ClearSchool(0, static_cast<uint16_t>(Id));
}

void Tvr_FactionManager::ParseFactions(int32_t Count, const std::string& Payload) {
  TPayloadReader in(Payload);
  const size_t whole = in.EntriesLeft(kRecordSize);
  // A negative count becomes 0 first; cast directly to size_t it would turn into a huge number.
  const size_t count = Count > 0 ? static_cast<size_t>(Count) : 0;
  if (whole < count)
    WriteErrorLog("school list: " + std::to_string(count) + " schools announced, " + std::to_string(whole) +
                  " whole records sent");
  // Stops at the smaller of the announced and the whole records, so a short payload still yields
  // its complete schools.
  for (size_t i = 0; i < count && i < whole; ++i) {
    // The reads follow the record's field order and all come before the continue below, so a
    // skipped school still leaves the reader at the next record.
    const int32_t head = in.Int32();
    const uint16_t id = in.UInt16();
    const size_t length = in.Byte();
    const std::string name = in.Text(faction_detail::kListNameRoom);
    std::array<int32_t, 2 * Tvr_Faction::kRanks> officers{};
    for (int32_t& officer : officers) officer = in.Int32();
    Tvr_Faction* school = FactionAt(AddFaction(id));
    if (!school) continue;
    // The length byte drops the padding of a short name and is itself capped: 5 keeps 5 bytes, 12
    // keeps 8.
    school->SetName(name.substr(0, std::min(length, faction_detail::kListNameRoom)));
    school->FHead = head;
    school->FOfficers = officers;
  }
  // Done once after the whole list, so the men's school names are refreshed from the finished
  // table.
  if (vr_Mans) vr_Mans->RefreshSchoolNames();
}

void Tvr_FactionManager::ParseTitleHolders(const std::string& Payload) {
  TPayloadReader in(Payload);
  const uint8_t entries = in.Byte();
  for (uint8_t e = 0; e < entries; ++e) {
    const uint8_t code = in.Byte();
    const uint8_t count = in.Byte();
    // Such an entry carries one id instead of a list, and nothing after it is read.
    if (code > faction_detail::kSelfMadeArtsCode) {
      const int32_t first = in.Int32();
      if (vr_PlayerManager) vr_PlayerManager->FSelfArtsFirstId = first;
      return;
    }
    const int32_t row = faction_detail::RowOfCode(code);
    // The ids of an unknown code are not skipped, so the next entry could not be found; rows
    // already filled stay.
    if (row < 0) return;
    for (int32_t c = 0; c < count; ++c) {
      // Keeps a count larger than the grid's width from writing outside the row. Columns beyond a
      // smaller count keep their former holders.
      vd::CheckIndex(c, 0, kTitleColumns - 1);
      FTitleHolders[static_cast<size_t>(row)][static_cast<size_t>(c)] = in.Int32();
    }
  }
}

std::string Tvr_FactionManager::GetRankTitle(int32_t PlayerId, int32_t, int32_t FigureCode) const {
  // Id 0 must be turned away first, since it would match any grid cell that holds 0.
  if (PlayerId == 0 || (vr_StageCtrl && vr_StageCtrl->IsListedId(PlayerId))) return std::string();
  // The first match wins, by row and then by column. Row r belongs to kSectCodes[r], and bit 0x80
  // of the figure code picks the female text: code 19, column 0 gives 掌门师姐 with the bit set and
  // 掌门师兄 without it.
  for (size_t r = 0; r < FTitleHolders.size(); ++r)
    for (size_t c = 0; c < FTitleHolders[r].size(); ++c)
      if (FTitleHolders[r][c] == PlayerId)
        return faction_detail::RankTitleText(kSectCodes[r], c, (FigureCode & 0x80) != 0);
  return std::string();
}

bool Tvr_FactionManager::IsFirstTitleHolder(int32_t SchoolId, int32_t PlayerId) const {
  // Only column 0 counts, and the test against 0 keeps an empty cell from matching player id 0.
  for (size_t r = 0; r < FTitleHolders.size(); ++r)
    if (kSectCodes[r] == SchoolId && FTitleHolders[r][0] != 0 && FTitleHolders[r][0] == PlayerId) return true;
  return false;
}

// A post here means the school's first title; the last argument has no effect.
bool Tvr_FactionManager::HasPost(int32_t SchoolId, int32_t PlayerId, int32_t) const {
  return IsFirstTitleHolder(SchoolId, PlayerId);
}

// 1 turns the switch on, 2 turns it off, and other values leave it as it was.
void Tvr_FactionManager::ApplySchoolSwitch(uint8_t Value) {
  if (Value == 1) FSchoolSwitch = true;
  if (Value == 2) FSchoolSwitch = false;
}

void Tvr_FactionManager::ApplyGearFlag(uint8_t Value, uint16_t SchoolId) {
  if (Value != 1 && Value != 2) return;
  // Only the first gear of the school changes; a school without one is ignored.
  for (TGear& gear : FGear)
    if (gear.SchoolId == SchoolId) {
      gear.Open = Value == 1;
      return;
    }
}
