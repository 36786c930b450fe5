// Small services of the scene controller that windows, key handlers and
// server messages call: the keyboard of the stage mini-games, the per-map
// bar on social and movement actions, the two game-master prompts, the
// answers to map-event talks and to the inn rest offer, the game minute of
// the day and the ship decks on the sea map.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/items/talk_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"
#include "world/scene/stage_game_objects.h"

namespace scene_input_detail {

constexpr uint16_t kKeyBackspace = 8, kKeyEnter = 13, kKeyLeft = 37, kKeyRight = 39, kKeyInsert = 45;
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;

// The action names of IsActionBarred, kinds 0..7. Kind 5 names the movement
// technique by the string table's technique name, which this client does not
// carry: the name stays empty.
const std::string& ActionName(uint8_t Kind) {
  static const std::string kEmpty;
  switch (Kind) {
    case 0:
      return GBK("组队");
    case 1:
      return GBK("PK");
    case 2:
      return GBK("切磋");
    case 3:
      return GBK("交易");
    case 4:
      return GBK("使用挪动仪");
    case 5:
      return GBK("使用");
    case 6:
      return GBK("抓拿公敌");
    case 7:
      return GBK("叫战");
    default:
      return kEmpty;
  }
}

bool MapBars(int32_t Map, uint8_t Kind) {
  if (Kind > 7) return false;
  if (Map >= 15935 && Map <= 15949) return Kind == 5;
  if (Map == 17369) return true;
  if (Map >= 17370 && Map <= 17379) return Kind == 0 || Kind == 1 || Kind == 2 || Kind == 6;
  return false;
}

// A decimal integer (an optional sign, then digits only); false for anything
// else or a value outside Low..High.
bool ParseWhole(std::string_view Text, int32_t Low, int32_t High, int32_t& Value) {
  if (Text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (Text[0] == '-' || Text[0] == '+') {
    negative = Text[0] == '-';
    i = 1;
  }
  if (i == Text.size()) return false;
  int64_t v = 0;
  for (; i < Text.size(); ++i) {
    if (Text[i] < '0' || Text[i] > '9') return false;
    v = v * 10 + (Text[i] - '0');
    if (v > 1000000) return false;
  }
  if (negative) v = -v;
  if (v < Low || v > High) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

// The text before the first "-" and the rest; false without a "-".
bool SplitAtDash(std::string_view Text, std::string_view& Head, std::string_view& Rest) {
  const size_t dash = Text.find('-');
  if (dash == std::string_view::npos) return false;
  Head = Text.substr(0, dash);
  Rest = Text.substr(dash + 1);
  return true;
}

}  // namespace scene_input_detail

void Tvr_SceneCtrl::StageGameKeyDown(uint16_t& Key, uint32_t Shift) {
  using namespace scene_input_detail;
  switch (FStageGame) {
    case 9:
    case 19:
      if (Key == kKeyInsert && (Shift & kShift) && (Shift & kAlt) && (Shift & kCtrl) && vr_CarveBee &&
          vr_CarveBee->FLives < 15)
        ++vr_CarveBee->FLives;
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      if (vr_CatchMan) vr_CatchMan->KeyDown(Key);
      break;
    case 15:
      if (vr_FireToad) vr_FireToad->KeyDown(Key, Shift);
      break;
    case 20:
      if (vr_MagicBall) vr_MagicBall->KeyDown(Key);
      break;
    case 27:
      if (vr_FlapFly) vr_FlapFly->KeyDown(Key, Shift);
      break;
    case 28:
      if (vr_FastBlade) vr_FastBlade->KeyDown(Key);
      break;
    default:
      break;
  }
  // The chat line keeps working during a game.
  if (Key != kKeyBackspace && Key != kKeyEnter && Key != kKeyLeft && Key != kKeyRight) return;
  if (!MenuHandler) return;
  if (auto* editor = dynamic_cast<Tvr_Editor*>(MenuHandler->FFocus)) editor->KeyDown(Key, Shift);
}

void Tvr_SceneCtrl::StageGameKeyUp(uint16_t& Key, uint32_t Shift) {
  if (FStageGame == 15 && vr_FireToad) vr_FireToad->KeyUp(Key, Shift);
  if (FStageGame == 27 && vr_FlapFly) vr_FlapFly->KeyUp(Key, Shift);
}

bool Tvr_SceneCtrl::IsActionBarred(uint8_t Kind) {
  using namespace scene_input_detail;
  if (!MapBars(FMapId, Kind)) return false;
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此场景无法") + ActionName(Kind), 0);
  return true;
}

void Tvr_SceneCtrl::OnJumpTargetEntered(bool Ok, const std::string& Text) {
  using namespace scene_input_detail;
  if (!Ok) return;
  std::string_view mapText, rest, xText, yText;
  if (!SplitAtDash(Text, mapText, rest) || !SplitAtDash(rest, xText, yText)) return;
  int32_t map = 0, x = 0, y = 0;
  if (!ParseWhole(mapText, 0, 65535, map) || !ParseWhole(xText, 0, 65535, x) || !ParseWhole(yText, 0, 65535, y)) return;
  if (FChangeAsked) return;
  FAskMap = static_cast<uint16_t>(map);
  FAskX = static_cast<uint16_t>(x);
  FAskY = static_cast<uint16_t>(y);
  FAskDir = 4;
  FAskTime = vr_NowTime;
  // The three fields are checked to 0..65535 above.
  const std::string request = std::string{static_cast<char>(0x9B), 0x39} + WordToLEStr(static_cast<uint16_t>(map)) +
                              WordToLEStr(static_cast<uint16_t>(x)) + WordToLEStr(static_cast<uint16_t>(y));
  if (vr_Commute) vr_Commute->QueueMessage(request);
  FChangeAsked = 1;
}

void Tvr_SceneCtrl::OnHeadquartersTimeEntered(bool Ok, const std::string& Text) {
  using namespace scene_input_detail;
  if (!Ok || QMFight || !MenuHandler) return;
  std::string_view sceneText, secondsText;
  int32_t scene = 0, seconds = 0;
  if (!SplitAtDash(Text, sceneText, secondsText) || !ParseWhole(sceneText, INT32_MIN / 2, INT32_MAX / 2, scene) ||
      !ParseWhole(secondsText, INT32_MIN / 2, INT32_MAX / 2, seconds)) {
    WriteErrorLog("headquarters time: \"" + Text + "\" is not scene-seconds; the kept values stay");
    return;
  }
  MenuHandler->FGmSceneNo = scene;
  MenuHandler->FGmSeconds = seconds;
}

void Tvr_SceneCtrl::ShowEventTalk() {
  if (!Keld_Event || !vr_TalkForm) return;
  TKeld_EventPack& pack = *Keld_Event;
  pack.CloseFight = true;
  std::string firstPage = vr_TalkForm->FPages[0];
  vr_TalkForm->Clear();
  // Text 54186 keeps the page the talk window showed before.
  if (pack.SpareEffect.Number != 54186) firstPage = pack.GetText(pack.SpareEffect.Number);
  std::vector<std::string> replies;
  replies.reserve(pack.SpareEffect.Choices.size());
  for (const Choice& c : pack.SpareEffect.Choices) replies.push_back(pack.GetText(c.TextId));
  // A map change may have emptied the queue meanwhile: the talk then has no
  // speaker.
  const TKeld_EventSource speaker = FEffectSources.empty() ? TKeld_EventSource() : FEffectSources.front();
  vr_TalkForm->SetSpeakerName(speaker.Name());
  vr_TalkForm->SetFirstPage(firstPage);
  vr_TalkForm->SetSpeakerNpc(speaker);
  vr_TalkForm->SetReplies(static_cast<int32_t>(replies.size()), replies);
  vr_TalkForm->ShowWithCallback([this](int32_t Index) { RunChosenEvent(static_cast<uint32_t>(Index)); });
}

void Tvr_SceneCtrl::QueueEventEffects(int32_t Value) {
  if (!Keld_Event) return;
  TKeld_EventPack& pack = *Keld_Event;
  for (int32_t id : pack.EffectIds) {
    const TKeld_Effect* effect =
        id >= 0 && id < 3200 && id < pack.EffectTable.Count ? pack.EffectTable.At(id) : nullptr;
    if (!effect) {
      WriteErrorLog("event effects: effect " + std::to_string(id) + " outside the loaded effects");
      continue;
    }
    AddPendingEffect(pack.CurrentObject).CopyFrom(*effect, Value);
  }
}

void Tvr_SceneCtrl::AnswerEventChoice(bool Result) {
  if (!Keld_Event) return;
  TKeld_EventPack& pack = *Keld_Event;
  if (!pack.FWaitResult) {
    pack.Busy = false;
    return;
  }
  pack.RunEvent(Result ? pack.Result1Event : pack.Result0Event, pack.CurrentObject);
  pack.FWaitResult = false;
}

void Tvr_SceneCtrl::AnswerInnRest(bool Ok, int32_t /*Value*/) {
  if (Ok && vr_MsgSender) {
    if (vr_CommandForm && vr_CommandForm->FItemId == 58204) {
      vr_MsgSender->SendCommand163(15, std::string{0x01, static_cast<char>(vr_CommandForm->FItemByte)});
      vr_CommandForm->FItemId = 0;
    }
    vr_MsgSender->SendCmd87_1();
  }
  if (Keld_Event) {
    Keld_Event->CloseFight = false;
    Keld_Event->Busy = false;
  }
  PopPendingEffect();
}

int32_t Tvr_SceneCtrl::GameMinuteOfDay() const {
  const uint32_t elapsed = vr_NowTime - FClockTick;
  return (vr_GameTime % 96) * 15 + static_cast<int32_t>(elapsed / 5000);
}

void Tvr_SceneCtrl::EnterSceneOnTileMap(uint16_t MapId) {
  if (!vr_SceneHandle) {
    WriteErrorLog("ship deck " + std::to_string(MapId) + ": no scene data");
    return;
  }
  vr_SceneHandle->LoadScene(std::to_string(MapId));
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own) return;
  int32_t x = own->FTargetX, y = own->FTargetY;
  vr_SceneHandle->NearestFreeCell(x, y);
  if (x != own->FTargetX || y != own->FTargetY) own->MoveTo(x, y);
  if (vr_MapCtrl) {
    vr_MapCtrl->SetMapSize(vr_SceneHandle->PixelWidth, vr_SceneHandle->PixelHeight);
    vr_MapCtrl->CenterViewOn(own->FTargetX, own->FTargetY);
  }
}
