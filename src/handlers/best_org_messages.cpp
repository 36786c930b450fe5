// Message 169: the best-organisation event and the champion-team tournament (sub-codes 149, 170 to
// 172, 175, 176 and 215).
#include <algorithm>
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/zr_king_box.h"
#include "features/events/zr_king_form.h"
#include "handlers/contest_sub_families.h"
#include "handlers/economy_kit.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"

namespace best_org_msgs {

// A length byte and 8 name bytes, then member fields of 1 + 16 bytes: 9 + 10 * 17 = 179. It must
// change together with the two rooms below.
constexpr size_t kTeamRecordBytes = 179;
constexpr size_t kTeamNameRoom = 8;
constexpr size_t kMemberNameRoom = 16;
constexpr size_t kTournamentTeams = 20;
constexpr size_t kPrizeEntryBytes = 4;
constexpr size_t kPrizeNameBytes = 20;

// Counts bytes, not characters: a label of four Chinese characters is 8 GBK bytes and gets 2
// spaces at width 10. Longer text is returned uncut and pushes the following columns to the right.
std::string PadRight(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : Text + std::string(Width - Text.size(), ' ');
}

// "-" stands for a missing organisation name.
std::string OrNone(const std::string& Name) {
  return Name.empty() ? std::string("-") : Name;
}

// Id 0, a missing organisation table and an unknown id all give an empty name, which OrNone turns
// into "-" in the ranking.
std::string OrgNameOfId(int32_t Id) {
  if (Id == 0 || !vr_OrgManager) return std::string();
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(Id));
  return org ? org->FName : std::string();
}

// Goes from the own man to his player entry and from there to the organisation id; a missing link
// anywhere gives an empty name.
std::string OwnOrgName() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const Tvr_Player* player = own && vr_PlayerManager ? vr_PlayerManager->PlayerOfId(own->FId) : nullptr;
  return player ? OrgNameOfId(player->FOrgId) : std::string();
}

// Rank is text because the two rankings fill it differently: sub-code 149 sends a rank byte, while
// 215 numbers the rows by their order.
struct TRankRow {
  std::string Rank;
  int32_t Value = 0;
  std::string Name;  // empty: none
};

// Shared by both ranking messages, which first read their payload completely into Rows. The window
// is closed, laid out and filled before ShowChoice opens it; without a window the ranking is
// dropped.
void ShowRanking(const std::array<TRankRow, 3>& Rows, int32_t OwnValue) {
  if (!vr_MarnForm) return;
  TMarn_Form& w = *vr_MarnForm;
  // A ranking that comes while the window shows another list replaces it.
  if (w.FShown) w.CloseChoice();
  w.SetBounds(280, 150, 353, 217);
  w.FPicName = "amuse21";
  w.FTitle = GBK("天下第一帮 - 举荐值排名");
  w.FTitleColor = 31;
  w.FHead = GBK("   名次      举荐值  组织名称");
  w.FHeadColor = 0xF800;
  w.FHeadY = 20;
  w.FLineColor = 2113;
  w.FIndent = 20;
  w.AddLine(std::string());
  for (const TRankRow& row : Rows)
    w.AddLine("   " + PadRight(row.Rank, 10) + PadRight(std::to_string(row.Value), 8) + OrNone(row.Name));
  w.AddLine("   " + PadRight(GBK("所属组织"), 10) + PadRight(std::to_string(OwnValue), 8) + OrNone(OwnOrgName()));
  w.ShowChoice(kMarnTextMode);
}

// Kind 0, only while a battle runs: the three camps' scores the control bar
// shows in battle kinds 23 and 31.
void RankingValues(TPayloadReader& R) {
  if (!QMFight) return;
  R.Seek(2);
  // The scores go through a local array, so a payload that fails halfway leaves the shown scores
  // unmixed.
  std::array<int32_t, 3> values{};
  for (int32_t& v : values) v = R.Count32();
  if (QM) QM->FCampScores = values;
}

