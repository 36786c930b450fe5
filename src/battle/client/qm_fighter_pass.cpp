// The fighter pass of the depth-sorted drawing: the effect animation ticks,
// the camp scores of battle kind 11, the body, and the effect pictures around
// the fighter; for the own fighter the end of the own timed effects.
#include <algorithm>
#include <string>

#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/sivo_pure_show.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/own_pill_timers.h"

namespace qm_fighter_pass_detail {

using fighter_draw_rules::InSpan;

bool IsBoat(const Human& H) {
  return H.ManId >= 100000000 && InSpan(H.TypeId, 50001, 50005);
}

// The effect animations kept in player-table entry Index: the glow plays
// 0..30 then loops 20..30, the sparks loop 0..28 and 0..21.
void TickEffectAnimations(Human& P) {
  if (vr_NowTime - P.AnimTick <= 100) return;
  if (P.GlowShown != 0 && ++P.GlowFrame >= 31) P.GlowFrame = 20;
  if (P.SparkShown != 0) {
    if (++P.SparkFrameA >= 29) P.SparkFrameA = 0;
    if (++P.SparkFrameB >= 22) P.SparkFrameB = 0;
  }
  P.AnimTick = vr_NowTime;
}

// Frame Row of the sheet Name of Side-pixel cells stacked in rows, added onto
// the battle picture.
void AddRow(const Tvr_Mem8bit* Pic, const std::string& Name, int32_t Side, int32_t Row, int32_t X, int32_t Y) {
  if (!Pic) return;
  BattleBackPicture().DrawPicRectAdd(X, Y, *Pic, TRect{0, Side * Row, Side, Side * Row + Side}, 0);
  NoteBattleDraw({TBattleDrawNote::Picture, Name, Row, 0, Side, Side, X, Y, 0, 0, "", 0, 0});
}

}  // namespace qm_fighter_pass_detail

