// What happened to the fighters and to the own player's attempts: the
// fighter events (239: misses, hit and buff effects, the art and inner-force
// captions over the heads, the facing of kind 11 and the horse capture), the
// end-of-battle countdown (244), the tiger tally (245), the refusals of an
// art or a medicine (246) and the answer to the own escape (249).
#include <array>
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace fighter_event_detail {

constexpr size_t kEventRecord = 5;
constexpr size_t kCaptionBytes = 30;
// The light-foot level from which a failed escape blames the light foot.
constexpr uint16_t kLightFootEscapeLevel = 20;

// The caption texts of the events: the fixed art of kind 47, the arts of
// kinds 48..58 and the inner-force arts of kinds 70..83 with their effect
// (kind 73 has none).
constexpr const char* kFixedArtName = "无影神拳";
constexpr std::array<const char*, 11> kArtNames = {"追魂夺命剑", "铁砂掌",   "流星赶月", "断魂刀法", "龙爪手", "霹雳掌",
                                                   "回风拂柳",   "落英神剑", "金刚指",   "寒冰绵掌", "烈焰刀"};
constexpr std::array<const char*, 14> kInnerForceCaptions = {
    "混元功[回复生命]",   "易筋经[防御提升]",   "紫霞神功[攻击提升]", "",
    "玄冰真气[冰冻敌人]", "九转心法[解除毒伤]", "金钟罩[刀枪不入]",   "太虚心法[内力回复]",
    "归元功[精气回复]",   "狂龙真气[攻击倍增]", "铁布衫[减少伤害]",   "凌波心法[闪避提升]",
    "天罡真气[反震伤害]", "化功大法[化解内力]"};
// Kinds 44..46: the inner force restores essence, qi and spirit, strengthens
// the defence, strengthens the attack.
constexpr std::array<const char*, 3> kInnerForceNotices = {"运起混元功,精气神得以回复", "运起金钟罩,防御力大增",
                                                           "运起狂龙真气,攻击力大增"};
// Code 246: refusals 1..5.
constexpr std::array<const char*, 5> kRefusals = {"精不足,无法使用", "气不足,无法使用", "神不足,无法使用",
                                                  "内力不足,无法使用", "使用药品失败"};

bool KindIn(uint8_t Kind, int32_t Lo, int32_t Hi) {
  return Kind >= Lo && Kind <= Hi;
}

std::string Caption(const char* Utf8) {
  const std::string text = platform::Utf8ToGbk(Utf8);
  return text.substr(0, vd::GbkCutPoint(text, kCaptionBytes));
}

void Notice(const char* Utf8, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(Utf8), Colour);
}

// The miss caption over the fighter: it starts at frame 1 and the battle
// step raises it.
void ShowMiss(Human& H) {
  H.BounceTicks = 1;
  H.MissText = GBK("未命中");
  H.MissX = H.DrawX + 110;
  H.BounceOffset = H.DrawY - 12;
}

// Floating text N (0..3) at (X, Y): its age starts at 1.
void ShowFloat(Human& H, size_t N, const char* Utf8, int32_t X, int32_t Y) {
  static constexpr uint8_t Human::*kAges[4] = {&Human::FloatTicksA, &Human::FloatTicksB, &Human::FloatTicksC,
                                               &Human::FloatTicksD};
  static constexpr int32_t Human::*kYs[4] = {&Human::FloatOffsetA, &Human::FloatOffsetB, &Human::FloatY3,
                                             &Human::FloatOffsetD};
  H.*kAges[N] = 1;
  H.FloatTexts[N] = Caption(Utf8);
  H.FloatXs[N] = X;
  H.*kYs[N] = Y;
}

void PlayerEvent(TQM_Fight& F, const std::string& Payload, int32_t Index, uint8_t Kind) {
  Human& h = F.PlayerTable[static_cast<size_t>(Index)];
  if (KindIn(Kind, 1, 19)) ShowMiss(h);
  if (Kind == 47) ShowFloat(h, 1, kFixedArtName, h.DrawX + 100, h.DrawY + 30);
  if (KindIn(Kind, 48, 58)) ShowFloat(h, 2, kArtNames[Kind - 48], h.DrawX + 120, h.DrawY + 30);
  if (Kind == 70 || KindIn(Kind, 74, 83)) ShowFloat(h, 0, kInnerForceCaptions[Kind - 70], h.DrawX + 110, h.DrawY - 12);
  if (Kind == 71 || Kind == 72) ShowFloat(h, 3, kInnerForceCaptions[Kind - 70], h.DrawX + 120, h.DrawY);
  if (KindIn(Kind, 44, 46)) Notice(kInnerForceNotices[Kind - 44], 2);
  if (Kind == 17 || Kind == 19 || KindIn(Kind, 21, 33) || KindIn(Kind, 59, 62)) h.StatusType1 = Kind;
  if (Kind == 18) h.EffectTicksC = 18;
  if (Kind == 20) {
    h.TrailFlag = 20;
    h.Kind20Toggle = 0;
  }
  if (KindIn(Kind, 34, 46) || Kind == 73) h.InnerArtType = Kind;
  F.FaceFighterFromMessage(0, Kind, Index, Payload);
}

