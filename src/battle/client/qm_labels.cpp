// The overhead labels of the battle: over every fighter on screen its names
// and ids, contest roles, the stealth note, camp flags, guardian marks,
// readiness and life bars, the own cast bar, hover arrows, duel scores, the
// floating gain, the win and lose marks, the information panels and the
// pop-ups; then the marks of the objective and goal cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_role_table.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/k_time.h"
#include "battle/engine/qm_fight.h"
#include "data/contest_tables.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace qm_labels_detail {

using fighter_draw_rules::InSpan;

// Ids above this value are NPCs and ids below it players. An id equal to it passes neither IsNpc
// nor IsPlayer.
constexpr int32_t kNpcIdBase = 100'000'000;

// Converts a UTF-8 literal to GBK, so that it can be joined with fighter names, cut by CutGbk and
// measured by Len in one encoding.
std::string Gbk(const char* Text) {
  return platform::Utf8ToGbk(Text);
}

// The limit is in bytes. A Chinese character takes two bytes in GBK, so the cut comes from
// GbkCutPoint and not from MaxBytes itself, where a plain cut could split a character.
std::string CutGbk(const std::string& Text, size_t MaxBytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, MaxBytes));
}

// Counts bytes, not characters. The centring code allows 8 pixels a byte, so half the width is 4 *
// Len.
int32_t Len(const std::string& Text) {
  return static_cast<int32_t>(Text.size());
}

bool IsNpc(const Human& H) {
  return H.ManId > kNpcIdBase;
}

bool IsPlayer(const Human& H) {
  return H.ManId < kNpcIdBase;
}

// Such an NPC shows its owner's data: DrawLabels follows OwnerIndex for its name, id, panels and
// life. An untargetable one does not count.
bool IsCompanion(const Human& H) {
  return IsNpc(H) && (H.TypeId == 38179 || H.TypeId == 38520) && H.Untargetable == 0;
}

// The NPC test matters because a player's TypeId holds a player id, which could happen to fall
// inside a span of NPC types.
bool NpcOfTypes(const Human& H, int32_t Lo, int32_t Hi) {
  return IsNpc(H) && InSpan(H.TypeId, Lo, Hi);
}

// Gives 0 without a scene controller, which matches none of the map numbers tested here.
int32_t SceneMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// The name of the NPC record of a type; empty when no record has it.
std::string NpcTypeName(int32_t Type) {
  const NpcRecord* r = SetupNpcRecord(NpcRecordIndexOf(Type));
  return r ? r->Name.str() : std::string();
}

// Battle kinds 5, 11, 13, 15 and kind 12 on maps 9601..9603 show the
// organisation line where others show the sect line.
bool OrgPanelBattle(const TQM_Fight& F) {
  const uint8_t k = F.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && InSpan(F.MapId, 9601, 9603));
}

}  // namespace qm_labels_detail

// Seven pixels a second on a base of 5, capped at 40: 3 seconds give 26, and from 5 seconds on the
// width stays 40. DrawLabels takes the base off again, so the drawn strip runs from 0 to 35
// pixels.
int32_t TQM::CastBarWidth(int32_t Seconds) {
  return std::min(7 * Seconds + 5, 40);
}

