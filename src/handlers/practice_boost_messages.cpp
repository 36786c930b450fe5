// Server message 188, the advanced professions' practice and timed effects:
// life-skill practice with its stops, the item whose effect runs, the hired
// owls, the alchemy and crystal furnaces, practice masters walking beside
// men, the practice talk, the element pills, the timed boosts, the large
// practice pill and the time left of the two tokens.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "data/pill_effect_texts.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/family/marn_npc_talk.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/stone_maker.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace land_service {

namespace {

// Handlers that write practice state fetch it through here, so a missing object ends the message
// with a RangeError instead of a null access. HandleFurnaceServantGone tests the pointer itself,
// because the rest of its work does not need the state.
Ttolv_HighLevelSkill& PracticeState() {
  if (!vr_HighLevelSkill) throw vd::RangeError("code 188: no advanced-profession state");
  return *vr_HighLevelSkill;
}

// The man of an id on the map; nullptr for an unknown one.
Tvr_Man* KnownMan(int32_t Id) {
  // The looked-up index goes to ManAt unchecked, so callers have to test the returned pointer
  // before using it.
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// A stop of the automatic practice, with its notice.
void StopPractice(Ttolv_HighLevelSkill& Skill, const std::string& Notice) {
  // Tick and mode are cleared together, so no half-stopped practice is left. A second call changes
  // nothing more and only repeats a notice, which HandleLifeSkillPractice relies on.
  Skill.FPracticeTick = 0;
  handler_kit::Notice(Notice);
  Skill.FPracticeMode = 0;
}

// Plain UTF-8 pointers keep the table constexpr; HandleElementPill converts the chosen text to GBK
// when it shows it.
struct TPillTexts {
  const char* Start;
  const char* End;
};
// Row order is pill number minus 1, the same index that FBuffTimers uses, so rows cannot be moved
// on their own.
constexpr std::array<TPillTexts, 4> kElementPills = {{
    {"烈日丹药效开始 日防加200", "烈日丹药效结束"},
    {"月痕丹药效开始 月防加200", "月痕丹药效结束"},
    {"星梦丹药效开始 星防加200", "星梦丹药效结束"},
    {"寒冰丹药效开始 冰防加200", "寒冰丹药效结束"},
}};

}  // namespace

// The message is read whole and the skill checked before the role changes. The new level and
// essence are stored even when they then stop the practice.
void HandleLifeSkillPractice(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t skill = in.Byte();
  const uint8_t level = in.Byte();
  const int32_t experience = in.Count32();
  const uint16_t essence = in.UInt16();
  // The skill indexes FWorkSkillsA directly below, so this check must stay ahead of the store.
  if (skill >= Tvr_Role::kLifeSkillCount) throw vd::RangeError("code 188/54: life skill above 10");
  Ttolv_HighLevelSkill& practice = PracticeState();
  if (vr_Role1) {
    vr_Role1->FWorkSkillsA[skill].Level = level;
    vr_Role1->FWorkSkillsA[skill].Value = experience;
    vr_Role1->SetAttribute(22, essence);
  }
  if (vr_Cursor && vr_Cursor->Kind != 0) handler_kit::Notice(GBK("生活技能 修练中..."));
  // The total is taken after the store above, so it sees the new level. Otherwise the limit
  // depends on FPracticeUpper: with 0, level 70 goes on and 71 stops; with 1, level 99 goes on and
  // 100 stops.
  if (vr_Role1 && LifeSkillTotal(*vr_Role1) >= 400)
    StopPractice(practice, GBK("已超过技能修练等级"));
  else if ((practice.FPracticeUpper == 0 && level > 70) || (practice.FPracticeUpper == 1 && level >= 100))
    StopPractice(practice, GBK("修练技能等级不符"));
  // This test stands apart from the chain above, so essence 39 at a level limit gives both
  // notices. Essence 40 is still enough to continue.
  if (essence < 40) StopPractice(practice, GBK("精不足 无法修炼"));
}

void HandleItemInUse(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t item = in.UInt16();
  Ttolv_HighLevelSkill& practice = PracticeState();
  // Item 0 means that nothing is in use: tick and name are emptied together, without a notice.
  if (item == 0) {
    practice.FInUseTick = 0;
    practice.FInUseName.clear();
    return;
  }
  practice.FInUseName = ItemNameOf(item);
  practice.FInUseTick = vr_NowTime;
  handler_kit::Notice(practice.FInUseName + GBK(" 使用中"));
}

void HandleOwlFinds(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // The length is checked once, before any field is taken. The reads below use 2 + 3 + 1 bytes,
  // with the count behind three skipped ones.
  in.Need(7);
  const uint16_t item = in.UInt16();
  in.Skip(3);
  const uint8_t count = in.Byte();
  handler_kit::Notice(GBK("你的枭找到了") + std::to_string(count) + GBK("个") + ItemNameOf(item));
}

void HandleFurnaceServantGone(Tvr_StageCtrl&, const std::string&) {
  handler_kit::Notice(GBK("钱不够 仆人已解雇, 需重设炼炉状态"));
  // The servant is gone: every reader of the hired flag (grade gates, money
  // thresholds, the resume record, the hire command) must see him gone. The
  // refining has stopped too; a count left behind would be resumed.
  if (vr_HighLevelSkill) {
    vr_HighLevelSkill->FPorterHired = 0;
    vr_HighLevelSkill->FStoveCount = 0;
  }
  // This stands outside the null test, so the cursor is stopped even when there is no profession
  // state.
  Ttolv_GoldStoveForm::StopCursor();
}

void HandleOwlsAway(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // The body is a bare run of ids without a count. An id that is not on the map is consumed and
  // passed over.
  while (!in.AtEnd())
    if (Tvr_Man* man = KnownMan(in.Int32())) man->FOwlShown = 0;
}

void HandleOwlsOut(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  // Only whole ids count; a shorter tail is left.
  for (size_t i = in.EntriesLeft(4); i > 0; --i) {
    // The id is read before the man is tested, so an unknown one uses up its entry and the next id
    // still lines up.
    Tvr_Man* man = KnownMan(in.Int32());
    if (!man) continue;
    man->FOwlShown = 1;
    if (vr_Role1) vr_Role1->FOwlOut = 1;
  }
}

void HandleOwlFlownAway(Tvr_StageCtrl&, const std::string&) {
  handler_kit::Notice(GBK("你雇用的枭已经飞走了"));
  if (vr_Role1) vr_Role1->FOwlOut = 1;
}

void HandlePracticeTalk(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t base = in.Byte();
  const uint8_t value = in.Byte();
  // While the drill object exists the talk is dropped, after its two bytes are read.
  if (vr_DrillWugon) return;
  // Eleven roadside encounters (talk kinds 6..16).
  if (base < 1 || base > 11) {
    // A bad encounter number is logged and dropped here, not thrown as a bad pill number is in
    // HandleElementPill.
    WriteErrorLog("code 188/61: encounter " + std::to_string(base) + " outside 1..11");
    return;
  }
  // The window is made only when none exists. Adding 5 turns the encounter into the talk kind: 1
  // gives 6 and 11 gives 16.
  if (!vr_MarnNpcTalk) {
    vr_MarnNpcTalk = new TMarn_NpcTalk(base + 5);
    if (MenuHandler) MenuHandler->RegisterForm(vr_MarnNpcTalk);
  }
  vr_MarnNpcTalk->ShowTalk(std::string(), value);
}

void HandleMasters(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  while (!in.AtEnd()) {
    const int32_t id = in.Int32();
    const int32_t kind = in.Int32();
    Tvr_Man* man = KnownMan(id);
    if (!man) continue;
    // Only the low 16 bits choose the master, so a kind of 0x10000 counts as 0 and means that the
    // master has left.
    const int32_t lowKind = kind & 0xFFFF;
    if (lowKind != 0) {
      // Kinds 59000 to 59999 go to the second master; 58999 and 60000 both go to the first.
      if (lowKind >= 59000 && lowKind <= 59999)
        man->AttachMaster2(lowKind);
      else
        man->AttachMaster(lowKind);
      continue;
    }
    // Kind 0 does not tell which master left, so both are detached. Only the own man's loss is
    // announced.
    if (id == Controller.OwnManId()) handler_kit::Notice(GBK("高手已离开, 从此要自食其力练功了"));
    man->DetachMaster();
    man->DetachMaster2();
  }
}

void HandleElementPill(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t pill = in.Byte();
  const uint8_t state = in.Byte();
  // The check comes before pill - 1 is used as an index into the texts and timers.
  if (pill < 1 || pill > 4) throw vd::RangeError("code 188/91: pill outside 1..4");
  Ttolv_HighLevelSkill& practice = PracticeState();
  // Pills 1 to 3 each have a running total. Pill 4 leaves the pointer null, so its start and end
  // touch only the timer and the notice.
  int32_t* total = pill == 1   ? &practice.FSunDefence
                   : pill == 2 ? &practice.FMoonDefence
                   : pill == 3 ? &practice.FStarDefence
                               : nullptr;
  const TPillTexts& texts = kElementPills[pill - 1u];
  if (state == 1) {
    practice.FBuffTimers[pill - 1u] = vr_NowTime;
    handler_kit::Notice(platform::Utf8ToGbk(texts.Start));
    // The end message takes off the same amount, so a total of 0 goes to 200 and back to 0. Both
    // places must use one figure.
    if (total) *total += 200;
  } else {
    practice.FBuffTimers[pill - 1u] = 0;
    handler_kit::Notice(platform::Utf8ToGbk(texts.End));
    if (total) *total -= 200;
  }
}

void HandleCrystalFurnaceStart(Tvr_StageCtrl&, const std::string&) {
  Ttolv_StoneMaker::Restart();
}

void HandleTimedBoost(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint8_t boost = in.Byte();
  const uint8_t state = in.Byte();
  // Boosts without a text (0, above 15) are not known here.
  if (boost < 1 || boost > Ttolv_HighLevelSkill::kBoosts) return;
  Ttolv_HighLevelSkill& practice = PracticeState();
  // Boost numbers start at 1 and the records at 0, so boost 15 uses index 14.
  Ttolv_HighLevelSkill::TTimedEffect& record = practice.FTimedEffects[boost - 1u];
  if (state == 1) {
    // The four hearts run one at a time.
    if (boost > 1 && boost < 6)
      for (size_t n = 2; n <= 5; ++n) practice.FTimedEffects[n - 1].Start = 0;
    // A Start of 0 marks a stopped effect, so a clock reading of 0 is stored as 1. The hearts are
    // cleared first: boost 3 zeroes indexes 1 to 4, then sets index 2; the other order would wipe
    // its own start.
    record.Start = vr_NowTime != 0 ? vr_NowTime : 1;
    handler_kit::Notice(PillStartText(boost));
  } else {
    record = Ttolv_HighLevelSkill::TTimedEffect{};
    handler_kit::Notice(PillEndText(boost));
  }
}

void HandleBigPracticePill(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const double days = in.Double();
  Ttolv_HighLevelSkill& practice = PracticeState();
  const double now = platform::EncodeDateTime(platform::MsToLocalTime(platform::LocalNowMs()));
  // The length is added to the encoded local date, so it counts in days and may hold a fraction:
  // 1.5 moves the end by 36 hours.
  practice.FEffectEndDate = now + days;
  // Effect 12 runs until that date.
  practice.FTimedEffects[12].Start = vr_NowTime != 0 ? vr_NowTime : 1;
  handler_kit::Notice(GBK("自修加倍丹(大)期限至") + DateTimeToGBText(practice.FEffectEndDate));
}

void HandleEffectTimeLeft(Tvr_StageCtrl&, const std::string& Sub) {
  if (Sub.empty()) return;
  TPayloadReader in(Sub);
  const uint8_t kind = in.Byte();
  // Other kinds leave before the minutes are read and show nothing.
  if (kind != 1 && kind != 2) return;
  const uint16_t minutes = in.UInt16();
  const std::string name = kind == 1 ? GBK("根骨令牌") : GBK("胆识令牌");
  // Whole hours and the remainder are shown separately: 135 minutes give 2 hours and 15 minutes.
  handler_kit::Notice(name + GBK("效果剩余约") + std::to_string(minutes / 60) + GBK("小时") +
                      std::to_string(minutes % 60) + GBK("分"));
}

}  // namespace land_service