void NpcEvent(TQM_Fight& F, const std::string& Payload, int32_t Slot, uint8_t Kind) {
  Human& n = F.NpcTable[static_cast<size_t>(Slot)];
  if (KindIn(Kind, 1, 19)) ShowMiss(n);
  if (Kind == 18) n.EffectTicksC = 18;
  if (Kind == 20) {
    n.TrailFlag = 20;
    n.Kind20Toggle = 0;
  }
  F.FaceFighterFromMessage(1, Kind, Slot, Payload);
  F.HandleHorseCapture(Kind, Slot);
}

}  // namespace fighter_event_detail

void HandleBattleFighterEvents(TQM_Fight& Fight, const std::string& Payload) {
  using namespace fighter_event_detail;
  if (Fight.MergedCount < 1) return;
  for (size_t j = 0; j + kEventRecord <= Payload.size(); j += kEventRecord) {
    const int32_t id = PayloadInt32At(Payload, j);
    const uint8_t kind = PayloadByteAt(Payload, j + 4);
    if (kind == 0) continue;
    if (const int32_t p = FindPlayerFighter(Fight, id); p >= 0)
      PlayerEvent(Fight, Payload, p, kind);
    else if (const int32_t n = FindNpcFighter(Fight, id); n >= 0)
      NpcEvent(Fight, Payload, n, kind);
  }
}

void HandleBattleCountdown(TQM_Fight& Fight, const std::string& Payload) {
  Fight.CountdownKind = PayloadByteAt(Payload, 0);
  // The countdown starts once; once the outcome is decided its timer runs
  // from the decision.
  if (Fight.CountdownOn == 0) {
    Fight.CountdownOn = 1;
    if (Fight.EndCode == 0) Fight.EndTimer.Restart();
  }
  Fight.RebuildWanted = 0;
}

void HandleBattleTigerTally(TQM_Fight& Fight, const std::string& Payload) {
  const int32_t i = FindListedPlayer(Fight, PayloadInt32At(Payload, 0));
  if (i >= 0) Fight.PlayerTable[static_cast<size_t>(i)].HoldsTally = 1;
}

void HandleBattleRefusals(TQM_Fight& Fight, const std::string& Payload) {
  using namespace fighter_event_detail;
  const uint8_t refusal = PayloadByteAt(Payload, 0);
  if (KindIn(refusal, 1, 5)) Notice(kRefusals[refusal - 1], 0);
  Fight.RebuildWanted = 0;
}

void HandleBattleEscapeAnswer(TQM_Fight& Fight, const std::string& Payload) {
  using namespace fighter_event_detail;
  const uint8_t result = PayloadByteAt(Payload, 0);
  if (result == 0 || result == 1) Fight.EscapeDone = result;
  if (Fight.EscapeDone == 1) {
    // Escaped: the battle ends for the own fighter at once.
    Fight.EndCode = 6;
    Fight.EndCheckWanted = 1;
    Fight.CheckBattleEnd();
    return;
  }
  const Human& own = Fight.PlayerTable[0];
  const bool onGrid = own.Row < TQM_Fight::kGridSide && own.Col < TQM_Fight::kGridSide;
  const bool exitCell =
      (onGrid && Fight.Grid(own.Row, own.Col).ExitMark == 1) || Fight.IsScenarioExitCell(own.Row, own.Col, 28, 2);
  const uint16_t lightFoot = vr_Role1 ? vr_Role1->LightFootArt() : 0;
  if (exitCell)
    Notice("逃离失败", 0);
  else if (vr_Role1 && lightFoot != 0 && vr_Role1->SkillLevel(lightFoot) >= kLightFootEscapeLevel)
    Notice("使用轻功逃离失败", 0);
  else
    Notice("此处非逃离点", 0);
  // A fighter that defends or dodges takes its stance again.
  if (own.CommandCode == 7 || own.CommandCode == 8) SendBattleRequest(222, 0, 0);
}
