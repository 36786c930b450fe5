// Two branches of the scene trigger runner with rules of their own: the
// martial-arts teacher (effect kind 15) and the stage mini-games with their
// school requirements (kinds 18 and 26).
#include <initializer_list>
#include <string>

#include "data/const_tables.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "features/activities/skills/study_wugon.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_run_effect.h"

namespace run_games_detail {

using scene_triggers::Notice;

std::string SkillNameOf(int32_t Id) {
  return vr_KFManager ? vr_KFManager->GetSkillName(Id) : std::string();
}

// The name in the NPC table of an NPC number; "" for one the table lacks.
std::string NpcTableName(int32_t Number) {
  if (Number <= 0 || Number > 65535) return {};
  const uint16_t slot = NpcIndexOfId(static_cast<uint16_t>(Number));
  if (slot == 0 || slot >= NpcTable.size()) return {};
  return NpcTable[slot].Name.str();
}

// Entry I of the sect-name table: the name of sect I + 10.
std::string SectNameEntry(int32_t I) {
  return SectName(I + 10);
}

// "你不是" + the names joined by "或" + "弟子".
void NotADisciple(std::initializer_list<int32_t> Entries) {
  std::string text = GBK("你不是");
  bool first = true;
  for (int32_t i : Entries) {
    if (!first) text += GBK("或");
    text += SectNameEntry(i);
    first = false;
  }
  Notice(text + GBK("弟子"));
}

// True when the own character has learned the art; otherwise the notice.
bool HasLearned(int16_t Art) {
  if (OwnSkillLevel(Art) >= 0) return true;
  Notice(GBK("你没有") + SkillNameOf(Art) + GBK("武功"));
  return false;
}

int32_t OwnSect() {
  return vr_Role1 ? vr_Role1->MyFactionId() : 0;
}

// Game 2 (trigger 4).
int32_t GameOfTrigger4() {
  const int32_t sect = OwnSect();
  if (sect == 19) return HasLearned(1904) ? 2 : -1;
  if (sect == 25 || sect == 36) return 2;
  NotADisciple({9, 26, 15});
  return -1;
}

// Game 4 (trigger 5): the schools that need an art, those that pass.
int32_t GameOfTrigger5(uint8_t Kind) {
  if (Kind == 26) return 4;
  struct TSchoolArt {
    int32_t Sect;
    int16_t Art;
  };
  static constexpr TSchoolArt kArts[] = {{11, 1103}, {12, 1208}, {15, 1509}, {32, 3204}, {36, 3604}};
  const int32_t sect = OwnSect();
  for (const TSchoolArt& a : kArts)
    if (a.Sect == sect) return HasLearned(a.Art) ? 4 : -1;
  if (sect == 19 || sect == 26 || sect == 33) return 4;
  NotADisciple({9, 5, 22, 2, 1, 23, 26});
  return -1;
}

// Game 6 (trigger 7): sect 32 with art 3202 at level 0, 40..50 or 81..90
// plays; the other levels tell why not.
int32_t GameOfTrigger7() {
  if (OwnSect() != 32) {
    NotADisciple({22});
    return -1;
  }
  const int32_t level = OwnSkillLevel(3202);
  const std::string name = SkillNameOf(3202);
  if (level < 0) {
    Notice(GBK("你没有") + name + GBK("武功"));
    return -1;
  }
  if (level >= 1 && level <= 39) {
    Notice(name + GBK("等级不足"));
    return -1;
  }
  if ((level >= 51 && level <= 80) || level > 90) {
    Notice(name + GBK("等级不符"));
    return -1;
  }
  return 6;
}

bool GameNumberIn(int32_t N, int32_t Low, int32_t High) {
  return N >= Low && N <= High;
}

}  // namespace run_games_detail

namespace scene_triggers {

int32_t StageGameOf(uint16_t N, uint8_t Kind) {
  using namespace run_games_detail;
  switch (N) {
    case 0:
      return 1;
    case 2:
      return 3;
    case 4:
      return GameOfTrigger4();
    case 5:
      return GameOfTrigger5(Kind);
    case 6:
      if (OwnSect() == 25) return HasLearned(2503) ? 5 : -1;
      NotADisciple({15});
      return -1;
    case 7:
      return GameOfTrigger7();
    case 8:
      if (OwnSect() == 33) return 7;
      NotADisciple({23});
      return -1;
    case 9:
      return 8;
    case 10:
      return 9;
    case 18:
      return vr_Role1 && vr_Role1->HasItemCount(50660, 2, 1) ? -1 : 18;
    default:
      break;
  }
  if (GameNumberIn(N, 11, 17) || GameNumberIn(N, 19, 35) || GameNumberIn(N, 46, 49) || GameNumberIn(N, 52, 54) ||
      N == 60)
    return N;
  return -1;
}

void RunStageGame(Tvr_SceneCtrl& Scene) {
  const TKeld_Effect& e = *Scene.FEffects.front();
  if (InRestrictedIdRange()) return Scene.PopPendingEffect();
  const int32_t game = StageGameOf(static_cast<uint16_t>(e.Number), e.Kind);
  if (game == -1) return Scene.PopPendingEffect();
  if (vr_NoteForm) vr_NoteForm->FDisplayMode = 3;
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 2);
  vr_GameResult = 0;
  Scene.StartStageGame(game);
  // Waits: leaving the game drops the effect.
}

void RunTeacher(Tvr_SceneCtrl& Scene) {
  using namespace run_games_detail;
  const TKeld_EventSource source = Scene.FEffectSources.front();
  Tvr_Man* own = OwnMan();
  if (!own || InRestrictedIdRange() || HasMerchantFigure()) return Scene.PopPendingEffect();
  own->StopMove();
  if (vr_Role1 && vr_Role1->StatusCounter(9) != 0) {
    Notice(GBK("昏迷中......"));
    return Scene.PopPendingEffect();
  }
  if (vr_StudyWugon || InTeam()) return Scene.PopPendingEffect();

  auto* window = new TMarn_StudyWugon();
  vr_StudyWugon = window;
  if (MenuHandler) MenuHandler->RegisterForm(window);
  const uint16_t teacher = source.NpcKind();
  if (teacher == 39032) {
    window->FTeachNames.push_back(GBK("读书识字"));
    window->FTeachIds.push_back(55555);
    window->FTeachMax.push_back(100);
  } else {
    // Teaching slots 3..15 of the NPC record: a skill id in the low half, its
    // level in the high half; id 0 is an empty slot.
    const uint16_t slot = NpcIndexOfId(teacher);
    if (slot != 0 && slot < NpcTable.size()) {
      const NpcRecord& record = NpcTable[slot];
      for (size_t k = 3; k <= 15; ++k) {
        const auto packed = static_cast<uint32_t>(record.Dwords123[k]);
        const auto skill = static_cast<uint16_t>(packed & 0xFFFF);
        if (skill == 0) continue;
        window->FTeachNames.push_back(SkillNameOf(skill));
        window->FTeachIds.push_back(skill);
        window->FTeachMax.push_back(static_cast<int32_t>(packed >> 16));
      }
    }
  }
  window->FTeacher = teacher;
  // The master line: the NPC the own character keeps as master (attribute
  // 66, an NPC number for the members of an NPC school).
  window->FTeacherName = vr_Role1 && vr_Role1->FMasterId > 0 && vr_Role1->FMasterId <= 0xFFFF
                             ? NpcTableName(vr_Role1->FMasterId)
                             : std::string();
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 2);
  window->FillSkillLists(0);
  Scene.PopPendingEffect();
}

}  // namespace scene_triggers
