// Chat lines of the other players (4), nicknames (21), the sale channel (120)
// and the server's notices (20, and the code-93 receiver's through
// ShowSystemNotice).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/growth/day_login.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "ui/talker_pop.h"
#include "windows/control/control_form.h"
#include "windows/control/secret_editing.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace {

// Game masters speak under ids 100..400 and are shown as "GM" + id.
constexpr int32_t kChatGmFirst = 100;
constexpr int32_t kChatGmLast = 400;
// Own ids from here on see rumours without their teller; below the other
// bound game masters see the sender's id before his name.
constexpr int32_t kRumourNamelessFrom = 1100;
constexpr int32_t kGmIdShownBelow = 1101;
// Daily reward window: the event entry that offers it and the flag that
// stops it.
constexpr uint8_t kDayLoginEntryKey = 5;
constexpr uint16_t kDayLoginOffFlag = 10;
// Maps whose nearby lines are shown under a mask.
constexpr uint16_t kMaskedMapFirst = 17334;
constexpr uint16_t kMaskedMapLast = 17336;
// The line kind of the arena and temple lines.
constexpr int32_t kChatArenaLineKind = 6;
// Second-log kinds: the server's kinds 5..12 become 21..28, kind 2 is 21.
constexpr int32_t kChatSecondLogOffset = 16;
// The system message that carries the server's time: its first "/" stands
// at byte 23 (1-based) and the time text starts at byte 19.
constexpr size_t kServerTimeSlashAt = 22;
constexpr size_t kServerTimeFrom = 18;

// The tag of a channel's lines; empty for the channels that build none.
std::string ChatTag(uint8_t Channel) {
  switch (Channel) {
    case 1:
      return GBK("<全>");
    case 2:
      return GBK("<仙>");
    case 3:
      return GBK("<密>");
    case 4:
      return GBK("<门>");
    case 5:
      return GBK("<组>");
    case 6:
      return GBK("<队>");
    case 7:
      return GBK("<轻>");
    case 8:
      return GBK("<卖>");
    case 9:
      return GBK("<谣>");
    case 11:
      return GBK("<情>");
    case 12:
      return GBK("<友>");
    case 13:
      return GBK("<愿>");
    default:
      return std::string();
  }
}

// The log line kind of a channel: its number, but the lover and wish lines
// share kind 14 and the friends' lines are kind 13.
int32_t ChatLineKind(uint8_t Channel) {
  if (Channel == 11 || Channel == 13) return 14;
  if (Channel == 12) return 13;
  return Channel <= 16 ? Channel : 0;
}

bool ChatTextContains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

bool ChatIsBlank(const std::string& Text) {
  for (char c : Text)
    if (static_cast<uint8_t>(c) > ' ') return false;
  return true;
}

bool ChatSenderBlocked(int32_t Sender) {
  if (!vr_GameSet) return false;
  const std::string id = std::to_string(Sender);
  for (const std::string& entry : vr_GameSet->BlockList)
    if (entry == id) return true;
  return false;
}

std::string ChatOwnName() {
  return vr_Role1 ? vr_Role1->MyName() : std::string();
}

Tvr_Player* ChatPlayer(int32_t Id) {
  return vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
}

// The int32 target id at the front of the lover and wish lines, cut off.
int32_t TakeChatTarget(std::string& Text) {
  TPayloadReader in(Text);
  const int32_t target = in.Int32();
  Text.erase(0, 4);
  return target;
}

// The sender's man says the line in a bubble over his head.
void ChatManSays(int32_t Sender, const std::string& Text) {
  if (!vr_Mans) return;
  Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(Sender));
  if (!man) return;
  // The line's links were registered with the log just before.
  man->Say(Text, true);
}

// The tags of the arena lines name places and sects of the game world, which
// the client does not carry: empty.
const std::string& ChatArenaPlaceTag() {
  static const std::string tag;
  return tag;
}
const std::string& ChatArenaCampTag(uint8_t Camp) {
  static const std::string first, second;
  return Camp == 1 ? first : second;
}
const std::string& ChatTempleTag() {
  static const std::string tag;
  return tag;
}
// The name of the player's hero kind.
std::string ChatArenaName(uint8_t Hero) {
  return Hero <= kArenaHeroKinds ? ArenaHeroName(Hero) : std::string();
}

bool ChatInRange(int32_t Value, int32_t Low, int32_t High) {
  return Value >= Low && Value <= High;
}

// The maps of the arena battle whose lines show the fighter's camp.
bool ChatIsCampArenaMap(int32_t Map) {
  return Map == 17128 || Map == 17129 || ChatInRange(Map, 17164, 17172) || Map == 17174 || Map == 17175 ||
         ChatInRange(Map, 17316, 17333);
}

// The HUD lists the sender among the seven team-mates of the arena battle.
bool ChatHudListsSender(int32_t Sender) {
  if (!vr_Warkind19Form || Sender <= 0) return false;
  for (const THudTeamMarker& m : vr_Warkind19Form->FTeamMarkers)
    if (m.FPlayerId == Sender) return true;
  return false;
}

