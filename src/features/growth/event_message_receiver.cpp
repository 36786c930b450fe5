/*
 * Splits an event message into its first byte, the sub-code, and a body, and runs the branch for
 * that code. Sub-codes 12 to 29 are decided here: quiz windows and notices, event NPCs, map spots,
 * event battles, role values and short fixed replies. Higher ranges go as raw bodies to the
 * faction battle, cross-server, prize game and weapon handlers. The branches act on global windows
 * and managers that may not exist yet, so they test the pointers before use. What concerns another
 * map is remembered in the player manager, while NPCs are changed only on the own map.
 */
#include "features/growth/event_message_receiver.h"

#include <array>
#include <string>

#include "base/message_sink.h"
#include "data/item_table.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/growth/event_tables.h"
#include "features/growth/sivo_drill_wugon.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/npc_show_flags.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace event_receiver_detail {

// The man the quiz's third result addresses.
constexpr uint32_t kQuizAnswerTarget = 8184321;
// The event NPCs 59005..59010: the map each one stands on.
constexpr std::array<uint16_t, 6> kShownNpcMaps = {4000, 5000, 6000, 7000, 8000, 9151};
// Event battles draw their random value from 0..99,998.
constexpr uint32_t kEventBattleRandomRange = 99999;
// A prize notice holds at most this many bytes up to the item's name.
constexpr size_t kPrizeNoticeNameEnd = 78;
// The item table's names are used to 30 bytes.
constexpr size_t kItemNameBytes = 30;

void EventNotice(const std::string& Text) {
  vd::RaiseNotice(Text, 0);
}

// Without a connection object the request is dropped, not kept for later.
void EventSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

