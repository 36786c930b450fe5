// The feature-window triggers (scene effect kind 27): the effect's number
// opens a feature window or sends a feature request, with its second value as
// the page, station, sect or sub-choice. Every number is done at once except
// the timed practice (12), which waits for the practice timer.
#include "world/scene/scene_feature_windows.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/mercenary_kind_table.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/events/eminent_fight_select_npc.h"
#include "features/events/sivo_famous_buy_item.h"
#include "features/events/sivo_famous_sel_npc.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "features/transport/marn_cart_schedule.h"
#include "features/transport/marn_cart_ticket.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "windows/list_window.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/npc_show_flags.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_effect.h"
#include "world/scene/keld_event_source.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"
#include "world/scene/scene_npc_commands.h"

namespace feature_windows {

using scene_triggers::Notice;
using scene_triggers::OwnMan;

// The window of a feature's global, made and registered when missing.
template <class T>
T& OpenWindow(T*& Global) {
  // Registration happens only on the making path, so a window that is already there is returned
  // without being registered twice.
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

// True when the window had to be made (it was not open).
template <class T>
bool OpenIfClosed(T*& Global) {
  // Callers set the page or station only on true, so a repeated trigger leaves an open window as
  // the player has it. This relies on the global being null while the window is closed.
  if (Global) return false;
  OpenWindow(Global);
  return true;
}

// The counters and timetables stand at stations 1..19.
bool ValidStation(int32_t V) {
  // Both ends are included: 1 and 19 pass, while 0 and 20 are logged and refused.
  if (V >= 1 && V <= 19) return true;
  WriteErrorLog("scene effect: no public-transport station " + std::to_string(V));
  return false;
}

// A request of one byte of text.
std::string OneByte(int32_t V) {
  // The byte is the value itself, not its digit: 7 gives one character of code 7. Callers mask or
  // range-check V first so that it fits.
  return std::string(1, static_cast<char>(vd::Narrow<uint8_t>(V)));
}

// Without a role the answer is 0, so the money checks below refuse.
uint32_t Money() {
  return vr_Role1 ? vr_Role1->FMoney : 0;
}

bool Holds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

// 0 stands for no organisation and is also the answer while the own man or his player is missing,
// so callers have to treat 0 as not a member before comparing ids.
uint16_t OwnOrgId() {
  const Tvr_Man* own = OwnMan();
  return own && own->FPlayer ? own->FPlayer->FOrgId : 0;
}

void HireMercenary() {
  if (vr_Role1 && vr_Role1->MercenarySlotsFull()) {
    Notice(GBK("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!"));
    return;
  }
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  form.FRequestedMode = Tqe_MercenaryForm::kModeHire;
  // The form is kept between uses, so its list is emptied before the table is copied in; otherwise
  // each opening would add the kinds again.
  form.FList.clear();
  for (const TMercenaryKind& kind : MercenaryKindTable()) {
    Tqe_MercenaryForm::TEntry entry;
    entry.Id = kind.Id;
    entry.Name = kind.Name;
    entry.Level = kind.Level;
    entry.Exp = kind.Exp;
    entry.Qi = kind.Qi;
    entry.QiMax = kind.QiMax;
    entry.Price = kind.Price;
    form.FList.push_back(entry);
  }
  form.ShowMode(1);
}

// Only a player whose post is 1 gets past the check; a missing organisation manager is refused in
// the same way.
void AskBidPrice(int32_t V) {
  if (!vr_OrgManager || vr_OrgManager->GetMyPost() != 1) {
    Notice(GBK("非帮主"));
    return;
  }
  // The site is stored before the question is asked, because the answer brings only the Ok flag
  // and the amount. The callback captures nothing and reads the manager's global again, so a
  // manager that is gone by then is skipped.
  vr_OrgManager->FBidSite = vd::Narrow<uint8_t>(V);
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入要竞标的价钱"), 0, [](bool Ok, int32_t Amount) {
      if (vr_OrgManager) vr_OrgManager->OnBidAmount(Ok, Amount);
    });
}

