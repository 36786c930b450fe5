// Player fighters: the figure and looks of the fighter's man (or the fixed
// appearances of the contest battles), the light-foot jump, stealth, the
// carried shape or clone, the item glow and effect animations, the arena
// heroes of battle kind 19 and the man's status icons.
#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/battle_role_table.h"
#include "battle/client/battle_figures.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/contest_tables.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "data/sivo_cooperate_light.h"
#include "features/events/arena/arena_players.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "world/own/man_effect_frames.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace qm_player_draw_detail {

using namespace fighter_draw_rules;

// Frame F of a man-table picture of (W x H) cells stacked in rows, added.
void AddRows(const Tvr_Mem8bit* Pic, int32_t W, int32_t H, int32_t F, int32_t X, int32_t Y) {
  // A null picture draws nothing, so callers can hand over a picture that did not load. With cells
  // of 350 by 350, frame 2 takes the source rectangle from row 700 to row 1050.
  if (Pic) BattleBackPicture().DrawPicRectAdd(X, Y, *Pic, TRect{0, H * F, W, H * F + H}, 0);
}

// Frame F of a picture of (W x H) cells side by side, added with the key
// colour skipped.
void AddColumns(const Tvr_Mem8bit* Pic, int32_t W, int32_t H, int32_t F, int32_t X, int32_t Y) {
  // The null test matters to DrawArenaHero, which calls this for status entries that have no glow
  // at all. With cells of 290 by 290, frame 3 takes columns 870 to 1160.
  if (Pic) BattleBackPicture().DrawPicRectAdd(X, Y, *Pic, TRect{W * F, 0, W * F + W, H}, 1);
}

// The appearance of a sect-contest hero (records 1..23; range error for
// others).
int32_t SectContestAppearance(int32_t Record) {
  // The check has to come before the subtraction: record 0 would turn into a huge index once cast
  // to size_t. An appearance of 0 in the table makes the caller keep the fighter's own figure.
  vd::CheckIndex(Record, 1, kBattleRoleCount);
  return BattleRoleTable()[static_cast<size_t>(Record - 1)].Appearance;
}

}  // namespace qm_player_draw_detail

// Compares the three looks with each cell of the prize table and stops at the first match. Zero
// cells are passed over, because a look of 0 would otherwise match them and make a plain fighter
// glow.
bool TQM::IsGlowItem(uint16_t L1, uint16_t L2, uint16_t L3) {
  for (const TContestPrizeRow& row : PrizeItemTable())
    for (const uint16_t item : row) {
      if (item == 0) continue;
      // A hidden first look (-2) is never a prize.
      if ((item == L1 && L1 != static_cast<uint16_t>(-2)) || item == L2 || item == L3) return true;
    }
  return false;
}

// True when the fighter's TypeId equals both the first leader title and the saved figure id.
// Battle kind 19 is ruled out here because DrawPlayerFighter tests the mark before the kind, so a
// marked fighter would never reach DrawArenaHero.
bool TQM::IsMarkedPlayer(const Human& H) const {
  if (!vr_PlayerManager || !QMFight || QMFight->BattleKind == 19) return false;
  const int32_t marked = vr_PlayerManager->FLeaderTitles[0];
  return H.TypeId == marked && marked == vr_PlayerManager->FSavedFigureId;
}

// A saved code decides first: 1 to 127 gives figure 5, and 128 to 255 gives 131, so 200 becomes
// 131. With code 0 the own man keeps the figure of his battle entry, others take the one in their
// player record, and without such a record the battle entry is used again.
int32_t TQM::MarkedFigure(const Human& H) const {
  const uint8_t saved = vr_PlayerManager ? vr_PlayerManager->FSavedFigureCode : 0;
  if (saved != 0) return saved < 128 ? 5 : 131;
  if (H.ManId == BattleOwnManId()) return H.Figure;
  if (vr_PlayerManager)
    if (const Tvr_Player* p = vr_PlayerManager->PlayerOfId(H.ManId)) return p->FFigureCode;
  return H.Figure;
}