void TQM::DrawFighterEntry(int32_t Entry) {
  using namespace qm_fighter_pass_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const int32_t c = f.DrawList[static_cast<size_t>(Entry)].ListId;
  if (c < 0 || c >= TQM_Fight::kMergedSize) return;
  Human& h = f.MergedTable[static_cast<size_t>(c)];
  const int32_t ownId = BattleOwnManId();
  if (c < TQM_Fight::kTableSize) TickEffectAnimations(f.PlayerTable[static_cast<size_t>(c)]);
  if (f.BattleKind == 11 && h.TypeId == ownId) {
    const bool campOne = h.Camp == 1;
    const int32_t own = campOne ? FCampScores[0] : FCampScores[1], other = campOne ? FCampScores[1] : FCampScores[0];
    if (FPicChip2) {
      FPicChip2->DrawStyledText(1, 60, 20, GBK("我方分数:") + std::to_string(own), 15, 0xFFE0);
      FPicChip2->DrawStyledText(1, 60, 40, GBK("敌方分数:") + std::to_string(other), 15, 0xF800);
    }
  }
  if (f.SnapCountdown != 0 || h.Present == 0) return;
  if (h.TableNo == 1 && (c >= TQM_Fight::kTableSize || f.PlayerTable[static_cast<size_t>(c)].Present == 0)) return;
  if (h.TableNo == 2) {
    const int32_t j = c - f.PlayerCount;
    if (j < 0 || j >= TQM_Fight::kTableSize || f.NpcTable[static_cast<size_t>(j)].Present == 0) return;
  }
  const int32_t sx = h.DrawX + f.ViewX, sy = h.DrawY + f.ViewY;
  const bool boat = IsBoat(h);
  if (!(InSpan(sx, -200, 999) && InSpan(sy, -200, 799)) && !boat) return;
  const bool npc = h.ManId >= 100000000;
  const int32_t x = sx + 130;
  int32_t y = sy + 100 + (npc && h.TypeId / 1000 == 40 && h.TypeId != 40022 ? 20 : 0);

  // The body.
  if (h.Dead != 0) {
    if (boat) {
      const int32_t j = c - f.PlayerCount;
      if (j >= 0 && j < TQM_Fight::kTableSize) {
        Human& n = f.NpcTable[static_cast<size_t>(j)];
        n.PendingAction = 0;
        if (h.SinkCount == 0) n.SinkCount = 250;
      }
      if (h.SinkCount > 10) DrawFighter(2, c, x, y, h.ShownFrame, h.Facing);
    }
  } else if (h.ManId == 0 || h.Untargetable != 0) {
  } else if (npc && InSpan(h.TypeId, 40000, 40999)) {
    DrawFighter(1, c, x, y, h.ShownFrame, h.Facing);
  } else if (npc && ((h.TypeId == kCompanionFighterType && h.OwnerId == f.PlayerTable[0].ManId) || h.TypeId == 38520)) {
    DrawCompanion(h.OwnerIndex, c, x, y, h.ShownFrame, h.Facing);
  } else {
    DrawFighter(boat ? 2 : (npc ? 1 : 0), c, x, y, h.ShownFrame, h.Facing);
  }

  // Skill shows over a player fighter.
  if (!npc && SIVO_PureShow) {
    const int32_t s1 = h.StatusType1, s2 = h.InnerArtType;
    if (InSpan(s1, 17, 19) || InSpan(s1, 21, 33) || InSpan(s1, 59, 62)) SIVO_PureShow->DrawStatus(2, x, c, y);
    if (InSpan(s2, 34, 43) || s2 == 73) SIVO_PureShow->DrawStatus(3, x, c, y);
  }

  // The own timed effects run out.
  if (h.ManId == ownId && vr_Mans && vr_Mans->MyRole) CheckOwnPillTimers(*vr_Mans->MyRole);

  // The light effect of a player fighter.
  if (!npc && h.ClientTimer && h.ClientTimer->FRunning != 0) {
    KTime& t = *h.ClientTimer;
    if (t.RunOut()) {
      if (h.ManId == ownId && vr_Commute) vr_Commute->QueueMessage(std::string{0x31, 0x04});
      t.FRunning = 0;
    }
    if (t.FSpare > 13) t.FSpare = 0;
    // One frame every 50 ms: each step marks the timer again, so the next
    // step is counted from it and not from the timer's making.
    if (t.IntervalPassed(50)) {
      ++t.FSpare;
      t.Mark();
    }
    if (t.FSpare > 12) t.FSpare = 0;
    if (h.FighterImage) AddRow(h.FighterImage->FPicture.get(), "014", 150, t.FSpare, x - 75, y - 120);
  }

  if (h.FlightMode != 0) y -= h.FlightHeight;
  if (h.InFormation != 0 && h.AtRest != 0 && h.PendingAction != 1 && FPic217)
    FPic217->DrawAdd(h.FrameCounter, 0, 0, 0, 200, 200, x - 100, y - 150);

  // The hurt reaction's frames (its counter is the row): a companion shows
  // its link's.
  const Human* hurtOf = h.Untargetable != 0 ? nullptr : &h;
  const bool companion = npc && h.TypeId == kCompanionFighterType;
  const Human* link = nullptr;
  if (companion && h.OwnerIndex >= 0 && h.OwnerIndex < TQM_Fight::kTableSize)
    link = &f.PlayerTable[static_cast<size_t>(h.OwnerIndex)];
  if (companion) hurtOf = h.Untargetable != 0 ? nullptr : link;
  if (hurtOf && hurtOf->ReactionCounter != 0) {
    if (hurtOf->CommandCode == 7) {
      if (FPic048) FPic048->DrawAdd(hurtOf->ReactionCounter, 0, 0, 0, 150, 150, x - 80, y - 130);
    } else if (hurtOf->CommandCode != 8 && FPic092) {
      FPic092->DrawAdd(hurtOf->ReactionCounter, 0, 0, 0, 150, 150, x - 75, y - 110);
    }
  }
  // The heal reaction's frames.
  const Human* healOf =
      companion ? (link && link->Dead == 0 ? link : nullptr) : (h.Untargetable == 0 && h.Dead == 0 ? &h : nullptr);
  if (healOf && healOf->ReactionCounter2 != 0) {
    if (FPic110) FPic110->DrawAdd(healOf->ReactionCounter2, 0, 0, 0, 160, 160, x - 80, y - 120);
    if (healOf->ManId == ownId && vr_Role1) {
      Human& own = f.PlayerTable[0];
      own.InnerForce = std::max(own.InnerForce, vr_Role1->FInnerForce);
    }
  }
  // The entrance picture of item 48007 over the own fighter.
  if (c == 0 && f.GuardItemCounter != 0) {
    if (FPic003) FPic003->DrawAdd(f.GuardItemCounter, 0, 0, 0, 150, 150, x - 70, y - 70);
    if (f.GuardItemCounter < 8) ++f.GuardItemCounter;
  }
}