void AskBidList(int32_t V, const TKeld_EventSource& Source) {
  if (OwnOrgId() == 0) {
    Notice(GBK("你不是组织成员"));
    return;
  }
  // The npc is noted only when the effect's source still has one; the list is requested either
  // way.
  if (vr_CommandForm && Source.Npc()) vr_CommandForm->FCurrentNpc = Source.NpcKind();
  if (vr_OrgManager) vr_OrgManager->FBidSite = vd::Narrow<uint8_t>(V);
  if (vr_MsgSender) vr_MsgSender->SendCommand148(8, 0, V, std::string());
}

void Courier(int32_t V) {
  if (!vr_MsgSender) return;
  // What the users list the server answers [0x9E][47] with is for: the same
  // field the portable logistics menu sets.
  auto kind = [](uint8_t K) {
    if (vr_HighLevelSkill) vr_HighLevelSkill->FCentreListMode = K;
  };
  // Values 2, 3 and 6 send the same request and differ only in the list mode stored for its
  // answer: 6, for example, sends 47 and stores mode 3. Values outside 1 to 6 do nothing.
  switch (V) {
    case 1:
      return vr_MsgSender->SendCmd158_42();
    case 2:
      vr_MsgSender->SendCmd158_47();
      return kind(1);
    case 3:
      vr_MsgSender->SendCmd158_47();
      return kind(2);
    case 4:
      return vr_MsgSender->SendCmd158_44();
    case 5:
      return vr_MsgSender->SendCmd158_40();
    case 6:
      vr_MsgSender->SendCmd158_47();
      return kind(3);
    default:
      return;
  }
}

// Number 37; true when the effect was dropped here.
bool FamousFighter(Tvr_SceneCtrl& S, int32_t V) {
  // Only value 5 returns true, since it drops the effects itself and a further drop by Run would
  // take a third one. The other values return false and leave the drop to Run.
  switch (V) {
    case 1:
      npc_commands::SendRaw({0x31, 0x1C, 0x01});
      break;
    case 2:
      if (OpenIfClosed(vr_SivoFamousBuyItem)) vr_SivoFamousBuyItem->Open();
      break;
    case 3:
      if (OpenIfClosed(vr_SivoFamousSelNpc)) vr_SivoFamousSelNpc->Open();
      break;
    case 4:
      npc_commands::SendRaw({0x31, 0x1C, 0x06});
      break;
    case 5:
      // The effect and the one queued behind it go together.
      S.PopPendingEffect();
      S.PopPendingEffect();
      return true;
    default:
      break;
  }
  return false;
}