// Draws one fighter by battle kind: 11 and 13, then 15, then the rest, where the first two groups
// return early. QMFight must be set and Index must lie inside the merged table, since both are
// used at once. Within a branch the order of calls is the order of layers, later draws lying over
// earlier ones.
void TQM::DrawPlayerFighter(int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing) {
  using namespace qm_player_draw_detail;
  TQM_Fight& f = *QMFight;
  Human& h = f.MergedTable[static_cast<size_t>(Index)];
  // Players stand first in the merged table, so the same index reaches the source record. What
  // must outlast the merged copy, such as WeaponId or the effect flags, is written through p,
  // which is null for an index beyond the player table.
  Human* p = Index < TQM_Fight::kTableSize ? &f.PlayerTable[static_cast<size_t>(Index)] : nullptr;
  const int32_t ownId = BattleOwnManId();
  const bool own = h.ManId == ownId;
  const bool marked = IsMarkedPlayer(h);
  const int32_t markedFigure = marked ? MarkedFigure(h) : 0;
  const uint8_t kind = f.BattleKind;
  const bool jumping = h.FlightMode != 0;
  int32_t frame = Frame;

  Tvr_Man* man = ManOfFighter(h.ManId);
  std::array<uint16_t, 3> looks{};
  // Call this only after man has been tested for null. The third look is compared with the stored
  // WeaponId before it is stored; the other way round a change would never be noticed and OwnActed
  // never set.
  const auto takeLooks = [&]() {
    uint8_t state = 0;
    man->FigureLooks(looks, state);
    if (p && p->WeaponId != looks[2]) f.OwnActed = 1;
    if (p) p->WeaponId = looks[2];
  };
  // The own man's jump is captioned with the name of the skill in art slot 7, other fighters' with
  // the general words. Without a skill manager the own caption is empty.
  const auto jumpCaption = [&](int32_t CX, int32_t CY) {
    std::string text = GBK("轻功跳跃");
    if (own) {
      const uint16_t art = vr_Role1 ? vr_Role1->FArtSlots[7] : 0;
      text = vr_KFManager ? vr_KFManager->GetSkillName(art) : std::string();
    }
    if (FPicChip2) FPicChip2->DrawStyledText(1, CX, CY, text, 15, BlinkColour());
  };
  // Each effect is drawn once more at its last frame and then switched off: the glow from frame
  // 30, the two spark layers together as soon as one of them reaches its end, 28 or 21. The frame
  // numbers are only read here, not advanced.
  const auto effectsAB = [&](int32_t AX, int32_t AY, int32_t BX, int32_t BY) {
    if (!p || !vr_Mans) return;
    if (p->GlowShown != 0) {
      AddRows(vr_Mans->FGlowPics[1].get(), 350, 350, p->GlowFrame, AX, AY);
      if (p->GlowFrame >= 30) p->GlowShown = 0;
    }
    if (p->SparkShown != 0) {
      AddRows(vr_Mans->FGlowPics[0].get(), 200, 200, p->SparkFrameA, BX, BY);
      AddRows(vr_Mans->FGlowPics[3].get(), 200, 200, p->SparkFrameB, BX, BY);
      if (p->SparkFrameA >= 28 || p->SparkFrameB >= 21) p->SparkShown = 0;
    }
  };

  if (kind == 11 || kind == 13) {
    // The contest figure is written into the merged entry, so the draws below pick it up. An index
    // outside the tested range leaves the figure as it was. The effects are drawn ahead of the
    // body here and so lie behind it, unlike in the general branch.
    if (h.HeroIndex != 0) {
      if (kind == 11 && h.HeroIndex <= kNpcContestRoleCount) {
        h.Figure = NpcContestRoleFigures()[static_cast<size_t>(h.HeroIndex - 1)];
      } else if (kind == 13 && h.ManId < 100000000 && h.HeroIndex <= 23) {
        if (const int32_t a = SectContestAppearance(h.HeroIndex)) h.Figure = static_cast<uint16_t>(a);
      }
      effectsAB(X - 150, Y - 200, X - 100, Y - 150);
    }
    const int32_t action = FighterActionCode(StandingInput(h, frame), Index);
    if (!man) return;
    takeLooks();
    if (h.Figure == 0) return;
    if (!jumping) {
      BattleFigures().DrawSpecial(Figure(X, Y, h.Figure, action, Facing, frame, FighterColorCode(0, Index)));
      return;
    }
    // A jump is drawn as two figures, the shadow first so that the raised one can cover it. With Y
    // 300 and FlightHeight 80 the shadow stands at 310 and the man at 220.
    const int32_t colour = FighterColorCode(0, Index);
    BattleFigures().DrawSpecial(Figure(X, Y + 10, h.Figure, action, Facing, frame, colour, TFigureStyle::Shadow));
    BattleFigures().DrawSpecial(
        Figure(X, Y - h.FlightHeight, h.Figure, action, Facing, frame, colour, TFigureStyle::Raised));
    jumpCaption(X - 30, Y - h.FlightHeight - 60);
    return;
  }
  // In this kind each man is drawn as figure 42103 in colour 0. His own figure only decides
  // whether he is drawn, and he gets no status icons, shadow or carried shape.
  if (kind == 15) {
    const int32_t action = FighterActionCode(StandingInput(h, frame), Index);
    if (!man) return;
    takeLooks();
    if (h.Figure != 0) BattleFigures().DrawSpecial(Figure(X, Y, 42103, action, Facing, frame, 0));
    if (own && f.Kind15EffectOn != 0) {
      // The counter is tested before it is stepped. Counting from 0 in steps of 12, effect 1
      // reaches 132 on its eleventh draw, and the draw after that switches it off. The values stay
      // well below 255, so the byte does not wrap.
      if (f.Kind15EffectCount > 120) {
        f.Kind15EffectOn = 0;
        f.Kind15EffectCount = 0;
      }
      const auto at = [&](int32_t Id, int32_t PX, int32_t PY) {
        BattleFigures().DrawSpecial(Figure(PX, PY, Id, action, Facing, frame, 0));
      };
      switch (f.Kind15Effect) {
        case 1:
          f.Kind15EffectCount = static_cast<uint8_t>(f.Kind15EffectCount + 12);
          at(42007, X - 22, Y + 60);
          at(42007, X - 4, Y + 60);
          at(42007, X + 14, Y + 60);
          break;
        case 2:
          f.Kind15EffectCount = static_cast<uint8_t>(f.Kind15EffectCount + 8);
          // The counter doubles as the height: the figure sinks from Y - 92 at count 8 to Y + 20
          // at count 120.
          at(41163, X, Y - 100 + f.Kind15EffectCount);
          break;
        case 3:
          f.Kind15EffectCount = static_cast<uint8_t>(f.Kind15EffectCount + 12);
          at(42008, X - 10, Y + 50);
          at(42008, X + 10, Y + 50);
          break;
        default:
          break;
      }
    }
    return;
  }

  // Every other battle kind.
  const int32_t input = FigureInput(h, frame);
  const int32_t action = FighterActionCode(input, Index);
  const int32_t colour = FighterColorCode(0, Index);
  if (!man) return;
  takeLooks();
  // This advances the icons as well as drawing them, so it must run once per draw of the fighter.
  // Each way out of the method below this point calls it exactly once; a new early return has to
  // do the same.
  const auto statusIcons = [&]() {
    if (!f.IsOwnSideVisible(Index)) return;
    const int32_t iconY = jumping ? Y - h.FlightHeight : Y;
    AdvanceManStatusIcons(*man);
    DrawManStatusIcons(*man, X, iconY);
  };
  if (h.Figure == 0) {
    statusIcons();
    return;
  }
  // The cooperation light is created on first use and started beside the fighter. The flag is then
  // cleared in the player table, found by ManId, because otherwise each later draw would start the
  // light again.
  if (h.AtRest == 1 && p && p->CoopLight == 1) {
    if (!SIVO_CooperateLight) SIVO_CooperateLight = std::make_unique<TSIVO_CooperateLight>();
    SIVO_CooperateLight->Start(0);
    SIVO_CooperateLight->FX = X - 40;
    SIVO_CooperateLight->FY = Y - 100;
    const int32_t n = std::min<int32_t>(f.MergedCount, TQM_Fight::kTableSize);
    for (int32_t i = 0; i < n; ++i)
      if (f.PlayerTable[static_cast<size_t>(i)].ManId == h.ManId) {
        f.PlayerTable[static_cast<size_t>(i)].CoopLight = 0;
        break;
      }
  }
  h.ItemGlow = IsGlowItem(looks[0], looks[1], looks[2]) ? 1 : 0;

  // Visibility.
  bool visible = true;
  // A fighter whose TypeId is the own man's id stays visible. Others are hidden by a server mark
  // or a cloak unless the first player record has SeesCloaked set to 1.
  if (h.TypeId != ownId) {
    visible = (h.ServerMark == 0 && h.Cloaked == 0) || f.PlayerTable[0].SeesCloaked == 1;
    if (!jumping && !own) {
      const int32_t n = std::min<int32_t>(f.MergedCount, TQM_Fight::kTableSize);
      for (int32_t i = 0; i < n; ++i) {
        Human& e = f.PlayerTable[static_cast<size_t>(i)];
        if (e.ManId != h.ManId) continue;
        // The count lives in the player table and is only copied to the merged entry for the test
        // below. Once set to 1 it steps through 2, 3 and 4, giving three draws in which a hidden
        // fighter shows, and then falls from 5 to 0. A count of 0 stays at rest.
        if (e.RevealCount != 0) {
          ++e.RevealCount;
          if (e.RevealCount >= 5) e.RevealCount = 0;
        }
        h.RevealCount = e.RevealCount;
        break;
      }
      if (InSpan(h.RevealCount, 2, 4)) visible = true;
    }
  }
  // ShieldNpc selects what accompanies the man: 1 to 65534 is an NPC shape that needs life left,
  // while 65535 is a clone with his own figure and looks. Both are drawn in colour 8, slightly
  // right of and below him, and split into shadow and raised figure during a jump.
  const auto carried = [&]() {
    if (h.ShieldNpc >= 1 && h.ShieldNpc <= 65534 && h.ShieldShown != 0 && h.ShieldLife > 0) {
      const NpcRecord* r = SetupNpcRecord(NpcRecordIndexOf(h.ShieldNpc));
      const int32_t look = r ? r->TalkValue : 0;
      if (!jumping) {
        BattleFigures().DrawSpecial(Figure(X + 10, Y + 25, look, 1, Facing, frame, 8));
      } else {
        const int32_t ac = FighterActionCode(input == 1 ? 1 : 2, Index);
        BattleFigures().DrawSpecial(Figure(X + 10, Y + 35, look, ac, Facing, frame, 8, TFigureStyle::Shadow));
        BattleFigures().DrawSpecial(
            Figure(X + 10, Y + 25 - h.FlightHeight, look, ac, Facing, frame, 8, TFigureStyle::Raised));
      }
    } else if (h.ShieldNpc == 65535 && h.CloneShown != 0) {
      const int32_t ac = FighterActionCode(input == 1 ? 1 : 7, Index);
      TFigureDraw d = Figure(X + 10, Y + 25, h.Figure, ac, Facing, frame, 8);
      d.Looks = looks;
      if (jumping) {
        d.Style = TFigureStyle::Shadow;
        d.ShadowKind = 4;
        d.Y = Y + 35;
        BattleFigures().DrawRole(d);
        d.Style = TFigureStyle::Raised;
        d.Y = Y + 25 - h.FlightHeight;
      }
      BattleFigures().DrawRole(d);
    }
  };
  // A hidden fighter gets no body, glow or effects. With server mark 2 a ghost is drawn in its
  // place, using the hidden first look instead of the real ones, so the man's equipment is not
  // shown.
  if (!visible) {
    if (h.ServerMark == 2) {
      TFigureDraw d = Figure(X, Y, h.Figure, action, Facing, frame, 0, TFigureStyle::Ghost);
      d.Looks = {static_cast<uint16_t>(-2), 0, 0};
      BattleFigures().DrawRole(d);
    }
    if (jumping || !own) carried();
    statusIcons();
    return;
  }

  // The body.
  TFigureDraw body = Figure(X, Y, marked ? markedFigure : h.Figure, action, Facing, frame, colour);
  body.Looks = looks;
  if (!jumping) {
    // The order of these cases is a priority: the stage figures of kind 5, 42015 and 42016, win
    // over the mark, and the mark over the arena hero. All of this holds for standing men only; a
    // jump uses the shared body below.
    if (kind == 5 && (h.Kind5Stage == 1 || h.Kind5Stage == 2)) {
      BattleFigures().DrawSpecial(Figure(X, Y, 42014 + h.Kind5Stage, action, Facing, frame, 0));
    } else if (marked) {
      BattleFigures().DrawRole(body);
    } else if (kind == 19) {
      DrawArenaHero(X, Y, frame, Facing, input, Index);
    } else {
      BattleFigures().DrawRole(body);
      if (Tvr_StageCtrl::IsGmInfoMap(0) && FPicChip2) {
        FPicChip2->DrawStyledText(1, X - 30, Y - 160, GBK("阵营:") + std::to_string(h.Camp), 15, 0xFFFF);
        FPicChip2->DrawStyledText(1, X - 30, Y - 180, std::to_string(h.Col) + "," + std::to_string(h.Row), 15, 0xFFFF);
      }
    }
    // The own man's carried shape is drawn right after his body, so glow and effects cover it. For
    // other fighters it waits until after the effects, which is why the calls are split by own.
    if (own) carried();
  } else {
    body.Style = TFigureStyle::Shadow;
    body.ShadowKind = 4;
    body.Y = Y + 10;
    BattleFigures().DrawRole(body);
    body.Style = TFigureStyle::Raised;
    body.Y = Y - h.FlightHeight;
    BattleFigures().DrawRole(body);
    if (own) carried();
    jumpCaption(X - 30, Y - h.FlightHeight - 60);
  }

  // Glow and effects.
  const int32_t lifted = jumping ? Y - h.FlightHeight : Y;
  // The glow rises with a jump, while the effects after it stay at ground height. Both overlay
  // frames belong to the drawer and not to the fighter, so all glowing fighters animate in step.
  if (h.ItemGlow != 0 && !InSpan(BattleOwnManMap(), 17001, 17090) && vr_Mans) {
    AddRows(vr_Mans->FFistEffectPic.get(), 150, 150, FOverlayFrameA, X - 75, lifted - 120);
    AddRows(vr_Mans->FGlowPics[2].get(), 200, 200, FOverlayFrameB, X - 100, lifted - 150);
  }
  effectsAB(X - 150, Y - 200, X - 100, Y - 150);
  if (!own) carried();
  if (kind != 11 && kind != 13 && kind != 15) statusIcons();
}