// Sub-code 149 kind 1: the rank bytes and names as the server sends them.
void RecommendationRanking(TPayloadReader& R) {
  R.Seek(2);
  // The own value leads the rows here, whereas EventRanking finds it behind them.
  const int32_t own = R.Count32();
  std::array<TRankRow, 3> rows;
  for (TRankRow& row : rows) {
    row.Rank = std::to_string(R.Byte());
    row.Value = R.Count32();
    row.Name = R.LText();
  }
  ShowRanking(rows, own);
}

// Sub-code 215 kind 1: organisation ids, named from the organisation table.
void EventRanking(const std::string& Payload) {
  TNetCommon_Read r;
  r.SetMessage(Payload, 3);
  std::array<TRankRow, 3> rows;
  for (size_t k = 0; k < rows.size(); ++k) {
    // The id comes before the value on the wire, so it has to be read first although the name is
    // looked up last.
    const int32_t id = r.ReadInt();
    rows[k].Rank = std::to_string(k + 1);
    rows[k].Value = r.ReadInt();
    rows[k].Name = OrgNameOfId(id);
  }
  const int32_t own = r.ReadInt();
  ShowRanking(rows, own);
}

// The caller passes kinds 2 to 4 only, so the last branch stands for kind 4. Results without a
// text are ignored.
void EventNotice(uint8_t Kind, const TPayloadReader& R) {
  static const std::array<std::string, 11> kEntryTexts = {GBK("不是排名前三的组织"),
                                                          GBK("天下第一帮活动尚未开启"),
                                                          GBK("天下第一帮开始时间未到"),
                                                          GBK("实战经验不足"),
                                                          GBK("金钱不足"),
                                                          GBK("不能组队"),
                                                          GBK("没有组织"),
                                                          GBK("不能参加战斗"),
                                                          GBK("没有帮派参与，活动结束"),
                                                          GBK("参战时间已过"),
                                                          GBK("参战失败！")};
  static const std::array<std::string, 3> kBattleTexts = {GBK("战斗还有10分钟结束"), GBK("战斗还有5分钟结束"),
                                                          GBK("战斗结束，接下来发送获胜组织的奖励")};
  const uint8_t result = R.ByteAt(2);
  if (Kind == 2) {
    // The byte at offset 3 is read for result 1 alone; payloads with result 0 or 2 may end at
    // offset 2.
    if (result == 0)
      handler_kit::Notice(GBK("没有组织不能使用"));
    else if (result == 1)
      handler_kit::Notice(GBK("使用成功，当前组织举荐值为：") + std::to_string(R.ByteAt(3)));
    else if (result == 2)
      handler_kit::Notice(GBK("不是投票时间"));
  } else if (Kind == 3) {
    if (result < kEntryTexts.size()) handler_kit::Notice(kEntryTexts[result]);
  } else if (result < kBattleTexts.size()) {
    handler_kit::Notice(kBattleTexts[result]);
  }
}

// A team record; bytes the payload does not hold read as 0.
Tvr_StageCtrl::TTournamentTeam ReadTeam(const std::string& Payload, size_t Offset) {
  // substr throws when the start lies beyond the end, hence the test. Padding to the full record
  // keeps the fixed offsets below valid, and a missing length byte gives an empty name.
  std::string record = Offset < Payload.size() ? Payload.substr(Offset, kTeamRecordBytes) : std::string();
  record.resize(kTeamRecordBytes, '\0');
  // A field is a length byte followed by its text. The length is capped at the room, so a length
  // of 200 in the team name still gives 8 bytes and does not run into the first member.
  auto field = [&record](size_t At, size_t Room) {
    const size_t length = std::min<size_t>(static_cast<uint8_t>(record[At]), Room);
    return record.substr(At + 1, length);
  };
  Tvr_StageCtrl::TTournamentTeam team;
  team.Name = field(0, kTeamNameRoom);
  // Member m starts at 9 + 17 * m: member 0 at 9, member 1 at 26.
  for (size_t m = 0; m < team.Members.size(); ++m)
    team.Members[m] = field(kTeamNameRoom + 1 + m * (kMemberNameRoom + 1), kMemberNameRoom);
  return team;
}