uint16_t EventOwnMap() {
  // 0 stands for having no own character and equals none of the maps in kShownNpcMaps.
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

// The first NPC of the map matching Match; nullptr when none does.
template <class Fn>
Tvr_NPC* FirstNpc(Fn&& Match) {
  if (!vr_NPCManager) return nullptr;
  for (int32_t i = 0; i < vr_NPCManager->Top(); ++i)
    if (Tvr_NPC* n = vr_NPCManager->NpcAt(i); n && Match(*n)) return n;
  return nullptr;
}

Tvr_NPC* FirstNpcOfKind(int64_t Kind) {
  return FirstNpc([Kind](const Tvr_NPC& n) { return n.FKind == Kind; });
}

// Text cut to Bytes bytes without splitting a character.
std::string CutText(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

// The entry of EventNpcPlaces of a roaming NPC id; -1 for other ids.
int32_t RoamingNpcEntry(int32_t NpcId) {
  // Two id ranges are packed into one run of entries: 59000..59004 become 0..4 and 59011..59024
  // become 5..18. The ids between them belong to ShownNpcs.
  if (NpcId >= 59000 && NpcId <= 59004) return NpcId - 59000;
  if (NpcId >= 59011 && NpcId <= 59024) return NpcId - 59006;
  return -1;
}

// 12: the question and its four answers.
void QuizQuestion(TPayloadReader& In) {
  const std::string question = In.LText();
  std::array<std::string, 4> answers;
  // The question and all answers are read before the window is created or the character is
  // stopped.
  for (std::string& a : answers) a = In.LText();
  if (!vr_SivoStitchQA) {
    vr_SivoStitchQA = new Tsivo_StitchQA();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SivoStitchQA);
  }
  if (vr_Mans && vr_Mans->MyRole) vr_Mans->MyRole->StopMove();
  vr_SivoStitchQA->ShowQuestion(question, answers);
}

// 13: the result of the last answer.
void QuizResult(TPayloadReader& In) {
  switch (In.Byte()) {
    case 1:
      EventNotice(GBK("答对了"));
      break;
    case 2:
      EventNotice(GBK("答错了"));
      break;
    case 3:
      // This result shows no notice but sends six bytes: 0x11, the target in little-endian order
      // (01 E2 7C 00) and 4.
      EventSend(std::string(1, 0x11) + DWordToLEStr(kQuizAnswerTarget) + std::string(1, 4));
      break;
    default:
      break;
  }
}

// 14: the event ended; the player's summary in the quiz window.
void QuizEnded(TPayloadReader& In) {
  if (!vr_SivoStitchQA) return;
  const uint16_t right = In.UInt16();
  const uint16_t wrong = In.UInt16();
  const int32_t total = In.Int32();
  // The divisor is at least 1, so a player without any answer gets a rate of 0. With 7 right and 2
  // wrong the rate is 700 / 9 = 77, rounded down.
  const int32_t answered = right + wrong == 0 ? 1 : right + wrong;
  vr_SivoStitchQA->ShowSummary(
      GBK("「智力大挑战活动结束」"),
      {GBK("累计答对") + std::to_string(total) + GBK("题"), GBK("本次活动一共答对") + std::to_string(right) + GBK("题"),
       GBK("本次活动一共答错") + std::to_string(wrong) + GBK("题"),
       GBK("本次活动答对率") + std::to_string(right * 100 / answered) + "_"});
}

// 15: the scores the score window asked for.
void QuizScores(TPayloadReader& In) {
  // The scores are wanted only by the score window; without it the body is left unread.
  if (!vr_SivoInquireQA) return;
  const uint32_t right = In.UInt32();
  const uint32_t points = In.UInt32();
  vr_SivoInquireQA->FTotalRight = right;
  vr_SivoInquireQA->FTotalPoints = points;
}

// 16: the prizes of an exchange, summed by item in six slots.
void QuizPrizes(TPayloadReader& In) {
  struct TSlot {
    uint16_t Item = 0;
    int32_t Total = 0;
  };
  std::array<TSlot, 6> slots{};
  size_t used = 0;
  while (!In.AtEnd()) {
    // A record has six bytes: the item in two, three that are skipped, and the count in one.
    In.Need(6);
    const uint16_t item = In.UInt16();
    In.Skip(3);
    const uint8_t count = In.Byte();
    size_t k = 0;
    while (k < used && slots[k].Item != item) ++k;
    if (k == used) {
      if (used == slots.size()) continue;  // a seventh item is dropped
      slots[used++].Item = item;
    }
    // Records of the same item are added up, so counts of 3 and 4 give a single notice with X7.
    // The notices follow the order in which the items first appeared.
    slots[k].Total += count;
  }
  const std::string head = GBK("恭喜你兑换到『");
  for (size_t k = 0; k < used; ++k) {
    const Item3Record* record = FindItemRecord(slots[k].Item);
    // An item without a record still gets its notice, with an empty name.
    std::string name = record ? CutText(record->Name.str(), kItemNameBytes) : std::string();
    // The head is seven two-byte characters, 14 bytes, which leaves 64 for the name. That is more
    // than the 30 it was already cut to, so this cut matters only if the texts or limits change.
    name = CutText(name, kPrizeNoticeNameEnd - head.size());
    EventNotice(head + name + " X" + std::to_string(slots[k].Total) + GBK("』！"));
  }
}

// 17: the sign-up result and, when given, the new money amount.
void QuizSignUp(TPayloadReader& In) {
  const uint8_t result = In.Byte();
  // The amount is optional: a body that ends after the result byte leaves the money untouched.
  const bool withMoney = !In.AtEnd();
  const uint32_t money = withMoney ? In.UInt32() : 0;
  if (result == 1) EventNotice(GBK("「智力大挑战活动」，报名成功"));
  if (result == 2) EventNotice(GBK("非报名时间！"));
  if (result == 3) EventNotice(GBK("已经报名..."));
  // The amount is applied whatever the result says.
  if (withMoney && vr_Role1) vr_Role1->SetAttribute(60, money);
}

// 18: roaming event NPCs placed at or removed from event points.
void RoamingNpcs(TPayloadReader& In) {
  while (!In.AtEnd()) {
    In.Need(9);
    const int32_t id = In.Int32();
    const uint16_t x = In.UInt16();
    const uint16_t y = In.UInt16();
    const uint8_t action = In.Byte();
    // The stored place is removed before the event point is looked up, so an unknown point does
    // not prevent it. Id and position must both match, so an NPC since placed elsewhere keeps its
    // entry.
    if (action == 2 && vr_PlayerManager) {
      for (Tvr_PlayerManager::TEventNpc& e : vr_PlayerManager->EventNpcPlaces) {
        if (e.Kind != id || e.X != x || e.Y != y) continue;
        e = {};
        break;
      }
    }
    // The message carries only coordinates; the map comes from the first event point that has
    // them.
    const TEventPoint* point = nullptr;
    for (const TEventPoint& p : EventPointTable) {
      if (p.X != x || p.Y != y) continue;
      point = &p;
      break;
    }
    if (!point) continue;
    if (action == 1) {
      const int32_t entry = RoamingNpcEntry(id);
      // An id without an entry is skipped altogether, so its NPC is not moved either.
      if (entry < 0) continue;
      if (vr_PlayerManager)
        vr_PlayerManager->EventNpcPlaces[static_cast<size_t>(entry)] = {static_cast<uint16_t>(id), point->Map, x, y};
    }
    // On another map the entry in EventNpcPlaces is all that changes.
    if (point->Map != EventOwnMap()) continue;
    Tvr_NPC* npc = FirstNpcOfKind(id);
    if (!npc) continue;
    // The home position moves along with the current one, so both name the event point.
    npc->FX = npc->FHomeX = x;
    npc->FY = npc->FHomeY = y;
    if (action == 1 || action == 2) SetNpcShowFlag(*npc, action == 1 ? 1 : 0);
  }
}

// 19 (hide) and 20 (show): the event NPCs 59005..59010.
void ShownNpcs(TPayloadReader& In, uint8_t Shown) {
  while (!In.AtEnd()) {
    const uint32_t id = In.UInt32();
    if (id < 59005 || id > 59010) continue;
    // The index serves both tables: 59007 gives 2, which is map 6000.
    const size_t flag = id - 59005;
    // The state is stored before the map test, so it is known even while the player is elsewhere.
    if (vr_PlayerManager) vr_PlayerManager->EventNpcShown[flag] = Shown;
    if (EventOwnMap() != kShownNpcMaps[flag]) continue;
    if (Tvr_NPC* npc = FirstNpcOfKind(id)) SetNpcShowFlag(*npc, Shown);
  }
}

// 21: the values of the 24 spots of map 2885.
void Spots(TPayloadReader& In) {
  const bool onSpotMap = EventOwnMap() == kSpotMap;
  // The message gives the full state: all values are zeroed and the spot NPCs hidden first, so a
  // spot it does not list ends up at 0.
  if (vr_ControlForm) vr_ControlForm->SpotValues.fill(0);
  if (onSpotMap && vr_NPCManager) {
    for (int32_t i = 0; i < vr_NPCManager->Top(); ++i) {
      Tvr_NPC* n = vr_NPCManager->NpcAt(i);
      if (n && n->FKind >= 56660 && n->FKind <= 56665) SetNpcShowFlag(*n, 0);
    }
  }
  while (!In.AtEnd()) {
    In.Need(3);
    const uint8_t spot = In.Byte();
    const uint16_t value = In.UInt16();
    // Spots are numbered from 1, so the number is checked before spot - 1 indexes the two tables.
    vd::CheckIndex(spot, 1, kSpotCount);
    if (vr_ControlForm) vr_ControlForm->SpotValues[spot - 1u] = value;
    if (!onSpotMap) continue;
    const TSpotPlace& place = SpotPlaces[spot - 1u];
    // A spot's NPC is found by its position, not by its kind.
    if (Tvr_NPC* npc = FirstNpc([&](const Tvr_NPC& n) { return n.FX == place.X && n.FY == place.Y; }))
      SetNpcShowFlag(*npc, 1);
  }
}

// 22: an event battle of a stage.
void EventBattle(TPayloadReader& In) {
  const int32_t battle = event_receiver::EventBattleNumber(In.Byte());
  // 0 means the stage has no battle, and then no random value is drawn.
  if (battle == 0 || !vr_MsgSender) return;
  const int32_t random = static_cast<int32_t>(vd::Rng().Next(kEventBattleRandomRange));
  SendBattleStart(0, {1, 1, 0, 3, 0, 0}, battle, random, 0, 0);
}

}  // namespace event_receiver_detail