// The first player fighter of the sender; null without a battle.
const Human* ChatFighterOf(int32_t Sender) {
  if (!QMFight) return nullptr;
  for (const Human& h : QMFight->PlayerTable)
    if (h.ManId == Sender) return &h;
  return nullptr;
}

std::string ChatCutName(const std::string& Name, size_t MaxBytes) {
  return Name.substr(0, vd::GbkCutPoint(Name, MaxBytes));
}

// The line of an arena or temple player, shown under the place's tag; empty
// when the sender is not one of them.
std::string ChatArenaLine(int32_t Map, int32_t Sender, const std::string& Text) {
  if (ChatInRange(Map, 17001, 17004) && vr_Warkind19Form) {
    if (ChatHudListsSender(Sender))
      if (const Human* f = ChatFighterOf(Sender)) return ChatArenaPlaceTag() + ChatCutName(f->Name, 29) + ": " + Text;
  } else if (vr_Warkind19Form && ChatIsCampArenaMap(Map)) {
    if (ChatHudListsSender(Sender))
      if (const Human* f = ChatFighterOf(Sender); f && f->Camp == QMFight->PlayerTable[0].Camp)
        return ChatArenaCampTag(f->Camp) + ChatCutName(f->Name, 31) + ": " + Text;
  } else if (ChatInRange(Map, 17011, 17090)) {
    for (const TArenaPlayer& p : ArenaPlayers)
      if (p.FPlayerId == Sender) return ChatTempleTag() + ChatArenaName(p.FHero) + ": " + Text;
  }
  return std::string();
}

}  // namespace

// -- Code 4: a chat line -----------------------------------------------------------

void Tvr_StageCtrl::HandleChatMessage(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t channel = in.Byte();
  const int32_t sender = in.Int32();
  // The server's probe whisper: answered, never shown nor logged.
  if (channel == 3 && std::string_view(payload).substr(5) == protocol::kChatProbeText) {
    Commute().QueueMessage(std::string(protocol::kChatProbeAnswer.begin(), protocol::kChatProbeAnswer.end()));
    return;
  }
  // The links lead the text; a line whose links cannot be read is dropped.
  std::string text = payload.substr(5);
  if (vr_NoteForm)
    vr_NoteForm->ReadItemLinks(text);
  else
    text.erase(0, in.TextAt(5, 1 + 5 * static_cast<size_t>(in.Byte())).size());

  std::string name;
  if (sender >= kChatGmFirst && sender <= kChatGmLast) {
    // A game master's id is never tested against the black list.
    name = GBK("GM") + std::to_string(sender);
  } else {
    const Tvr_Player* player = ChatPlayer(sender);
    if (!player && channel != 2) return;
    if (ChatSenderBlocked(sender)) return;
    if (player) name = player->GetShownName();
  }
  name = ReplaceBadChars(name);
  const int32_t ownId = OwnManId();
  if (GameMasterFlag != 0 && ownId < kGmIdShownBelow) name = std::to_string(sender) + " " + name;
  std::string upper = text;
  vd::GbkUpperInPlace(upper);
  text = Tvr_ControlForm::StripDirtyWords(text, upper);

  std::string line;
  if (const std::string tag = ChatTag(channel); !tag.empty()) line = tag + name + ": " + text;
  switch (channel) {
    case 3:
      if (vr_TalkerPop) vr_TalkerPop->AddTalker(sender, name);
      break;
    case 7:
      ChatManSays(sender, text);
      break;
    case 9:
      if (ownId > kRumourNamelessFrom - 1) line = GBK("<谣>: ") + text;
      break;
    case 11: {
      const int32_t target = TakeChatTarget(text);
      if (target == ownId) {
        line = GBK("<情>") + name + ": " + ChatOwnName() + ", " + text;
        break;
      }
      const Tvr_Player* to = ChatPlayer(target);
      if (!to) return;
      if (!ChatIsBlank(text))
        line = GBK("<情>") + name + GBK("封") + to->GetName() + GBK("说") + ": " + text;
      else
        line = GBK("<情>") + name + GBK("送花给") + to->GetName();
      break;
    }
    case 12:
      if (!vr_GameSet || vr_GameSet->ChannelSwitches[12] == 0) return;
      break;
    case 13: {
      const int32_t target = TakeChatTarget(text);
      if (target == ownId) {
        line = text.empty() ? GBK("<愿>") + name + GBK("默然不语地送了一个天灯给") + GBK("你")
                            : GBK("<愿>") + name + ": " + ChatOwnName() + "," + text;
        break;
      }
      const Tvr_Player* to = ChatPlayer(target);
      if (!to) return;
      line = text.empty() ? GBK("<愿>") + name + GBK("默然不语地送了一个天灯给") + to->GetName()
                          : GBK("<愿>") + name + GBK("为") + to->GetName() + GBK("许愿") + ": " + text;
      break;
    }
    default:
      break;
  }
  // On the masked maps the nearby lines carry no name, and team lines come
  // only from players of the own server.
  const uint16_t ownMap = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  if (ownMap >= kMaskedMapFirst && ownMap <= kMaskedMapLast) {
    if (channel == 6) {
      const Tvr_Player* player = ChatPlayer(sender);
      if (!player || !vr_PlayerManager || player->FLabel != vr_PlayerManager->FCurrentLabel) return;
      line = GBK("<伺服器>") + player->GetName() + ": " + text;
    } else if (channel == 7) {
      line = GBK("<轻>蒙面人: ") + text;
    }
  }
  // The arena battle's and the temple's players speak under the place's tag.
  if (const std::string arena = ChatArenaLine(ownMap, sender, text); !arena.empty()) {
    if (vr_NoteForm) vr_NoteForm->AddLine(arena, kChatArenaLineKind, sender, true);
    return;
  }
  if (vr_NoteForm) vr_NoteForm->AddLine(line, ChatLineKind(channel), sender, true);
}