// Makes one pass over MergedTable, gives each fighter on screen an anchor and places its labels
// relative to it; what is drawn later lies over what came before. It also moves state on: the
// floating gain climbs and timed effects expire here, so a second call within a frame would speed
// up the gain.
void TQM::DrawLabels() {
  using namespace qm_labels_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // Returning here also holds the floating gain and the effect notices, since both advance only in
  // the loop below.
  if (f.SnapCountdown != 0) return;
  // The own character's entry. Its camp, SeesCloaked and SeesVeiled decide what is shown of the
  // other fighters.
  const Human& own = f.PlayerTable[0];
  const int32_t ownMan = BattleOwnManId();
  const bool gm = SeesGmView(ownMan);
  const uint8_t k = f.BattleKind;
  const auto text = [](int32_t X, int32_t Y, const std::string& T, uint16_t Colour) {
    TMyImage::DrawStyledText(1, X, Y, T, 15, Colour);
  };
  const auto centred = [&](int32_t Cx, int32_t Y, const std::string& T, uint16_t Colour) {
    // Half the text width at 8 pixels a byte: a text of 10 bytes starts 40 pixels left of Cx.
    text(Cx - 4 * Len(T), Y, T, Colour);
  };
  const auto tiger = [&](int32_t X, int32_t Y) {
    // Cycles through three pictures by frame count. The max keeps a negative count from giving a
    // negative remainder and so a negative picture number.
    if (FPicTiger) FPicTiger->Draw(0, std::max(f.FrameTotal, 0) % 3, 0, 0, 29, 33, X, Y, 1, 0);
  };
  const auto beast = [&](int32_t Col, int32_t X, int32_t Y) {
    if (FPicBeast1) FPicBeast1->DrawAdd(0, Col, 0, 0, 36, 36, X, Y);
  };
  FFloatColour = 0;
  // The count is clamped to the table size, so the index below cannot leave the table.
  const int32_t count = std::min<int32_t>(f.MergedCount, TQM_Fight::kMergedSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = f.MergedTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    if (!TQM_Fight::PointOnScreen(h.DrawX + f.ViewX, h.DrawY + f.ViewY)) continue;
    // The anchor.
    const bool large = IsNpc(h) && h.TypeId / 1000 == 40 && h.TypeId != 40022;
    const int32_t cx = h.DrawX + f.ViewX + 130;
    // The anchor rises with the flight height. With DrawY + ViewY = 200, a fighter flying at 40
    // gets 260, and a large NPC on the ground gets 320.
    const int32_t by = h.DrawY + f.ViewY - (h.FlightMode != 0 ? h.FlightHeight : 0) + (large ? 120 : 100);
    int32_t ly = by;
    if (large) {
      // Both grid bounds are tested before Grid is read; a fighter beyond them counts as not on
      // water.
      const bool water =
          h.Row < TQM_Fight::kGridSide && h.Col < TQM_Fight::kGridSide && f.Grid(h.Row, h.Col).TerrainCost >= 99;
      // Only ly is shifted; by keeps the unshifted height, which the cast bar uses.
      ly = water ? by - 10 : by + 30;
    }
    // An OwnerIndex outside the table, such as -1 for no owner, gives null, so each use of link
    // below tests it first.
    const Human* link = h.OwnerIndex >= 0 && h.OwnerIndex < TQM_Fight::kMergedSize
                            ? &f.MergedTable[static_cast<size_t>(h.OwnerIndex)]
                            : nullptr;
    const bool companion = IsCompanion(h);
    // A WatchedId below 2 labels everyone; any other value limits names, ids and bars to the
    // fighter with that ManId.
    const bool watch = f.WatchedId < 2 || f.WatchedId == h.ManId;
    // Untargetable hides a fighter in every case. Otherwise the own character stays visible to
    // itself while cloaked, and others when cloaked only if the own character sees cloaked ones.
    const bool visible =
        h.Untargetable == 0 && ((h.ServerMark == 0 && h.Cloaked == 0) || h.TypeId == ownMan || own.SeesCloaked == 1);
    // The veil is separate from the cloak: it applies to NPCs and is lifted by SeesVeiled, not by
    // SeesCloaked.
    const bool veilHides = IsNpc(h) && h.Veiled == 1 && own.SeesVeiled == 0;
    // In battle kind 19 either of the two items hides another player's name, readiness bar and
    // arrow, but never the own character's.
    const bool arenaHidden =
        k == 19 && IsPlayer(h) && h.TypeId != ownMan && (ArenaSlotHasItem(i, 4167) || ArenaSlotHasItem(i, 4222));
    const uint16_t camp = CampColour(h.Camp);

    // 2. Names and ids.
    if (h.Dead == 0 && h.ManId != 0 && h.Untargetable == 0) {
      if (gm && watch) {
        std::string id;
        // A companion shows its owner's id. Other NPCs leave the text empty, and nothing is drawn.
        if (companion && link)
          id = "ID:" + std::to_string(link->ManId);
        else if (IsPlayer(h))
          id = "ID:" + std::to_string(h.ManId);
        if (!id.empty()) centred(cx, ly - 73, id, 0x07E0);
      }
      if (watch) {
        if ((h.ServerMark == 1 || h.Cloaked == 1) && h.TypeId == ownMan) text(cx - 20, ly - 35, Gbk("隐身中"), 0x001F);
        const bool owned = IsNpc(h) && h.OwnerIndex != -1;
        if (companion) {
          if (link) centred(cx, ly - 131, link->Name, CampColour(link->Camp));
        } else if (owned && h.TypeId == 45030) {
          // The owner's name with its particle is held to 22 bytes, and the two characters added
          // take 4, which makes the 26 of the outer cut. A name longer than 20 bytes loses the
          // particle first.
          if (link) centred(cx, ly - 131, CutGbk(CutGbk(link->Name + Gbk("的"), 22) + Gbk("小鬼"), 26), camp);
        } else if (owned && (h.TypeId == 44001 || h.TypeId == 44002 || h.TypeId == 44008 || h.TypeId == 40027 ||
                             h.TypeId == 40035 || h.TypeId == 38286)) {
          // Holding the owner's part to 22 of the 42 bytes leaves at least 20 for the NPC's own
          // name.
          if (link) centred(cx, ly - 131, CutGbk(CutGbk(link->Name + Gbk("的"), 22) + h.Name, 42), camp);
        } else if (visible) {
          DrawNameLines(i, cx, ly, veilHides, arenaHidden);
          if (h.ShieldNpc != 0 && h.ShieldLife > 0) {
            const std::string shape = NpcTypeName(h.ShieldNpc);
            text(cx - 4 * Len(shape) + 10, ly - 41, shape, 0xFFE0);
          }
          const int32_t scene = SceneMap();
          if ((scene == 1750 || scene == 1751) && h.Camp != 0)
            beast(h.Camp == 1 ? 0 : h.Camp == 2 ? 1 : 2, cx - 18, ly - 75);
          if (FGainActive == 1 && IsPlayer(h) && FGainTypeId >= 0 && h.TypeId == FGainTypeId) {
            TMyImage::DrawStyledText(4, cx - 4 * Len(FGainText) - 10, ly - 5 * FGainRise - 50, "+" + FGainText, 15,
                                     0xFFFF);
            // Held for 200 ms from its message, the gain then climbs every
            // frame until it is gone.
            if (vr_NowTime - FGainTick > 200) ++FGainRise;
            // The text starts at ly - 50 and climbs 5 pixels a step. It is last drawn at step 24,
            // at ly - 170; the next step ends it. While its player is not drawn, the steps do not
            // advance.
            if (FGainRise > 24) FGainActive = 0;
          }
        }
      }
    }

    // 3. For every present fighter on screen, dead ones included.
    // 3.1
    if ((k == 5 || k == 7) && (h.HoldsTally != 0 || (IsNpc(h) && h.TypeId == 22074)) && h.Dead == 0) {
      if (k == 5) {
        text(cx - 35, ly - 147, Gbk("虎"), 0x001F);
        text(cx + 17, ly - 147, Gbk("符"), 0x001F);
      }
      tiger(cx - 16, ly - 166);
    }
    // 3.2
    if (k == 28) {
      if (h.TeamMate != 0 && f.IsOwnSideVisible(i)) tiger(cx - 16, ly - 166);
      for (size_t j = 0; j < FEventStamps.size(); ++j) {
        uint32_t& stamp = FEventStamps[j];
        // A stamp of 0 means no effect is running; any other is the start time, and the effect
        // ends once more than 30 seconds have passed.
        if (stamp == 0 || vr_NowTime - stamp <= 30000) continue;
        // Cleared before the notice: this loop runs again for each further fighter on screen, and
        // a stamp left standing would repeat the notice.
        stamp = 0;
        if (vr_NoteForm) vr_NoteForm->ShowNotice(FEffectNames[kTimedEffectEvents[j]] + Gbk("效果结束"), 0);
      }
    }
    // 3.3
    if (k == 3 && InSpan(f.MapId, 5601, 5603) && NpcOfTypes(h, 57039, 57072) && h.Dead == 0) tiger(cx - 16, ly - 166);
    // 3.4
    if ((h.TypeId == 60236 || h.TypeId == 60237) && h.Life < 2 && h.Dead == 0 && FPicStatus9)
      FPicStatus9->Draw(0, 0, (FPicStatus9->FFrame / 2) * 80, 0, 80, 60, cx - 32, ly - 120, 1, 0);
    // 3.5
    if (h.HoldsTally != 0 && FPicTwelve[0]) {
      // Maps other than these two have no picture. The frame comes from the first picture in both
      // cases, which is why the test above asks for that one.
      TMyImage* pic = f.MapId == 19002 ? FPicTwelve[1].get() : f.MapId == 19003 ? FPicTwelve[0].get() : nullptr;
      if (pic) pic->Draw(0, FPicTwelve[0]->FFrame, 0, 0, 58, 64, cx - 32, ly - 180, 1, 0);
    }
    // 3.6 The guardians of battle kind 11.
    if (k == 11 && h.Dead == 0 && (h.TypeId == f.FGuardianIds[1] || h.TypeId == f.FGuardianIds[0])) {
      const std::string mark = Gbk("守 护 神");
      const bool red = h.TypeId == f.FGuardianIds[1], green = h.TypeId == f.FGuardianIds[0];
      // When one type fills both guardian places, the two marks stand side by side, each moved 20
      // pixels from the usual position.
      if (red && green) {
        text(cx - 52, ly - 187, mark, 0xF800);
        tiger(cx - 36, ly - 166);
        text(cx - 12, ly - 187, mark, 0x07E0);
        tiger(cx + 4, ly - 166);
      } else {
        text(cx - 32, ly - 187, mark, red ? 0xF800 : 0x07E0);
        tiger(cx - 16, ly - 166);
      }
    }
    // 3.7 Duel scores, fixed at the top corners.
    if (k == 6 || k == 10 || k == 18 || k == 32) {
      const std::string score = std::to_string(h.Score) + " " + Gbk("分");
      // Camp 1 goes to the right corner and camp 2 to the left. The positions are fixed on the
      // screen and do not use the anchor.
      if (h.Camp == 1) {
        DrawBattleGlyphs(650, 10, h.Name, 30, 600, 0, 0xFFE0, false);
        DrawBattleGlyphs(650, 22, score, 30, 600, 0, 0xFFFF, false);
      } else if (h.Camp == 2) {
        DrawBattleGlyphs(30, 10, h.Name, 30, 600, 0, 0xFC00, false);
        DrawBattleGlyphs(30, 22, score, 30, 600, 0, 0xFFFF, false);
      }
    }
    // 3.8 The information panels.
    if (h.Dead == 0) {
      if (f.CtrlHeld == 1) {
        // Takes the index of the fighter whose data is shown but keeps the current anchor, so an
        // owner's panels appear over its companion.
        const auto panels = [&](int32_t Of) {
          DrawSectLabel(Of, cx, ly);
          DrawOrgLabel(Of, cx, ly);
          if (k == 19)
            DrawArenaStateLines(Of, cx, ly);
          else
            DrawStateLines(Of, cx, ly);
        };
        if (companion) {
          if (link) {
            panels(h.OwnerIndex);
            // Type 38520 has its own life, counted against the owner's maximum; type 38179 shows
            // the owner's numbers whole. The life bars below follow the same split.
            if (h.TypeId == 38520)
              DrawLinkedLifeNumbers(i, h.OwnerIndex, cx, ly);
            else if (f.ViewMode != 6 || gm)
              DrawLifeNumbers(h.OwnerIndex, cx, ly);
          }
        } else if (h.Untargetable == 0) {
          panels(i);
          DrawLifeNumbers(i, cx, ly);
        }
      } else if (OrgPanelBattle(f)) {
        DrawOrgLabel(i, cx, ly);
      } else if (k == 6 || k == 18 || k == 32) {
        DrawSectLabel(i, cx, ly);
      }
    }
    // These NPCs have their labels 48 pixels further left and 20 higher; DrawNameLines shifts
    // their name by the same amounts.
    const bool arenaNpc = NpcOfTypes(h, 60328, 60332);
    // 3.9 The readiness bar.
    if (watch && h.Untargetable == 0 && visible && !(IsNpc(h) && h.TypeId == 42102) && !NpcOfTypes(h, 60028, 60043)) {
      // Readiness is drawn against a full value of 43, in the place where the life bar passes
      // MaxLife.
      if (arenaNpc)
        DrawLifeBar(43, 0, cx - 48, ly - 20, h.Readiness);
      else if (!veilHides && !arenaHidden)
        DrawLifeBar(43, 0, cx, ly, h.Readiness);
    }
    // 3.10 The life bar.
    if (watch) {
      if (h.TypeId == 38179 && companion) {
        if (link) DrawLifeBar(link->MaxLife, 1, cx, ly, link->Life);
      } else if (h.TypeId == 38520) {
        if (link) DrawLifeBar(link->MaxLife, 1, cx, ly, h.Life);
      } else if (arenaNpc) {
        DrawLifeBar(h.MaxLife, 1, cx - 48, ly - 20, h.Life);
      } else if (!veilHides && (IsNpc(h) || (IsPlayer(h) && visible))) {
        DrawLifeBar(h.MaxLife, 1, cx, ly, h.Life);
      }
    }
    // 3.11 The own cast bar while a firearm aims.
    if (h.Untargetable == 0 && h.ManId == ownMan && InSpan(h.WeaponId, 14901, 14911) && h.FirearmState && visible &&
        FPicTalkWin2) {
      // Rounds to the nearest second: 2.6 seconds become 3, giving a width of 26 and a drawn strip
      // of 21.
      const auto s = static_cast<int32_t>(std::nearbyint(h.FirearmState->ElapsedSeconds()));
      const int32_t w = CastBarWidth(s);
      FPicTalkWin2->Draw(0, 0, 5, 0, w - 5, 4, cx - 18, by - 108, 1, 0);
    }
    // 3.12 Hover and target marks.
    if ((h.UnderCursor != 0 || h.InArea != 0) && h.Untargetable == 0 && h.Dead == 0) {
      // With Ctrl held, the panels above have already drawn these labels.
      if (f.CtrlHeld != 1) {
        if (h.TypeId == 38179 && companion) {
          if (link) DrawSectLabel(h.OwnerIndex, cx, ly);
        } else if (OrgPanelBattle(f)) {
          DrawOrgLabel(i, cx, ly);
        } else {
          DrawSectLabel(i, cx, ly);
        }
      }
      if (visible && FPicArrow1) {
        // Row 0 is for the own camp, row 1 for any other; the column runs through six pictures by
        // frame count.
        const int32_t row = h.Camp == own.Camp ? 0 : 1, col = std::max(f.FrameTotal, 0) % 6;
        if (arenaNpc)
          FPicArrow1->Draw(row, col, 0, 0, 28, 27, cx - 63, ly - 132, 1, 0);
        else if (!veilHides && !arenaHidden)
          FPicArrow1->Draw(row, col, 0, 0, 28, 27, cx - 15, ly - 112, 1, 0);
      }
    }
    // 3.13 The flags of battle kind 5.
    if (k == 5 && h.Camp == 1 && h.Dead == 0 && !NpcOfTypes(h, 44003, 44007) && !NpcOfTypes(h, 44009, 44999) &&
        !NpcOfTypes(h, 41391, 41399) && !InSpan(h.TypeId, 45023, 45029) && h.TypeId != 45010 && visible) {
      int32_t col = 0;
      // The flag follows the battle's BuildingNpcType, not the fighter, so all fighters flagged in
      // a frame carry the same one.
      switch (f.BuildingNpcType) {
        case 44003:
          col = 3;
          break;
        case 44004:
          col = 2;
          break;
        case 44005:
          col = 1;
          break;
        case 44007:
          col = 4;
          break;
        case 41391:
          col = 5;
          break;
        case 41392:
          col = 7;
          break;
        case 41393:
          col = 6;
          break;
        default:
          col = 0;
          break;
      }
      beast(col, cx - 18, ly - 75);
    }
    // 3.14
    DrawPopups(i, cx, ly);
    // 3.15 Win and lose marks, blinking.
    if (f.KnockoutRule() == 1) {
      const uint16_t out = f.EndCode;
      const bool decided = out == 1 || out == 11 || out == 22 || out == 101 || out == 111 || out == 222;
      // Shown for five frames out of seven, which makes the blinking. A fighter at life 1 or less
      // is marked even before the battle is decided.
      if ((h.Life <= 1 || decided) && std::max(f.FrameTotal, 0) % 7 <= 4) {
        const bool ownSide = h.Camp == own.Camp;
        bool lose = h.Life <= 1, win = false;
        if (h.Life > 1) {
          // Code 1 marks only the own fighter as losing; 11 and 111 mean the own side lost, 22 and
          // 222 that it won. With code 22, a fighter of the other camp with life 50 gets the lose
          // mark. Code 101 marks nobody who still has life above 1.
          lose = (out == 1 && h.ManId == own.ManId) || ((out == 11 || out == 111) && ownSide) ||
                 ((out == 22 || out == 222) && !ownSide);
          win = ((out == 11 || out == 111) && !ownSide) || ((out == 22 || out == 222) && ownSide);
        }
        if (lose)
          text(cx - 8, ly - 115, Gbk("负"), 0xFFFF);
        else if (win)
          text(cx - 8, ly - 115, Gbk("胜"), 0xFFFF);
      }
    }
  }
  // 4. The objective and goal cells holding their item.
  const auto goalCell = [&](int32_t Col, int32_t Row) {
    // Column 0 with row 0 stands for no cell. The bounds must be tested before CellRecord and Grid
    // are read, and both of those take the row first.
    if ((Col == 0 && Row == 0) || Col >= TQM_Fight::kGridSide || Row >= TQM_Fight::kGridSide) return;
    const BattleCellRecord& cell = f.CellRecord(Row, Col);
    if (f.Grid(Row, Col).Usable == 0 || cell.OnScreen == 0 || cell.CellItem == 0) return;
    tiger(cell.BaseX + f.ViewX + 33, cell.BaseY + f.ViewY - 50);
  };
  if (k == 5 || k == 7) goalCell(f.ItemCellCol, f.ItemCellRow);
  if (k == 11) {
    goalCell(f.EndRule.GoalCol1, f.EndRule.GoalRow1);
    goalCell(f.EndRule.GoalCol2, f.EndRule.GoalRow2);
  }
}