namespace event_receiver {

int32_t EventBattleNumber(uint8_t Stage) {
  if (Stage < 1 || Stage > 24) return 0;
  // Four stages share a battle: stages 1..4 give 12021, stage 5 gives 12022 and stage 24 gives
  // 12021 + 23 / 4 = 12026.
  return 12021 + (Stage - 1) / 4;
}

void PracticeCapsEvent(const std::string& Body) {
  ReceivePracticeCaps(Body);
}

}  // namespace event_receiver

void HandleEventMessage(const std::string& Payload) {
  using namespace event_receiver_detail;
  using namespace event_receiver;
  TPayloadReader head(Payload);
  const uint8_t sub = head.Byte();
  // The body is kept as a string besides the reader, because some branches and the handlers of the
  // higher ranges take the whole of it.
  const std::string body = head.Rest();
  TPayloadReader in(body);
  switch (sub) {
    case 12:
      QuizQuestion(in);
      break;
    case 13:
      QuizResult(in);
      break;
    case 14:
      QuizEnded(in);
      break;
    case 15:
      QuizScores(in);
      break;
    case 16:
      QuizPrizes(in);
      break;
    case 17:
      QuizSignUp(in);
      break;
    case 18:
      RoamingNpcs(in);
      break;
    case 19:
    case 20:
      ShownNpcs(in, sub == 20 ? 1 : 0);
      break;
    case 21:
      Spots(in);
      break;
    case 22:
      EventBattle(in);
      break;
    case 23:
      PracticeCapsEvent(body);
      break;
    case 24:
      // The whole body replaces the learned skills; nothing is read through the reader here.
      if (vr_Role1) vr_Role1->ReplaceLearnedSkills(body);
      break;
    case 25: {
      // The value is read even without a role, so the length of the body does not depend on
      // whether one exists.
      const uint16_t counter = in.UInt16();
      if (vr_Role1) vr_Role1->FEventCounter = counter;
      break;
    }
    case 26:
      EventSend(std::string{0x53, 0x14});
      break;
    case 27:
      // The cast is needed because 0xF2 does not fit a signed char, and a braced list does not
      // allow the narrowing.
      EventSend(std::string{0x12, static_cast<char>(0xF2)});
      break;
    case 28:
      EventSend(std::string(protocol::kEventFixedRequest28));
      break;
    case 29:
      // Both bytes are built with a count, so the zero byte becomes part of the request; in a
      // plain C string it would end the text.
      EventSend(std::string(1, 0x16) + std::string(1, 0));
      break;
    default:
      // The ranges do not overlap, so the order of these tests does not matter. Each handler
      // receives the sub-code together with the body, since the body no longer contains it.
      if (sub >= 31 && sub <= 46) {
        FactionBattleEvent(sub, body);
      } else if (sub >= 47 && sub <= 71) {
        CrossServerEvent(sub, body);
      } else if (sub == 86 || (sub >= 96 && sub <= 104) || (sub >= 109 && sub <= 121) || sub == 123 || sub == 125 ||
                 sub == 130) {
        PrizeGameEvent(sub, body);
      } else if ((sub >= 72 && sub <= 95 && sub != 73 && sub != 76 && sub != 80 && sub != 89) ||
                 (sub >= 105 && sub <= 108)) {
        WeaponAndMarkEvent(sub, body);
      }
      // 30, 73, 76, 80, 89, 122, 124, 126..129 and everything above 130 have no branch.
      break;
  }
}