// -- Code 21: a nickname -------------------------------------------------------------

void Tvr_StageCtrl::HandleNicknameChanged(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t id = in.Int32();
  const std::string nickname = in.Rest();
  if (Tvr_Player* player = ChatPlayer(id)) player->SetNickname(nickname);
  if (id == OwnManId()) handler_kit::Notice(GBK("外号更改为 ") + nickname);
}

// -- Code 120: the sale channel -------------------------------------------------------

void Tvr_StageCtrl::HandleSaleChat(const std::string& payload) {
  if (vr_NoteForm) vr_NoteForm->AddLine(GBK("<卖>: ") + payload, 15, -1, true);
}

// -- Code 20: server notices -----------------------------------------------------------

void Tvr_StageCtrl::HandleSystemNotice(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t kind = in.Byte();
  if (kind != 4) {
    ShowSystemNotice(kind, in.Rest(), 0, 0);
    return;
  }
  in.Skip(4);
  const int32_t decay = in.Int32();
  const int32_t builder = payload.size() >= 13 ? in.Int32() : 0;
  ShowSystemNotice(kind, std::string(), decay, builder);
}

void Tvr_StageCtrl::ShowSystemNotice(uint8_t Kind, const std::string& Text) {
  ShowSystemNotice(Kind, Text, 0, 0);
}

void Tvr_StageCtrl::ShowSystemNotice(uint8_t Kind, const std::string& Text, int32_t DecayAmount, int32_t BuilderValue) {
  switch (Kind) {
    case 1:
      if (vr_NoteForm) vr_NoteForm->AddLine(GBK("每日公告: ") + Text, 10, -1, true);
      break;
    case 2: {
      if (vr_NoteForm2) vr_NoteForm2->AddLine(Text, 5 + kChatSecondLogOffset, -1);
      if (!vr_GameSet) break;
      const std::string killed = GBK("将你杀死");
      const std::string killer = GBK("你杀死");
      const bool death =
          Text.size() >= killed.size() && Text.compare(Text.size() - killed.size(), killed.size(), killed) == 0;
      const bool kill = Text.compare(0, killer.size(), killer) == 0;
      if (!death && !kill) break;
      const std::string note = DateTimeToGBText(EncodeDateTime(platform::GetHost().Now())) + ":" + Text;
      // The note files keep the newest lines only; so do the lists in between.
      if (death) vd::AppendKeepNewest(vr_GameSet->DeathNotes, note, Tvr_GameSet::kNoteLinesKept, "death notes");
      if (kill) vd::AppendKeepNewest(vr_GameSet->KillNotes, note, Tvr_GameSet::kNoteLinesKept, "kill notes");
      break;
    }
    case 3:
      if (vr_NoteForm) vr_NoteForm->AddLine(GBK("系统讯息: ") + Text, 12, -1, true);
      if (ChatTextContains(Text, GBK("目前伺服器的时间为")) && Text.find('/') == kServerTimeSlashAt)
        FServerTimeText = Text.substr(kServerTimeFrom);
      if (ChatTextContains(Text, GBK("系统存档中"))) {
        FSaving = true;
        if (Stage == 3 && vr_Mans) vr_Mans->FLegIndex = -1;
      } else if (ChatTextContains(Text, GBK("系统存档结束"))) {
        FSaving = false;
      }
      break;
    case 4:
      if (BuilderValue < 0) throw vd::RangeError("code 20: negative builder value");
      if (vr_MsgSender) vr_MsgSender->SetNoticeValue(BuilderValue);
      if (DecayAmount < 0) throw vd::RangeError("code 20: negative decay amount");
      if (vr_Role1) vr_Role1->AgeItems(DecayAmount);
      if (!TestEventFlag(kDayLoginOffFlag) && GetEventEntry(kDayLoginEntryKey).Value != 0)
        handler_kit::FormOnFirstUse(vr_DayLogin).ShowWindow();
      break;
    case 13:
      if (vr_NoteForm) vr_NoteForm->AddLine(Text, 14, -1, true);
      break;
    default:
      if (Kind >= 5 && Kind <= 12 && vr_NoteForm2) vr_NoteForm2->AddLine(Text, Kind + kChatSecondLogOffset, -1);
      break;
  }
}
