// Item use by item id: potions and pills, the pills whose effect the client
// tracks, keys and treasure boxes, study-point and 煞气 stores, merchant and
// battle-skill items and the items that send a request of their own.
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/battle_checks.h"
#include "battle/engine/qm_fight.h"
#include "data/effect_manager.h"
#include "data/item_table.h"
#include "features/growth/growth_checks.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "features/sea/clr_learn_pt.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/now_time.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_table.h"
#include "world/own/role.h"

namespace item_use_consumables_detail {

using S = TItemUseStep;

// The plain use: the request is made, then the window hidden. It serves directly as a row's
// action, and the jade row ends in it after its notice.
S UseHide(TItemUseCtx& C) {
  C.Use(3);
  C.Hide();
  return S::Stop;
}

// Like UseHide but the item window stays open, so the player can use another item straight away.
S UseOnly(TItemUseCtx& C) {
  C.Use(3);
  return S::Stop;
}

// Does not use the item itself: it closes the window and hands the use back with Fallback.
S HideFallback(TItemUseCtx& C) {
  C.Hide();
  return S::Fallback;
}

S Fallback(TItemUseCtx&) {
  return S::Fallback;
}

// Swallows the use: no request, no notice, and the window stays. Fallback above differs in that it
// passes the item on instead of ending the matter.
S Nothing(TItemUseCtx&) {
  return S::Stop;
}

S Refuse(TItemUseCtx& C, const std::string& Text) {
  C.Notice(Text);
  return S::Stop;
}

// Without a role nothing is held, so rows that need a box or a companion item treat that as not
// having it.
bool Holds(uint16_t ItemId) {
  return vr_Role1 && vr_Role1->HasItemCount(ItemId, 0, 1);
}

// True when Extra more weight would go over the limit. Reaching it exactly is allowed: with a
// limit of 100 and 90 carried, 10 more gives false and 11 gives true. Without a role it is false,
// so the load checks let the use go on.
bool LoadBelow(int32_t Extra) {
  return vr_Role1 && vr_Role1->MaxLoad() < vr_Role1->CarriedWeight() + Extra;
}

// Without a role the points count as 0, so the storing rows refuse, while the rows with an upper
// limit or a demand for zero pass.
int32_t StudyPoints() {
  return vr_Role1 ? vr_Role1->FStudyPoints : 0;
}

// A confirmation about the entry, with the item window's answer.
void AskEntry(TItemUseCtx& C, const std::string& Prompt, Tvr_ItemForm::TConfirmHandler Handler) {
  // The bag index goes to the item window with the question, so the handler can find the entry
  // when the answer comes. Without the window no question is asked and nothing is used.
  if (vr_ItemForm) vr_ItemForm->AskEntryConfirm(C.Index, Prompt, Handler);
}

// A key confirmation with tag Tag.
void AskKey(TItemUseCtx& C, int32_t Tag, const std::string& Prompt, Tvr_ItemForm::TConfirmHandler Handler) {
  // The callback keeps the handler but looks up the item window again when the answer arrives, so
  // an answer given after the window is gone does nothing. The tag lets one handler serve two
  // keys: ConfirmClassicKey gets 0 for 37158 and 1 for 37257.
  C.Confirm(Tag, Prompt, [Handler](bool OK, int32_t T) {
    if (vr_ItemForm) (vr_ItemForm->*Handler)(OK, T);
  });
}

// The pill effects: running, their in-effect text; the record stored and the
// request 158 sub-code 80 sent.
bool EffectRunning(int32_t N) {
  // Effect numbers start at 1, while the rows ask PillEffectText for N - 1. Effect 6, for example,
  // shows text 5.
  return vr_HighLevelSkill && vr_HighLevelSkill->PillEffectActive(N);
}

// Keeps the item's id, value and byte in the effect's record. If the skill object or the record is
// absent it returns quietly, and PillRequest still sends.
void StorePill(TItemUseCtx& C, int32_t N) {
  if (!vr_HighLevelSkill) return;
  Ttolv_HighLevelSkill::TTimedEffect* e = vr_HighLevelSkill->PillEffect(N);
  if (!e) return;
  e->ItemId = C.ItemId;
  e->Value = C.Value;
  e->Byte = C.Byte;
}

// Records the pill, then sends seven bytes: the effect number, 1, the item id, the value and the
// byte, with the two-byte fields low byte first. Item 28249 is 0x6E59 and effect 8, so its request
// begins 08 01 59 6E. The order of the bytes is the message format and must stay.
S PillRequest(TItemUseCtx& C, int32_t N) {
  StorePill(C, N);
  std::string p;
  p.push_back(static_cast<char>(N));
  p.push_back(1);
  p.push_back(static_cast<char>(C.ItemId & 0xFF));
  p.push_back(static_cast<char>(C.ItemId >> 8));
  p.push_back(static_cast<char>(C.Value & 0xFF));
  p.push_back(static_cast<char>(C.Value >> 8));
  p.push_back(static_cast<char>(C.Byte));
  if (vr_MsgSender) vr_MsgSender->SendCmd158_80(p);
  C.Hide();
  return S::Stop;
}

// The element pills k = 1..4, whose running effect the server marks through
// the pill timers (set when it announces the start, cleared at the end).
constexpr std::array<const char*, 4> kPill74Texts = {"烈日丹药效中...", "月痕丹药效中...", "星梦丹药效中...",
                                                     "寒冰丹药效中..."};

// Ids 28216 to 28218 give 1 to 3, and 28282, which stands apart, gives 4. The result is valid for
// these four ids alone; callers subtract 1 for the timer and text arrays, so another id would
// index outside them.
int32_t Pill74Of(uint16_t ItemId) {
  return ItemId == 28282 ? 4 : ItemId - 28215;
}

// The codes of the items that send request 152 sub-code 150.
uint8_t Request150Code(uint16_t ItemId) {
  // The codes do not follow the order of the ids: 63019 is 16 while 63020 is 13. They go out as
  // the first byte of the request, so an id added to that row needs its own case here, or 0 is
  // sent.
  switch (ItemId) {
    case 58011:
      return 1;
    case 48019:
      return 8;
    case 58425:
      return 9;
    case 31161:
      return 10;
    case 63018:
      return 12;
    case 63020:
      return 13;
    case 63022:
      return 14;
    case 63021:
      return 15;
    case 63019:
      return 16;
    case 37268:
      return 17;
    default:
      return 0;
  }
}

bool MerchantFaceNow() {
  return TItemUseCtx::MerchantFace();
}

const std::vector<TItemUseRow>& BuildConsumableRows() {
  // Built once on the first call and shared afterwards. Rows are grouped by table letter, and an
  // id may appear under two letters, as 63537 does in B and C. Where the check is null the action
  // decides alone, giving its own notices.
  static const std::vector<TItemUseRow> rows = {
      // ---- Table A ----
      {{{28280, 28281},
        {28289, 28298},
        {28306, 28308},
        {28310, 28310},
        {37138, 37139},
        {37142, 37145},
        {37149, 37151},
        {37157, 37157},
        {37167, 37168},
        {37173, 37173},
        {37183, 37184},
        {37193, 37196},
        {37201, 37202},
        {37214, 37214}},
       'A',
       nullptr,
       UseHide},
      {{{28283, 28283}},
       'A',
       [](TItemUseCtx& C) {
         // A true answer from TestAttribute is the refusing case here: the limit is reached and
         // the item would add nothing.
         return TItemUseCtx::TestAttribute(61, 0, 100000000) ? Refuse(C, GBK("名声已达100000000!")) : S::Pass;
       },
       UseHide},
      {{{28284, 28284}},
       'A',
       [](TItemUseCtx& C) {
         return TItemUseCtx::TestAttribute(68, 0, 100000000) ? Refuse(C, GBK("江湖历练已达100000000!")) : S::Pass;
       },
       UseHide},
      {{{28319, 28319}, {28356, 28356}, {31195, 31218}},
       'A',
       [](TItemUseCtx& C) {
         // The hours needed depend on the item: 2500 for 28319, 2000 for 28356 and 1500 for the
         // whole range 31195 to 31218.
         const int32_t hours = C.ItemId == 28319 ? 2500 : C.ItemId == 28356 ? 2000 : 1500;
         return OnlineHoursAtLeast(hours) ? S::Pass : Refuse(C, GBK("累计在线时间不足！"));
       },
       UseHide},
      {{{37152, 37155}},
       'A',
       [](TItemUseCtx& C) {
         // The refusal also closes the window, which Refuse does not do, so the notice and Hide
         // are written out here.
         if (TItemUseCtx::OwnOrg() != 0) return S::Pass;
         C.Notice(GBK("你不属于任何组织,无法使用此功能"));
         C.Hide();
         return S::Stop;
       },
       UseHide},
      {{{37158, 37158}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // The item used is the key, and the box 37156 has to be in the bag too. The key is not
         // spent here: the handler acts on the answer, while the window hides at once.
         if (!Holds(37156))
           C.Notice(GBK("需有「经典秘宝」才能开启"));
         else
           AskKey(C, 0, GBK("确定使用「经典秘钥」开启宝箱吗？"), &Tvr_ItemForm::ConfirmClassicKey);
         C.Hide();
         return S::Stop;
       }},
      {{{37198, 37199}, {37333, 37333}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // Three keys open the same box, 37197. The two ultimate keys share a handler and differ
         // in the wording of the question; 37333 has a handler of its own.
         if (!Holds(37197))
           C.Notice(GBK("需有「究极宝盒」才能开启"));
         else if (C.ItemId == 37198)
           AskKey(C, 0, GBK("确定使用「究极金钥」开启宝箱吗？"), &Tvr_ItemForm::ConfirmUltimateKey);
         else if (C.ItemId == 37199)
           AskKey(C, 0, GBK("确定使用「究极银钥」开启宝箱吗？"), &Tvr_ItemForm::ConfirmUltimateKey);
         else
           AskKey(C, 0, GBK("确定使用「黄金钥匙」开启宝箱吗？"), &Tvr_ItemForm::ConfirmGoldenKey);
         C.Hide();
         return S::Stop;
       }},
      {{{37254, 37254}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // Unlike the other keys, this one is used at once, without a question, when its box is
         // held.
         if (!Holds(37255))
           C.Notice(GBK("需有「武学宝盒」才能开启"));
         else
           C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{37257, 37257}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         if (!Holds(37156))
           C.Notice(GBK("需有「经典秘宝」才能开启"));
         else
           AskKey(C, 1, GBK("确定使用「经典金钥」开启宝箱吗？"), &Tvr_ItemForm::ConfirmClassicKey);
         C.Hide();
         return S::Stop;
       }},
      // ---- Table B ----
      {{{28263, 28263}},
       'B',
       nullptr,
       [](TItemUseCtx&) { return vr_Role1 && vr_Role1->FSkillCount > 49 ? S::Stop : S::Continue; }},
      {{{28274, 28274}, {63066, 63067}},
       'B',
       [](TItemUseCtx& C) {
         // The party rule concerns 63067 alone. The other two ids of the row pass whether in a
         // party or not.
         return C.ItemId == 63067 && TItemUseCtx::InParty() ? Refuse(C, GBK("组队状况下,不能使用此指令")) : S::Pass;
       },
       UseHide},
      {{{37169, 37169}}, 'B', [](TItemUseCtx&) { return Holds(41004) ? S::Pass : S::Continue; }, UseHide},
      {{{37174, 37176}, {63062, 63062}},
       'B',
       [](TItemUseCtx& C) {
         // An overload gives the notice but answers Continue, not Stop, unlike the load checks of
         // table C. UseHide is not reached in that case.
         if (!LoadBelow(10)) return S::Pass;
         C.Notice(GBK("空间或负重不足"));
         return S::Continue;
       },
       UseHide},
      {{{37182, 37182}},
       'B',
       [](TItemUseCtx& C) {
         // Same rule with more room needed: with a limit of 500, a role carrying 439 passes and
         // one carrying 440 is refused.
         if (!LoadBelow(61)) return S::Pass;
         C.Notice(GBK("空间或负重不足"));
         return S::Continue;
       },
       UseHide},
      {{{44069, 44069}},
       'B',
       [](TItemUseCtx& C) {
         // Equipment slot 5 must hold one of the ids 15901 to 15906. An empty slot or no role
         // gives 0 and is refused.
         const uint16_t weapon = vr_Role1 ? vr_Role1->FEquip[5].ItemId : 0;
         return weapon >= 15901 && weapon <= 15906 ? S::Pass : Refuse(C, GBK("需装备养成武器"));
       },
       [](TItemUseCtx& C) {
         // This item is used with 4, where the other rows pass 3.
         C.Use(4);
         C.Hide();
         return S::Stop;
       }},
      {{{63065, 63065}},
       'B',
       [](TItemUseCtx& C) {
         // Already in use can show in two places, the merchant tool mark or item 23062 in
         // equipment slot 7, and either is enough to refuse.
         if (vr_Role1 && (vr_Role1->FMerchantTool == 1 || vr_Role1->FEquip[7].ItemId == 23062))
           return Refuse(C, GBK("已经在使用中..."));
         return MerchantFaceNow() ? S::Pass : Refuse(C, GBK("非商人不能用..."));
       },
       UseHide},
      {{{63534, 63534}, {63537, 63537}},
       'B',
       [](TItemUseCtx& C) {
         // The roles of check and action are turned round here: in a party the check passes, and
         // the action is the refusal. Outside a party the answer is Continue, so this row's notice
         // is not given.
         if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
         return TItemUseCtx::InParty() ? S::Pass : S::Continue;
       },
       [](TItemUseCtx& C) { return Refuse(C, GBK("组队状态下不可使用此物品")); }},
      // ---- Table C ----
      {{{37170, 37172}},
       'C',
       [](TItemUseCtx& C) { return LoadBelow(60) ? Refuse(C, GBK("空间或负重不足")) : S::Pass; },
       UseHide},
      {{{63593, 63594}},
       'C',
       [](TItemUseCtx& C) { return LoadBelow(5) ? Refuse(C, GBK("空间或负重不足")) : S::Pass; },
       UseHide},
      {{{58523, 58523},
        {63025, 63025},
        {63056, 63056},
        {63532, 63532},
        {63535, 63535},
        {63537, 63537},
        {63551, 63552},
        {63578, 63578},
        {63586, 63586},
        {63592, 63592},
        {63598, 63598}},
       'C',
       nullptr,
       UseHide},
      // ---- Table D ----
      {{{28011, 28011}, {28202, 28202}},
       'D',
       [](TItemUseCtx&) { return BattleUseRefusal(1) ? S::Stop : S::Pass; },
       Fallback},
      {{{28054, 28054}, {28164, 28164}, {28390, 28390}}, 'D', nullptr, HideFallback},
      {{{28055, 28056}, {28267, 28268}, {28331, 28331}},
       'D',
       [](TItemUseCtx& C) {
         // Battle kind 32 bars 28268 alone, while kind 10 bars all five ids of the row. The kind
         // is looked at just while a fight object exists.
         if (C.ItemId == 28268 && QMFight && TItemUseCtx::BattleKind() == 32)
           return Refuse(C, GBK("模拟比武,无法使用"));
         if (QMFight && TItemUseCtx::BattleKind() == 10) return Refuse(C, GBK("门派竞技中无法使用此道具"));
         return S::Pass;
       },
       Fallback},
      {{{28062, 28062}, {28269, 28269}, {28273, 28273}, {28388, 28388}, {29018, 29018}, {31082, 31082},
        {33035, 33035}, {35053, 35053}, {40295, 40295}, {40332, 40332}, {40781, 40781}, {48008, 48008},
        {58241, 58242}, {58596, 58602}, {58637, 58637}, {63010, 63010}, {63031, 63035}, {63044, 63044},
        {63531, 63531}, {63536, 63536}, {63538, 63538}, {63585, 63585}},
       'D',
       [](TItemUseCtx& C) {
         // Only 63585 is kept out of battle. The other ids share the row because their action is
         // the same.
         return C.ItemId == 63585 && TItemUseCtx::InBattle() ? Refuse(C, GBK("战斗中不能使用此物品")) : S::Pass;
       },
       UseOnly},
      {{{28166, 28166}, {28178, 28184}},
       'D',
       [](TItemUseCtx& C) { return TItemUseCtx::InBattle() ? Refuse(C, GBK("战斗中不能使用此物品")) : S::Pass; },
       Fallback},
      {{{28169, 28169}},
       'D',
       // Status counter 12 is the talisman's effect, which has no name of its
       // own here: the refusal speaks of it by its kind and names the item.
       [](TItemUseCtx& C) {
         if (TItemUseCtx::StatusCounter(12) != 0) return S::Pass;
         return Refuse(C, GBK("你身上没有符咒之效，用不上") + C.Record->Name.str());
       },
       Fallback},
      {{{28171, 28171}},
       'D',
       [](TItemUseCtx&) { return BattleUseRefusal(0) || BattleUseRefusal(1) ? S::Stop : S::Pass; },
       Fallback},
      {{{28172, 28172}, {31907, 31907}},
       'D',
       [](TItemUseCtx& C) {
         // A count of 30 still passes, 31 is refused. In battle the check itself answers Fallback,
         // so the action below, which clears the role's counters, runs outside battle.
         if (TItemUseCtx::StatusCounter(9) > 30) return Refuse(C, GBK("昏迷中......"));
         return TItemUseCtx::InBattle() ? S::Fallback : S::Pass;
       },
       [](TItemUseCtx&) {
         // Clears every status counter except the kept one, on this client's role, and then
         // answers Fallback. A counter that must outlast this item has to be left out here in the
         // same way.
         if (vr_Role1)
           for (int32_t k = 0; k < Tvr_Role::kStatusCounterCount; ++k)
             if (k != Tvr_Role::kKeptStatusCounter) vr_Role1->FStatusCounters[static_cast<size_t>(k)] = 0;
         return S::Fallback;
       }},
      {{{28199, 28200}, {48023, 48023}, {48029, 48029}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // In battle the item is not used, and no notice says so, but the window closes as it does
         // outside battle.
         if (!TItemUseCtx::InBattle()) C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{28203, 28203}},
       'D',
       [](TItemUseCtx& C) {
         // The pill works just on maps 13000 to 13185, both ends included.
         const uint16_t map = TItemUseCtx::OwnManMap();
         return map >= 13000 && map <= 13185 ? S::Pass : Refuse(C, GBK("此场景不能使用「练功丹」"));
       },
       Fallback},
      {{{28206, 28215}, {31132, 31132}, {40331, 40331}, {40333, 40333}, {40515, 40515}, {40840, 40840}},
       'D',
       nullptr,
       Nothing},
      {{{28216, 28218}, {28282, 28282}},
       'D',
       [](TItemUseCtx& C) {
         // A timer that is not 0 means this pill's effect is running. The number runs from 1 to 4
         // and both arrays from 0, hence k - 1. The four timers are separate, so one pill does not
         // block another.
         const int32_t k = Pill74Of(C.ItemId);
         if (vr_HighLevelSkill && vr_HighLevelSkill->FBuffTimers[static_cast<size_t>(k - 1)] != 0)
           return Refuse(C, platform::Utf8ToGbk(kPill74Texts[static_cast<size_t>(k - 1)]));
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         // The request holds the pill's number and 1, with no item id. Nothing is recorded here,
         // since the timers are set elsewhere when the start is announced.
         std::string p;
         p.push_back(static_cast<char>(Pill74Of(C.ItemId)));
         p.push_back(1);
         if (vr_MsgSender) vr_MsgSender->SendCmd158_74(p);
         C.Hide();
         return S::Stop;
       }},
      {{{28219, 28221}},
       'D',
       [](TItemUseCtx& C) {
         // The three pills are counted separately, at 0 to 2 for ids 28219 to 28221. A count of 2
         // refuses the third pill of that sort.
         const size_t k = static_cast<size_t>(C.ItemId - 28219);
         return vr_HighLevelSkill && vr_HighLevelSkill->FSeaPillCounts[k] >= 2 ? Refuse(C, GBK("只能吃两颗唷"))
                                                                               : S::Pass;
       },
       [](TItemUseCtx& C) {
         // The pill number sent starts at 1, so 28219 sends 1 while its count stands at index 0.
         if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(9, std::string(1, static_cast<char>(C.ItemId - 28218)));
         return S::Stop;
       }},
      {{{28249, 28251}},
       'D',
       [](TItemUseCtx& C) {
         // Three battle kinds refuse first, each with its own text; kinds 6 and 18 share one.
         const uint8_t kind = TItemUseCtx::BattleKind();
         if (QMFight && (kind == 6 || kind == 18)) return Refuse(C, GBK("武林大会,无法食用此丹药"));
         if (QMFight && kind == 10) return Refuse(C, GBK("门派比武,无法食用此丹药"));
         if (QMFight && kind == 32) return Refuse(C, GBK("模拟比武,无法食用此丹药"));
         // Ids 28249 to 28251 are effects 8 to 10, and the three exclude one another. The pill's
         // own effect is tested first so that its own text is shown. With 8 running, 28249 gives
         // text 7, while 28250 gets the general notice.
         const int32_t n = C.ItemId - 28241;
         if (EffectRunning(n)) return Refuse(C, PillEffectText(n - 1));
         if (EffectRunning(8) || EffectRunning(9) || EffectRunning(10)) return Refuse(C, GBK("丹药药效中..."));
         return S::Pass;
       },
       [](TItemUseCtx& C) { return PillRequest(C, C.ItemId - 28241); }},
      {{{28254, 28254}},
       'D',
       [](TItemUseCtx& C) { return EffectRunning(6) ? Refuse(C, PillEffectText(5)) : S::Pass; },
       [](TItemUseCtx& C) { return PillRequest(C, 6); }},
      {{{28256, 28256}},
       'D',
       [](TItemUseCtx& C) {
         // This pill is blocked by its own effect 1 and also by effect 13, the one that item 28311
         // records.
         if (EffectRunning(1)) return Refuse(C, PillEffectText(0));
         if (EffectRunning(13)) return Refuse(C, PillEffectText(12));
         return S::Pass;
       },
       [](TItemUseCtx& C) { return PillRequest(C, 1); }},
      {{{28311, 28311}},
       'D',
       [](TItemUseCtx& C) { return EffectRunning(1) ? Refuse(C, PillEffectText(0)) : S::Pass; },
       [](TItemUseCtx& C) {
         // Records the item as effect 13 and answers Fallback instead of sending request 158
         // sub-code 80 as the other recorded pills do.
         StorePill(C, 13);
         return S::Fallback;
       }},
      {{{58514, 58517}},
       'D',
       [](TItemUseCtx& C) {
         if (C.ItemId == 58515 && TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
         // The four ids map to effects 2 to 5: 58514 gives 2 and 58517 gives 5. The action repeats
         // the same subtraction, so the two must change together.
         const int32_t n = C.ItemId - 58512;
         return EffectRunning(n) ? Refuse(C, PillEffectText(n - 1)) : S::Pass;
       },
       [](TItemUseCtx& C) { return PillRequest(C, C.ItemId - 58512); }},
      {{{58524, 58524}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InParty()) return Refuse(C, GBK("组队状态下不可使用此物品"));
         return EffectRunning(7) ? Refuse(C, PillEffectText(6)) : S::Pass;
       },
       [](TItemUseCtx& C) { return PillRequest(C, 7); }},
      {{{58525, 58525}},
       'D',
       [](TItemUseCtx& C) { return EffectRunning(11) ? Refuse(C, PillEffectText(10)) : S::Pass; },
       [](TItemUseCtx& C) { return PillRequest(C, 11); }},
      {{{28270, 28271}, {30004, 30004}},
       'D',
       [](TItemUseCtx& C) { return TItemUseCtx::InBattle() ? S::Pass : Refuse(C, GBK("非战斗中,无法使用")); },
       Fallback},
      {{{28272, 28272}},
       'D',
       [](TItemUseCtx& C) {
         // Outside battle a notice explains the refusal, but battle kinds 6, 10 and 32 stop the
         // use without one.
         if (!TItemUseCtx::InBattle()) return Refuse(C, GBK("非战斗中,无法使用"));
         const uint8_t kind = TItemUseCtx::BattleKind();
         return kind == 6 || kind == 10 || kind == 32 ? S::Stop : S::Pass;
       },
       Fallback},
      {{{28276, 28279}, {37113, 37113}, {37117, 37121}, {37126, 37129}, {37132, 37135}}, 'D', nullptr, UseOnly},
      {{{28389, 28389}},
       'D',
       [](TItemUseCtx& C) {
         if (!vr_Role1) return S::Stop;
         // A single basic skill above level 0 is enough to refuse, so the item works just for a
         // role that has trained none.
         for (const Tvr_Role::TBasicSkill& s : vr_Role1->FBasicSkills)
           if (s.Level != 0) return Refuse(C, GBK("已拥有基本武功，无法使用此物品"));
         const Tvr_Role& r = *vr_Role1;
         // The seven attributes together may reach 145; a sum of 146 is refused. This tells an
         // untouched role from one whose attributes have already grown.
         const int32_t sum =
             r.FStrength + r.FCourage + r.FWit + r.FFortune + r.FComposure + r.FAgility + r.FConstitution;
         return sum > 145 ? Refuse(C, GBK("初始属性错误，不能使用")) : S::Pass;
       },
       HideFallback},
      {{{31134, 31134}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中无法使用轻盈之烟"));
         return TItemUseCtx::Riding() ? Refuse(C, GBK("骑马无法使用轻盈之烟")) : S::Pass;
       },
       UseHide},
      {{{37880, 37880}}, 'D', nullptr, UseHide},
      {{{40825, 40826}},
       'D',
       [](TItemUseCtx& C) { return TItemUseCtx::Riding() ? S::Pass : Refuse(C, GBK("无马匹跟随")); },
       UseOnly},
      {{{48017, 48017}},
       'D',
       [](TItemUseCtx&) { return BattleUseRefusal(TItemUseCtx::InBattle() ? 2 : 0) ? S::Stop : S::Pass; },
       Fallback},
      {{{48020, 48020}},
       'D',
       [](TItemUseCtx&) {
         // Outside battle it passes on to UseHide. In battle the check settles the matter itself:
         // Stop if the battle rules refuse, otherwise Fallback, so UseHide is not reached from
         // there.
         if (!TItemUseCtx::InBattle()) return S::Pass;
         return BattleUseRefusal(1) ? S::Stop : S::Fallback;
       },
       UseHide},
      {{{58212, 58212}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         const Tvr_Role* r = vr_Role1;
         // The captain is the role whose own id equals the ship's id. This test comes first, so
         // the hull is asked about only for someone with a ship of his own. Whatever the outcome,
         // the window closes.
         if (!vr_BoatManager || !r || vr_BoatManager->FOwnShipId != r->FMyId)
           C.Notice(GBK("你不是船长，无法使用"));
         else if (TItemUseCtx::InBattle())
           C.Notice(GBK("战斗中不能使用"));
         else if (vr_BoatManager->OwnHullKind() == 7)
           C.Notice(GBK("幽灵船不能修复"));
         else
           C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{58233, 58233}, {58494, 58494}}, 'D', nullptr, Nothing},
      {{{58593, 58593}},
       'D',
       [](TItemUseCtx& C) {
         if (vr_Role1 && vr_Role1->FMerchantTool == 1) return Refuse(C, GBK("已经在使用中..."));
         return TItemUseCtx::MerchantFigure() ? S::Pass : Refuse(C, GBK("非商人不能用..."));
       },
       UseHide},
      {{{58603, 58635}},
       'D',
       [](TItemUseCtx& C) {
         // The figure needs a running fight with no other figure active. ClayFigureUseRefusal then
         // fills the text if the item may not be used, and an empty text means it may.
         if (!QMFight) return Refuse(C, GBK("非战斗中,无法使用"));
         if (QMFight->ClayFigureActive != 0) return Refuse(C, GBK("绝学泥偶效用仍在"));
         std::string text;
         ClayFigureUseRefusal(C.ItemId, text);
         return text.empty() ? S::Pass : Refuse(C, text);
       },
       [](TItemUseCtx& C) {
         C.Use(3);
         // The mark is set here as soon as the figure is used, with the item's id as its value, so
         // a second figure in the same fight is refused by the check above.
         if (QMFight) QMFight->ClayFigureActive = C.ItemId;
         return S::Stop;
       }},
      {{{58638, 58640}, {58642, 58642}, {63023, 63023}, {63522, 63522}, {63533, 63533}, {63583, 63584}},
       'D',
       [](TItemUseCtx& C) { return TItemUseCtx::MerchantFigure() ? Refuse(C, GBK("此角色无法使用...")) : S::Pass; },
       UseOnly},
      {{{58641, 58641}},
       'D',
       [](TItemUseCtx& C) {
         if (!TItemUseCtx::MerchantFigure()) return Refuse(C, GBK("此角色无法使用..."));
         return vr_Role1 && vr_Role1->FMerchantTool == 1 ? Refuse(C, GBK("已经在使用中...")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         C.Use(3);
         // Marks the tool as in use at once, so another try is refused by this row and by those of
         // 58593 and 63065, which read the same mark.
         if (vr_Role1) vr_Role1->FMerchantTool = 1;
         return S::Stop;
       }},
      {{{63040, 63043}},
       'D',
       [](TItemUseCtx& C) { return TItemUseCtx::InBattle() ? Refuse(C, GBK("战斗中不能使用此物品")) : S::Pass; },
       UseHide},
      {{{48034, 48034}, {48037, 48037}, {58636, 58636}, {63064, 63064}},
       'D',
       [](TItemUseCtx& C) {
         // One mark covers the four jades, so a running one blocks the others too. The refusal
         // names the jade by the item being used, not by the one in effect.
         if (!vr_StageCtrl || vr_StageCtrl->FJadeFlag == 0) return S::Pass;
         return Refuse(C, C.ItemId == 63064 ? GBK("精致玄玉效用仍在") : GBK("七彩玄玉效用仍在"));
       },
       [](TItemUseCtx& C) {
         C.Notice(C.ItemId == 48034   ? GBK("使用七彩玄玉")
                  : C.ItemId == 48037 ? GBK("使用小七彩玄玉")
                  : C.ItemId == 58636 ? GBK("使用玄玉")
                                      : GBK("使用精致玄玉"));
         return UseHide(C);
       }},
      {{{48040, 48040}, {48042, 48043}, {58589, 58589}, {63561, 63562}}, 'D', nullptr, UseHide},
      {{{48035, 48035}},
       'D',
       [](TItemUseCtx& C) {
         // A role without the merchant figure gets the notice, but the answer is Fallback and not
         // Stop.
         if (TItemUseCtx::MerchantFigure()) return S::Pass;
         C.Notice(GBK("使用条件不符"));
         return S::Fallback;
       },
       [](TItemUseCtx& C) {
         // The conversion object lives only for its question.
         TClrLearnPt::Open();
         TClrLearnPt::Release();
         C.Hide();
         return S::Stop;
       }},
      {{{58264, 58264}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() < 10000 ? Refuse(C, GBK("学点为10000以上才能记忆")) : S::Pass; },
       [](TItemUseCtx& C) {
         // The check wants at least 10000 points, the amount to be stored, and nothing is changed
         // before the answer. The other store and take rows follow the same pattern with their own
         // handler.
         AskEntry(C, GBK("确定现在要记忆学点吗？"), &Tvr_ItemForm::ConfirmStore10000Points);
         C.Hide();
         return S::Stop;
       }},
      {{{58265, 58265}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() > 55200 ? Refuse(C, GBK("学点为55200以下才能记忆")) : S::Pass; },
       [](TItemUseCtx& C) {
         // The limit leaves room for what comes out: 55200 plus 10000 is 65200, the full amount
         // that the 58181 row asks for. With 55201 points the use is refused.
         AskEntry(C, GBK("确定现在要把学点取出？"), &Tvr_ItemForm::ConfirmTake10000Points);
         C.Hide();
         return S::Stop;
       }},
      {{{63523, 63523}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() < 25000 ? Refuse(C, GBK("学点为25000以上才能记忆")) : S::Pass; },
       [](TItemUseCtx& C) {
         AskEntry(C, GBK("确定现在要记忆学点吗？"), &Tvr_ItemForm::ConfirmStore25000Points);
         C.Hide();
         return S::Stop;
       }},
      {{{63524, 63524}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() > 40200 ? Refuse(C, GBK("学点为40200以下才能记忆")) : S::Pass; },
       [](TItemUseCtx& C) {
         // The same sum with the larger store: 40200 plus 25000 is again 65200.
         AskEntry(C, GBK("确定现在要把学点取出？"), &Tvr_ItemForm::ConfirmTake25000Points);
         C.Hide();
         return S::Stop;
       }},
      {{{48026, 48026}, {58181, 58181}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() < 65200 ? Refuse(C, GBK("学点为65200才能记忆")) : S::Pass; },
       [](TItemUseCtx& C) {
         // Storing and taking share this handler, since both are a swap. This row needs at least
         // 65200 points, while its counterpart for 48027 and 58182 needs exactly 0.
         AskEntry(C, GBK("确定现在要记忆学点吗？"), &Tvr_ItemForm::ConfirmSwapStudyPoints);
         C.Hide();
         return S::Stop;
       }},
      {{{48027, 48027}, {58182, 58182}},
       'D',
       [](TItemUseCtx& C) { return StudyPoints() != 0 ? Refuse(C, GBK("学点为零才能使用")) : S::Pass; },
       [](TItemUseCtx& C) {
         AskEntry(C, GBK("确定现在要把学点取出？"), &Tvr_ItemForm::ConfirmSwapStudyPoints);
         C.Hide();
         return S::Stop;
       }},
      {{{58399, 58399}},
       'D',
       [](TItemUseCtx& C) {
         // Exactly 500000 passes here and in the releasing row below, although both notices speak
         // of more or less than that. Without a role neither check refuses.
         return vr_Role1 && vr_Role1->FKillingAura < 500000 ? Refuse(C, GBK("煞气需大于500000才能储存")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         AskEntry(C, GBK("确定现在要储存煞气吗？"), &Tvr_ItemForm::ConfirmStoreAura);
         C.Hide();
         return S::Stop;
       }},
      {{{58400, 58400}},
       'D',
       [](TItemUseCtx& C) {
         return vr_Role1 && vr_Role1->FKillingAura > 500000 ? Refuse(C, GBK("煞气需小于500000才能使用")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         AskEntry(C, GBK("确定现在要把煞气取出？"), &Tvr_ItemForm::ConfirmReleaseAura);
         C.Hide();
         return S::Stop;
       }},
      {{{31161, 31161}, {37268, 37268}, {48019, 48019}, {58011, 58011}, {58425, 58425}, {63018, 63022}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         std::string p;
         // Three bytes go out: the item's code, 0 and the entry's byte. The item id itself is not
         // sent, so the code alone tells which item is meant.
         p.push_back(static_cast<char>(Request150Code(C.ItemId)));
         p.push_back(0);
         p.push_back(static_cast<char>(C.Byte));
         if (vr_MsgSender) vr_MsgSender->SendCmd152_150(p);
         // From the bar the entry is on the belt: released, it is free to take out.
         C.ReleaseConsumed();
         // These items do not go through C.Use: the entry is taken out of the bag here, matched by
         // id, value and byte, after the request has been built from the same fields.
         if (vr_Role1) vr_Role1->RemoveBagItem(C.ItemId, C.Value, C.Byte, 0);
         C.Hide();
         return S::Stop;
       }},
  };
  return rows;
}

}  // namespace item_use_consumables_detail

// The lookup's way into this table. The reference points at the one static list, so it can be kept
// but not changed.
const std::vector<TItemUseRow>& ConsumableUseRows() {
  return item_use_consumables_detail::BuildConsumableRows();
}