// First runs through the hero's states to learn which glows, replacement figures or hiding apply,
// then draws the body, and last the arena effects. The glows are drawn during the run and
// therefore lie behind the body.
void TQM::DrawArenaHero(int32_t X, int32_t Y, int32_t Frame, int32_t Facing, int32_t A, int32_t Index) {
  using namespace qm_player_draw_detail;
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return;
  TQM_Fight& f = *QMFight;
  const Human& h = f.MergedTable[static_cast<size_t>(Index)];
  const int32_t action = FighterActionCode(A, Index);
  bool body = true, aura = false;
  if (h.ArenaSlot >= 1 && h.ArenaSlot <= kArenaPlayerSlots) {
    // The states the hero's skills put on it (status entries of kind 1),
    // by skill id.
    for (const TArenaStatus& state : ArenaPlayerAt(h.ArenaSlot).FStatus) {
      if (state.FKind != 1) continue;
      const uint16_t item = state.FId;
      // Reset for each entry, so a state without a glow passes null to AddColumns and draws
      // nothing.
      const Tvr_Mem8bit* glow = nullptr;
      switch (item) {
        case 4082:
        case 4102:
        case 4111:
        case 4213:
        case 4228:
          glow = FPicTwelveN[21].get();
          break;
        case 4087:
        case 4104:
          glow = FPicTwelveN[22].get();
          break;
        case 4121:
        case 4123:
          glow = FPicTwelveN[20].get();
          break;
        case 4110:
        case 4126:
          // The hero's own body gives way to a special figure: 10686 for skill 4110 and 10681 for
          // 4126. The next group of skills hides the body without putting anything in its place.
          body = false;
          BattleFigures().DrawSpecial(Figure(X, Y, item == 4110 ? 10686 : 10681, action, Facing, Frame, 0));
          break;
        case 4167:
        case 4222:
          body = false;
          break;
        case 4153:
        case 4159:
        case 4164:
        case 4171:
        case 4176:
        case 4177:
        case 4192:
        case 4201:
        case 4220:
        case 4221:
        case 4245:
          // Only remembered here, because the aura picture has to be added over a body that is
          // drawn after the loop. It is dropped if another state hides that body.
          aura = true;
          break;
        default:
          break;
      }
      AddColumns(glow, 290, 290, FArenaCycle, X - 150, Y - 190);
    }
  }
  const bool ownHero = h.TypeId == BattleOwnManId();
  TFigureDraw d = Figure(X, Y, h.Figure, action, Facing, Frame, 0);
  if (Tvr_Man* man = ManOfFighter(h.ManId)) {
    uint8_t state = 0;
    man->FigureLooks(d.Looks, state);
  }
  // On these maps the body takes the fighter's colour code, and the return leaves out the aura,
  // the own hero's hidden look and the arena effects.
  if (InSpan(BattleOwnManMap(), 17011, 17090)) {
    if (body) {
      d.Colour = FighterColorCode(0, Index);
      BattleFigures().DrawRole(d);
    }
    return;
  }
  if (body) {
    BattleFigures().DrawRole(d);
    // A hidden hero is still drawn for his own player, in colour 10 with a caption, so that he can
    // be steered; the other clients' heroes stay out of sight.
    if (aura && FPicArenaqel[0]) BattleBackPicture().DrawPicAdd(X - 162, Y - 240, *FPicArenaqel[0], 1);
  } else if (ownHero) {
    d.Colour = 10;
    BattleFigures().DrawRole(d);
    if (FPicChip2) FPicChip2->DrawStyledText(1, X - 20, Y - 35, GBK("隐身中"), 15, 0x001F);
  }
  // The effect counters start at 1 and 0 means off, hence the subtraction. Counter 3 shows the
  // cell from column 1280 to 1920. Effect A fills the screen from its corner, C has a fixed place,
  // and B follows the own hero only.
  if (FArenaEffectA > 0 && FPicTwelveU[7]) {
    const int32_t e = FArenaEffectA - 1;
    FPicTwelveU[7]->SetKeyEnabled(1);
    BattleBackPicture().DrawPicRect(0, 0, *FPicTwelveU[7], TRect{640 * e, 0, 640 * e + 640, 480}, 1);
  }
  if (FArenaEffectC > 0) AddColumns(FPicTwelveN[31].get(), 500, 400, FArenaEffectC - 1, 210, 50);
  if (FArenaEffectB > 0 && ownHero) AddColumns(FPicTwelveU[8].get(), 250, 390, FArenaEffectB - 1, X - 130, Y - 330);
}