void SeaHeadquarters(int32_t V) {
  if (V == 1) {
    const uint16_t owner = static_cast<uint16_t>(vr_OrgManager ? vr_OrgManager->SiteOwner(9) : 0);
    // The test for 0 must stay beside the comparison: with an unowned site and a player without an
    // organisation both ids are 0 and would otherwise match.
    if (owner == 0 || owner != OwnOrgId()) {
      Notice(GBK("你不是海上总坛组织人员"));
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendHqWarEntry(70, std::string());
  } else if (V == 2) {
    if (!vr_CommandForm || vr_CommandForm->FSeaWarFlag == 0) {
      Notice(GBK("总坛攻防战尚未开始"));
      return;
    }
    if (OwnOrgId() == 0) {
      Notice(GBK("没有组织无法进入海上攻防战"));
      return;
    }
    // Nothing is sent yet; the side is handled when the player picks a line of the menu.
    ShowWarSideMenu();
  }
}

void StartMechanism(int32_t V, const TKeld_EventSource& Source) {
  Tvr_NPC* npc = Source.Npc();
  // Only npc kinds 41234 to 41243, both included, start the game, and one that is already running
  // is not replaced.
  if (!npc || npc->FKind < 41234 || npc->FKind > 41243 || vr_MovinGjiguan) return;
  // The first argument counts from V = 2, which gives 0. The npc's place and number are handed to
  // the game before its show flag is set to 0.
  vr_MovinGjiguan = std::make_unique<Ttolv_MovinGjiguan>(V - 2, npc->FX, npc->FY);
  vr_MovinGjiguan->FNpcNumber = npc->FNumber;
  SetNpcShowFlag(*npc, 0);
}

// Builds 13 bytes: three of command, four of id, four of 600 and two of 1, with the numbers low
// byte first. An id of 0x01020304 goes out as 04 03 02 01, and 600 is 0x58 + 2 * 256.
void SendCourierCall() {
  const int32_t id = vr_Role1 ? vr_Role1->FMyId : scene_triggers::OwnId();
  std::vector<uint8_t> raw{0x31, 0xAE, 0x03};
  for (int shift = 0; shift < 32; shift += 8) raw.push_back(static_cast<uint8_t>(static_cast<uint32_t>(id) >> shift));
  for (uint8_t b : {0x58, 0x02, 0x00, 0x00}) raw.push_back(b);  // 600
  for (uint8_t b : {0x01, 0x00}) raw.push_back(b);              // 1
  npc_commands::SendRaw(raw);
}

// Value 1 asks for the ticket item; value 2 asks for a play time of at least 1200 and then at
// least 88888 in money. Without a stage controller the play time counts as 0 and is refused.
void SlotMachine(int32_t V) {
  if (V == 1 && !Holds(58988)) return Notice(GBK("身上无拉霸卷"));
  if (V == 2) {
    if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < 1200) return Notice(GBK("上线时数不足"));
    if (Money() <= 88887) return Notice(GBK("金钱不足"));
  }
  if (V != 1 && V != 2) return;
  if (OpenIfClosed(vr_MarnLaba)) vr_MarnLaba->OpenEvent(V == 1 ? 8 : 9);
}

void BallLottery(int32_t V) {
  if (V == 1) {
    // 19999 is refused and 20000 passes. Value 2 sends its request without a money check here.
    if (Money() <= 19999) return Notice(GBK("金钱不足"));
    OpenWindow(vr_PellSelBallForm).ShowModal();
  } else if (V == 2) {
    npc_commands::SendRaw({0x31, 0xC0, 0x02});
  }
}

void TreasureBox(int32_t V) {
  // The item is asked for before V is looked at, so a player without it gets the notice whatever
  // the value.
  if (!Holds(33250)) return Notice(GBK("身上无聚宝盒"));
  static constexpr uint32_t kLeast[] = {0, 199999, 399999, 799999};
  // This range check has to come before the table is indexed. The 0 at the front of kLeast only
  // lets V serve as the index: V = 2 is refused at 399999 and sent at 400000.
  if (V < 1 || V > 3) return;
  if (Money() <= kLeast[V]) return Notice(GBK("金钱不足"));
  npc_commands::SendRaw({0x31, 0xC1, static_cast<uint8_t>(V)});
}

// Number 39 with v = 2: the timed battle 480200 behind its cooldown marker
// and the online-time rule.
void TimedBattle480200() {
  // The cooldown is asked first, and when it refuses, the online-time rule is not evaluated at
  // all.
  if (npc_commands::CooldownRefused(51858) || npc_commands::OnlineTimeRefused()) return;
  npc_commands::SendTimedBattle(480200);
}

// What a row did with the head effect.
enum class TRow : uint8_t { Done, Handled };