// Relies on its caller for a live QMFight and an Index inside MergedTable; it checks neither.
// DrawLabels calls it only for visible fighters and passes in what the veil and the arena items
// hide.
void TQM::DrawNameLines(int32_t Index, int32_t Cx, int32_t Ly, bool VeilHides, bool ArenaHidden) {
  using namespace qm_labels_detail;
  const TQM_Fight& f = *QMFight;
  const Human& h = f.MergedTable[static_cast<size_t>(Index)];
  const uint8_t k = f.BattleKind;
  const uint16_t camp = CampColour(h.Camp);
  const auto centred = [&](int32_t Y, const std::string& T, int32_t Shift = 0) {
    TMyImage::DrawStyledText(1, Cx - 4 * Len(T) + Shift, Y, T, 15, camp);
  };
  const Human* link = h.OwnerIndex >= 0 && h.OwnerIndex < TQM_Fight::kMergedSize
                          ? &f.MergedTable[static_cast<size_t>(h.OwnerIndex)]
                          : nullptr;
  // The contest roles; a role outside the tables shows nothing.
  if (k == 11) {
    // A guardian's role goes below its name, clear of the mark and tiger that DrawLabels puts
    // above it.
    if (const TNpcContestRole* role = NpcContestRoleOf(h.HeroIndex))
      centred(h.TypeId == f.FGuardianIds[1] || h.TypeId == f.FGuardianIds[0] ? Ly - 71 : Ly - 146, role->Name);
  }
  if (k == 13 && IsPlayer(h)) {
    // Roles count from 1 and the table from 0, so the span test must come before the subtraction
    // and the lookup.
    if (InSpan(h.HeroIndex, 1, kBattleRoleCount))
      centred(Ly - 146, BattleRoleTable()[static_cast<size_t>(h.HeroIndex - 1)].Name);
    if (InSpan(f.MapId, 9601, 9613) && (h.Camp == 1 || h.Camp == 2)) {
      const std::string rank = std::to_string(h.SectRank);
      DrawBattleGlyphs(Cx - 4 * Len(rank) - 40, Ly - 164, Gbk("剩余人斩量:") + rank, 200, 468, 0x07E0,
                       h.Camp == 1 ? 0x001F : 0xF800, false);
      if (FPicBeast1) FPicBeast1->DrawAdd(0, h.Camp == 1 ? 0 : 1, 0, 0, 36, 36, Cx - 18, Ly - 75);
    }
  }
  // The owner's name stands above the NPC's own name line, which is still drawn below.
  if ((h.TypeId == 60236 || h.TypeId == 60237) && h.OwnerId > 0 && link) centred(Ly - 148, link->Name);
  // Exactly one name line.
  if (k == 19 && IsNpc(h)) {
    if (InSpan(h.TypeId, 60328, 60332))
      centred(Ly - 151, h.Name, -48);
    else if (!VeilHides)
      centred(Ly - 131, h.Name);
  } else if (k == 19 && IsPlayer(h)) {
    if (!ArenaHidden) centred(Ly - 131, h.Name);
  } else if (k == 26 && IsPlayer(h)) {
    // A player's TypeId is its player id, so it finds the player record. Without a manager or a
    // record, only the bracketed label is left out.
    if (const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(h.TypeId) : nullptr)
      centred(Ly - 151, "[" + p->FLabel + "]");
    // In battle kind 26 this fixed text replaces every player's name. Its three characters take 6
    // bytes, so 24 pixels centre it.
    TMyImage::DrawStyledText(1, Cx - 24, Ly - 131, Gbk("蒙面人"), 15, camp);
  } else {
    centred(Ly - 131, h.Name);
  }
}