// Turns the team number 1..20 into an index 0..19. The callers use it before they touch the table,
// so a bad number changes nothing.
size_t TeamIndex(const TPayloadReader& R) {
  const uint8_t n = R.ByteAt(1);
  if (n < 1 || n > kTournamentTeams) throw vd::RangeError("code 169: tournament team outside 1..20");
  return n - 1u;
}

void RefreshTeamList() {
  if (vr_ZRKingForm) vr_ZRKingForm->Refresh();
}

void TeamList(Tvr_StageCtrl& C, const std::string& Payload) {
  C.TournamentTeams = {};
  // Team 0 starts at offset 1, team 1 at 180, and 20 full records end at 3,581 bytes. Teams beyond
  // a shorter payload come out empty.
  for (size_t k = 0; k < kTournamentTeams; ++k) C.TournamentTeams[k] = ReadTeam(Payload, 1 + k * kTeamRecordBytes);
  handler_kit::FormOnFirstUse(vr_ZRKingForm).Refresh();
}

// The prize list keeps at most 600 entries and the box is told no more than
// the list holds.
void PrizeList(Tvr_StageCtrl& C, TPayloadReader& R) {
  R.Seek(1);
  C.TournamentPrizes.clear();
  size_t read = 0;
  while (!R.AtEnd()) {
    R.Need(kPrizeEntryBytes);
    Tvr_StageCtrl::TTournamentPrize prize;
    prize.ItemId = R.UInt16();
    prize.Count = R.UInt16();
    ++read;
    // Entries over the limit are still read and counted, which moves the cursor to the end of the
    // payload.
    if (C.TournamentPrizes.size() >= Tvr_StageCtrl::kTournamentPrizes) continue;
    const std::string name = economy_kit::ItemName(prize.ItemId);
    // The name is cut through GbkCutPoint because a plain cut at byte 20 could split a two-byte
    // GBK character.
    prize.Name = name.substr(0, vd::GbkCutPoint(name, kPrizeNameBytes));
    C.TournamentPrizes.push_back(prize);
  }
  // An empty message clears the stored prizes but does not open the box.
  if (read == 0) return;
  handler_kit::FormOnFirstUse(vr_ZRKingBox)
      .Open(static_cast<int32_t>(std::min(read, Tvr_StageCtrl::kTournamentPrizes)));
}

}  // namespace best_org_msgs

namespace contest_families {

void BestOrg(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace best_org_msgs;
  TPayloadReader r(Payload);
  const uint8_t sub = r.ByteAt(0);
  switch (sub) {
    case 149: {
      // A 149 without a kind byte counts as kind 0, which does nothing outside a battle.
      const uint8_t kind = Payload.size() > 1 ? r.ByteAt(1) : 0;
      if (kind == 0) return RankingValues(r);
      if (kind == 1) return RecommendationRanking(r);
      return;
    }
    case 215: {
      const uint8_t kind = r.ByteAt(1);
      if (kind == 0) return RankingValues(r);
      if (kind == 1) return EventRanking(Payload);
      if (kind >= 2 && kind <= 4) return EventNotice(kind, r);
      return;
    }
    case 170:
      return TeamList(Controller, Payload);
    case 171: {
      const size_t team = TeamIndex(r);
      // The record follows the sub-code and the team number, hence offset 2; TeamList has no
      // number byte and starts at 1.
      Controller.TournamentTeams[team] = ReadTeam(Payload, 2);
      return RefreshTeamList();
    }
    case 172: {
      const size_t team = TeamIndex(r);
      Controller.TournamentTeams[team] = {};
      return RefreshTeamList();
    }
    case 175:
      return PrizeList(Controller, r);
    case 176:
      if (vr_ZRKingBox) vr_ZRKingBox->CloseWindow();
      return;
    default:
      return;
  }
}

}  // namespace contest_families