// Done tells Run to drop the head effect. Handled means the row has dropped it already or, for the
// timed practice, that it must stay and wait. A refused value or a missing sender still ends as
// Done, so it does not block the queue.
TRow RunRow(Tvr_SceneCtrl& S, int32_t N, int32_t V, const TKeld_EventSource& Source) {
  switch (N) {
    case 1:
      HireMercenary();
      break;
    case 2:
      if (vr_MsgSender) vr_MsgSender->SendBid(1, V);
      break;
    case 3:
      AskBidPrice(V);
      break;
    case 4:
      AskBidList(V, Source);
      break;
    case 5:
      if (!ValidStation(V)) break;
      if (OpenIfClosed(vr_MarnCartTicket)) vr_MarnCartTicket->ShowForStation(V);
      break;
    case 6:
      if (!ValidStation(V)) break;
      if (OpenIfClosed(vr_MarnCartSchedule)) vr_MarnCartSchedule->ShowForStation(V);
      break;
    case 9:
      // OpenWindow is used here, not OpenIfClosed, so a race window that is already open is opened
      // again with the new value.
      OpenWindow(vr_FactionRaceForm).Open(static_cast<uint16_t>(V));
      break;
    case 10:
      // The text is four bytes, the low byte of V and three zeros. The mask keeps OneByte in
      // range: V = 300 is sent as 44.
      if (vr_MsgSender) vr_MsgSender->SendContestCommand(8, OneByte(V & 0xFF) + std::string(3, '\0'));
      break;
    case 12:
      StartTimedPractice(S, V);
      return TRow::Handled;
    case 32:
      FillListWindow(255, 110, std::string());
      break;
    case 33:
      // RunToolExchange drops the effect on both of its paths, so a Done here would drop the next
      // one as well.
      RunToolExchange(S, V);
      return TRow::Handled;
    case 36:
      Courier(V);
      break;
    case 37:
      if (FamousFighter(S, V)) return TRow::Handled;
      break;
    case 38:
      // V is tested first, so a value other than 1 or 2 does not even create the window.
      if ((V == 1 || V == 2) && OpenIfClosed(vr_EminentFightSelectNpc))
        vr_EminentFightSelectNpc->Open(static_cast<uint8_t>(V), TEminentFight_SelectNpc::kSideMode);
      break;
    case 39:
      // Only the second value names a battle; any other is done at once
      // rather than left at the head until the next change of map.
      if (V == 2) TimedBattle480200();
      break;
    case 44:
      SeaHeadquarters(V);
      break;
    case 45:
      if (V >= 1 && V <= 3 && vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(8, OneByte(V));
      break;
    case 46:
      // A running arrow game is kept as it is. Without a map controller the view position falls
      // back to 0, 0.
      if (!vr_MovingArrow)
        vr_MovingArrow = std::make_unique<Ttolv_MovingArrow>(vr_MapCtrl ? vr_MapCtrl->FViewX : 0,
                                                             vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
      break;
    case 47:
      StartMechanism(V, Source);
      break;
    case 48:
      if (V >= 1 && V <= 7 && vr_MsgSender) vr_MsgSender->SendCmd158_85(OneByte(V));
      break;
    case 49:
      if (V == 1) SendCourierCall();
      break;
    case 50:
      SlotMachine(V);
      break;
    case 51:
      BallLottery(V);
      break;
    case 52:
      TreasureBox(V);
      break;
    default:
      break;  // a number without a row
  }
  return TRow::Done;
}

// The numbers a restricted id may use, and those a merchant may not.
bool GateRefuses(int32_t N) {
  // Restricted ids keep only 2, 4, 6 and 12. Passing this line is not enough for 4, which the
  // merchant rule below can still refuse.
  if (scene_triggers::InRestrictedIdRange() && N != 2 && N != 4 && N != 6 && N != 12) return true;
  return scene_triggers::HasMerchantFigure() && (N == 4 || N == 39);
}

void Run(Tvr_SceneCtrl& S) {
  if (S.FEffects.empty()) return S.PopPendingEffect();
  const TKeld_Effect& e = *S.FEffects.front();
  // Number, value and source are copied out because a row may drop the effect while it is still
  // running, after which the reference e must not be used.
  const int32_t n = e.Number;
  const int32_t v = e.Value;
  const TKeld_EventSource source = S.FEffectSources.front();
  // A refused effect is dropped at once, so it cannot hold up those queued behind it.
  if (GateRefuses(n)) return S.PopPendingEffect();
  if (RunRow(S, n, v, source) == TRow::Done) S.PopPendingEffect();
}

}  // namespace feature_windows

// One call looks at the head effect alone; effects behind it need calls of their own.
void Tvr_SceneCtrl::RunFeatureWindow() {
  feature_windows::Run(*this);
}
