// Fighter drawing: the colour and action codes every figure of the battle is
// drawn with, the NPC fighters, the big creatures of the sea battles with
// their smoke, fire and wood, and the companions that wear their owner's
// appearance.
#include <algorithm>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/client/battle_figures.h"
#include "battle/client/fighter_draw_rules.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace qm_fighter_draw_detail {

using namespace fighter_draw_rules;

// The state flags in their order of precedence and the colour each gives.
struct TStateColour {
  int32_t State;
  int32_t Colour;
};
constexpr TStateColour kStateColours[] = {{21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25}, {5, 2},
                                          {11, 4},  {12, 4},  {13, 4}, {16, 4}, {9, 7},   {6, 7},   {3, 7},   {7, 3},
                                          {4, 5},   {2, 6},   {10, 9}, {8, 1},  {15, 21}, {19, 22}};

// The table is searched from the front and the first counter that is not 0 decides, so changing
// its order changes which state shows. With states 21 and 8 both set, the result is 28 and not 1.
int32_t StateColour(const Human& H) {
  for (const TStateColour& s : kStateColours)
    if (H.StatusCounters[static_cast<size_t>(s.State)] != 0) return s.Colour;
  return 0;
}

// The appearance of an NPC fighter: its NPC record's, else the one the roster
// gave it.
int32_t NpcLook(const Human& H) {
  if (const NpcRecord* r = SetupNpcRecord(H.NpcDefIndex)) return r->TalkValue;
  return H.Figure;
}

// Frame Row of a sheet of Side-pixel rows, (W x H) cells, added.
void AddPicRow(const Tvr_Mem8bit* Pic, int32_t W, int32_t H, int32_t Row, int32_t X, int32_t Y, uint8_t KeyMode) {
  if (!Pic) return;
  // Cuts out row Row of the sheet: with cells 180 high, row 2 covers y 360 to 540.
  BattleBackPicture().DrawPicRectAdd(X, Y, *Pic, TRect{0, H * Row, W, H * Row + H}, KeyMode);
}

}  // namespace qm_fighter_draw_detail

Tvr_Man* fighter_draw_rules::ManOfFighter(int32_t Id) {
  if (!vr_Mans) return nullptr;
  // The own fighter is held in MyRole, so its id is tested before the search by id. Callers must
  // expect nullptr, as DrawCompanion does.
  if (Id == BattleOwnManId()) return vr_Mans->MyRole;
  return vr_Mans->ManAt(vr_Mans->IndexOfId(Id));
}

// Kind selects how much is considered: 1 gives only the highlight, 2 colours a companion by its
// owner's states, and other values give the fighter's full colour. An index out of range gives 0,
// no colour.
int32_t TQM::FighterColorCode(int32_t Kind, int32_t Index) const {
  using namespace qm_fighter_draw_detail;
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return 0;
  const TQM_Fight& f = *QMFight;
  const Human& h = f.MergedTable[static_cast<size_t>(Index)];
  if (Kind == 1) return h.InArea != 0 || h.UnderCursor != 0 ? 8 : 0;
  if (Kind == 2) {
    if (h.CommandCode == 8) return 10;
    if (h.InArea != 0 || h.UnderCursor != 0) return 8;
    if (h.OwnerIndex < 0 || h.OwnerIndex >= TQM_Fight::kMergedSize) return 0;
    // The companion's own states are ignored; its highlight is tested above and still comes before
    // the owner's states.
    return StateColour(f.MergedTable[static_cast<size_t>(h.OwnerIndex)]);
  }
  int32_t code = 0;
  if (h.CommandCode == 8)
    code = 10;
  else if (h.InArea != 0)
    code = 8;
  else if (h.UnderCursor != 0 && !InSpan(h.TypeId, 50000, 50005))
    code = 8;
  else
    code = StateColour(h);
  // Runs after the choice above and replaces it, highlight included. The first listed element that
  // is active wins, so 15 beats 8. Elements count from 1, hence the index element - 1.
  if (f.BattleKind == 19) {
    constexpr std::pair<int32_t, int32_t> kArena[] = {{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3}, {74, 7}};
    for (const auto& [element, colour] : kArena)
      if (h.ItemEffects[static_cast<size_t>(element - 1)] == 1) {
        code = colour;
        break;
      }
  }
  // Tested last, so this colour overrides all the earlier ones.
  if (h.ManId > 100000000 && h.TypeId == 60399 && h.Life <= 1000000) code = 1;
  return code;
}

int32_t TQM::FighterActionCode(int32_t Action, int32_t Index) const {
  using namespace qm_fighter_draw_detail;
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return Action;
  const TQM_Fight& f = *QMFight;
  const Human& h = f.MergedTable[static_cast<size_t>(Index)];
  // Comes before the battle kinds, so command code 8 forces action 1 in each of them.
  if (h.CommandCode == 8) return 1;
  const uint8_t k = f.BattleKind;
  if (k == 11 || k == 13 || k == 15) return Action;
  // The requested action is ignored in this battle; the code follows from the fighter's pending
  // action alone.
  if (k == 19) {
    if (h.PendingAction == 0) return 2;
    if (h.PendingAction == 1) return 1;
    return Acting(h.PendingAction) ? 3 : 2;
  }
  if (IsMarkedPlayer(h)) return Action == 3 ? 5 : Action;
  // In these two stages only two poses remain: requests 2 to 4 become 3 and the rest become 1.
  if (k == 5 && (h.Kind5Stage == 1 || h.Kind5Stage == 2)) return InSpan(Action, 2, 4) ? 3 : 1;
  return Action;
}

// Holds the checks for the methods it calls: DrawNpcFighter and DrawBigCreature use QMFight and
// the merged index without testing them, so they should be reached through here.
void TQM::DrawFighter(int32_t Mode, int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing) {
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return;
  if (QMFight->MergedTable[static_cast<size_t>(Index)].Untargetable != 0) return;
  switch (Mode) {
    case 0:
      DrawPlayerFighter(Index, X, Y, Frame, Facing);
      break;
    case 1:
      DrawNpcFighter(Index, X, Y, Frame, Facing);
      break;
    case 2:
      DrawBigCreature(Index, X, Y);
      break;
    default:
      break;
  }
}

void TQM::DrawNpcFighter(int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing) {
  using namespace qm_fighter_draw_detail;
  TQM_Fight& f = *QMFight;
  Human& h = f.MergedTable[static_cast<size_t>(Index)];
  const int32_t type = h.TypeId;
  // Writes to the fighter's record, not to a local copy, and does so before the action code is
  // worked out from it.
  if (type == 40022 && h.PendingAction == 0) h.PendingAction = 1;
  const int32_t look = NpcLook(h);
  if (look == 0) return;
  int32_t frame = Frame;
  const int32_t action = FighterActionCode(StandingInput(h, frame), Index);
  const int32_t colour = FighterColorCode(0, Index);
  // Action and facing are the same for each call in this method; only the figure code, place,
  // colour and frame differ.
  const auto drawLook = [&](int32_t Code, int32_t PX, int32_t PY, int32_t Colour, int32_t Frame_) {
    BattleFigures().DrawSpecial(Figure(PX, PY, Code, action, Facing, Frame_, Colour));
  };
  Tvr_ManManager* mans = vr_Mans;
  // The effects in this block are drawn before the figure, so the figure covers them. There is no
  // return, and the rules below still apply to these types.
  if (InSpan(type, 60720, 60723)) {
    // The four types map to objective states 0 to 3. State 2, 3 or 4 chooses the picture, and
    // FTenthFrame its row: in state 2, row 3 covers y 276 to 368.
    const uint8_t k = f.FObjectiveStates[static_cast<size_t>(type - 60720)];
    const int32_t t = FTenthFrame;
    if (mans) {
      if (k == 2) {
        if (const Tvr_Mem8bit* p = mans->FTitlePics[2].get())
          BattleBackPicture().DrawPicRectAdd(X - 70, Y - 50, *p, TRect{0, 92 * t, 136, 92 * t + 92}, 0);
      } else if (k == 3) {
        if (const Tvr_Mem8bit* p = mans->FTitlePics[1].get())
          BattleBackPicture().DrawPicRectAdd(X - 90, Y - 150, *p, TRect{0, 194 * t, 178, 194 * t + 194}, 0);
      } else if (k == 4) {
        if (const Tvr_Mem8bit* p = mans->FTitlePics[0].get())
          BattleBackPicture().DrawPicRectAdd(X - 100, Y - 150, *p, TRect{0, 210 * t, 206, 210 * t + 210}, 0);
      }
    }
  } else if ((type == 60718 || type == 60719) && f.MapId == 1713300 && vr_ControlForm) {
    Tvr_ControlForm& bar = *vr_ControlForm;
    // An unknown target, or one older than 5000 on the clock, is cleared here during drawing, so
    // the crown disappears without a separate timer.
    if ((bar.KingTarget != 1 && bar.KingTarget != 2) || vr_NowTime - bar.KingTime > 5000) {
      bar.KingTarget = 0;
      bar.KingTime = 0;
    } else if ((type == 60718 && bar.KingTarget == 1) || (type == 60719 && bar.KingTarget == 2)) {
      if (mans) AddPicRow(mans->FCrownPics[0].get(), 160, 180, FKingFrame, X - 80, Y - 150, 0);
    }
  }
  if (InSpan(type, 40035, 40037)) {
    const int32_t a = FighterActionCode(1, Index);
    // Three copies, the outer two shifted by 2 pixels, form a base under the fighter, whose own
    // figure follows further down.
    BattleFigures().DrawSpecial(Figure(X, Y + 50, 20452, a, Facing, frame, 7));
    BattleFigures().DrawSpecial(Figure(X - 2, Y + 52, 20452, a, Facing, frame, 7));
    BattleFigures().DrawSpecial(Figure(X + 2, Y + 52, 20452, a, Facing, frame, 7));
  }
  if (type == 42102) {
    // Colour kind 1 gives this small figure only the highlight, so states such as those in
    // kStateColours do not tint it.
    TFigureDraw d = Figure(X, Y + 25, look, action, Facing, frame, FighterColorCode(1, Index));
    d.Small = true;
    BattleFigures().DrawSpecial(d);
    return;
  }
  if (type == 56471 || type == 56472) {
    drawLook(look, X, Y, 10, frame);
    return;
  }
  if ((InSpan(type, 44009, 44013) || InSpan(type, 44019, 44021)) && f.SleepShown == 1 && vr_Chinese)
    vr_Chinese->DrawTextOnPic24(X - 80, Y - 250, 1, 0x07E0, 0, 600, 100, GBK("『ZZZzzz…』"), BattleBackPicture(), true);
  // Shadow first, then the raised body, so that the body covers the shadow. The shadow stays near
  // the ground point while the body is lifted by FlightHeight.
  if (h.FlightMode != 0) {
    BattleFigures().DrawSpecial(Figure(X, Y + 10, look, action, Facing, frame, colour, TFigureStyle::Shadow));
    BattleFigures().DrawSpecial(
        Figure(X, Y - h.FlightHeight, look, action, Facing, frame, colour, TFigureStyle::Raised));
    return;
  }
  // The range also contains the structures 44003 to 44007, 44016 to 44018 and 41391 to 41399, so
  // while this flag is 1 they are hidden before their own case is reached.
  if (InSpan(type, 40238, 44242) && f.SnakeRunning == 1) return;
  if (InSpan(type, 44003, 44007) || InSpan(type, 44016, 44018) || InSpan(type, 41391, 41399)) {
    if (f.BattleKind == 15 || !vr_StageCtrl) {
      drawLook(look, X, Y, colour, frame);
      return;
    }
    // The headquarters' holy beast stands in for these structures once it
    // is raised: headquarters k by the map as the feeding messages count it.
    int32_t k = BattleOwnManMap() % 9600;
    // Maps count on from 9600, and values above 5 are lowered by 5: map 9603 gives 3 and map 9607
    // gives 2. A result outside 1 to 8, or an empty slot, keeps the ordinary look.
    if (k > 5) k -= 5;
    if (k >= 1 && k <= 8 && vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(k - 1)].Level != 0) {
      int32_t x = X, y = Y;
      SiegeOffset(type, x, y);
      drawLook(vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(k - 1)].Figure, x, y, colour, frame);
    } else {
      drawLook(look, X, Y, colour, frame);
    }
    return;
  }
  if (f.BattleKind == 19) {
    if (h.Veiled == 1) {
      // A veiled fighter is visible only when the own fighter can see through veils. It then gets
      // colour 10 and a caption instead of its state colour.
      if (f.PlayerTable[0].SeesVeiled != 1) return;
      drawLook(look, X, Y, 10, frame);
      if (FPicChip2) FPicChip2->DrawStyledText(1, X - 20, Y - 35, GBK("隐身中"), 15, 0x001F);
      return;
    }
    if (InSpan(type, 63029, 63032)) return;
    drawLook(look, X, Y, colour, frame);
    return;
  }
  if (type == 60443) {
    if (FTwelve9Frame < 1) {
      drawLook(look, X, Y, colour, frame);
      return;
    }
    // While the counter runs, a different figure is shown and the strip is added over it.
    drawLook(10694, X, Y, colour, frame);
    if (FPicTwelve9) {
      // A frame whose strip position comes to 0 lies before the strip: the
      // clipped blit draws nothing of it.
      const int32_t n = FTwelve9Frame % 20;
      BattleBackPicture().DrawPicRectAdd(X - 130, Y - 330, *FPicTwelve9, TRect{250 * (n - 1), 0, 250 * n, 390}, 1);
    }
    return;
  }
  if (type == 38779 && f.BattleKind == 14 && f.MapId == 1739900) {
    // Holds this type at frame 0 on this map instead of playing the passed frame.
    drawLook(look, X, Y, colour, 0);
    return;
  }
  drawLook(look, X, Y, colour, frame);
}

void TQM::DrawBigCreature(int32_t Index, int32_t X, int32_t Y) {
  TQM_Fight& f = *QMFight;
  Human& h = f.MergedTable[static_cast<size_t>(Index)];
  // The merged table holds the players first, so taking off PlayerCount gives the place in
  // NpcTable. Lasting changes below go to n, the NPC's own record, while h supplies the values to
  // draw.
  const int32_t j = Index - f.PlayerCount;
  if (j < 0 || j >= TQM_Fight::kTableSize) return;
  Human& n = f.NpcTable[static_cast<size_t>(j)];
  const int32_t t = std::max(h.FrameCounter, 0);
  const int32_t a = h.PendingAction;
  const bool still = a <= 1, acting = a >= 2 && a <= 6;
  TMyImage* body = nullptr;
  int32_t frame = 0, w = 0, hgt = 0, bx = 0, by = 0;
  switch (h.TypeId) {
    case 50001:
      // Standing uses frames 0 and 1, acting frames 2 to 6, other actions 0 and 1 at a faster
      // pace. At counter 9 the standing frame is 0 and the acting one is 6.
      frame = still ? (t % 8) / 4 : (acting ? (t / 2) % 5 + 2 : t % 2);
      body = FPicDinosaur.get();
      w = 656;
      hgt = 946;
      bx = X - 117;
      by = Y - 900;
      break;
    case 50003:
      frame = still ? (t % 9) / 3 : (acting ? (t / 2) % 4 + 3 : t % 2);
      body = FPicLizard.get();
      w = 1570;
      hgt = 895;
      bx = X - 740;
      by = Y - 750;
      break;
    case 50002:
      // This creature is made of several NPCs, and j tells which part is drawn. Parts above 8 keep
      // their shown frame and get no body, so only their frame is recorded.
      if (j > 8) {
        frame = h.ShownFrame;
      } else if (still) {
        frame = (t % 8) / 4;
      } else if (!acting) {
        frame = t % 2;
      } else if (j <= 1) {
        frame = (t / 2) % 3 + 1;
      } else if (j == 3 || j == 5 || j == 8) {
        frame = (t / 2) % 3 + 2;
      } else {
        frame = (t / 2) % 4;
      }
      if (j == 0) {
        body = FPicTaco.get(), w = 269, hgt = 384, bx = X - 100, by = Y - 70;
      } else if (j == 1) {
        body = FPicTaco1.get(), w = 288, hgt = 426, bx = X - 100, by = Y - 415;
      } else if (j == 3 || j == 5 || j == 8) {
        body = FPicTaco3.get(), w = 639, hgt = 625, bx = X - 350, by = Y - 293;
      } else if (j <= 8) {
        body = FPicTaco2.get(), w = 505, hgt = 709, bx = X - 100, by = Y - 680;
      }
      break;
    default:
      return;
  }
  // NpcsMoved is raised only when the frame really changes, not on each drawing.
  if (n.BodyFrame != static_cast<uint8_t>(frame)) {
    n.BodyFrame = static_cast<uint8_t>(frame);
    f.NpcsMoved = 1;
  }
  // Smoke and fire go behind the body and the wood, drawn at the end, in front. Smoke and fire
  // must also run first because they start only while the wood counter is 0, and the wood starts
  // on the same frame 3.
  if (h.TypeId == 50001) {
    DrawCreatureSmoke(false, frame, X + 319, Y - 561);
    DrawCreatureFire(frame, X + 456, Y - 384);
  } else if (h.TypeId == 50003) {
    DrawCreatureSmoke(false, frame, X + 169, Y - 597);
  } else if (j == 0) {
    // Kept for DrawBossEffects, which draws the smoke and wood of this creature separately from
    // its parts.
    f.BossFrame = static_cast<uint8_t>(frame);
    f.BossX = X;
    f.BossY = Y;
  }
  if (body) {
    if (h.Dead == 0) {
      body->Draw(frame, 0, 0, 0, w, hgt, bx, by, 1, static_cast<uint8_t>(FighterColorCode(0, Index)));
    } else {
      body->DrawAlpha(frame, 0, 0, 0, w, hgt, bx, by, h.SinkCount);
      // Lowers the fade value by 5 per drawing and stops at 5 or below, so the byte cannot wrap
      // round: 12 becomes 7, then 2, and stays there.
      if (n.SinkCount > 5) n.SinkCount = static_cast<uint8_t>(n.SinkCount - 5);
    }
  }
  if (h.TypeId == 50001) DrawCreatureWood(frame, X + 150, Y - 814);
  if (h.TypeId == 50003) DrawCreatureWood(frame, X, Y - 850);
}

void TQM::DrawCreatureSmoke(bool Blended, int32_t Frame, int32_t X, int32_t Y) {
  if (!FPicSmoke) return;
  // The counter lives in the picture, so all callers share one run. It starts at frame 3, advances
  // once per call and draws 11 times, for counts 1 to 11; at 12 it returns to 0.
  uint16_t& c = FPicSmoke->FFrame;
  if (Frame == 3 && c == 0 && (!FPicWood || FPicWood->FFrame == 0)) c = 1;
  if (c == 0) return;
  const int32_t row = (c / 2) % 7;
  if (Blended)
    FPicSmoke->DrawAlpha(row, 0, 0, 0, 568, 516, X, Y, 200);
  else
    FPicSmoke->DrawAdd(row, 0, 0, 0, 568, 516, X, Y);
  ++c;
  if ((c / 2) % 7 > 5) c = 0;
}

void TQM::DrawCreatureFire(int32_t Frame, int32_t X, int32_t Y) {
  if (!FPicFire) return;
  uint16_t& c = FPicFire->FFrame;
  // The same start condition as the smoke, but a longer run: 17 drawings, for counts 1 to 17. The
  // picture changes with each count here, not with every second one.
  if (Frame == 3 && c == 0 && (!FPicWood || FPicWood->FFrame == 0)) c = 1;
  if (c == 0) return;
  FPicFire->DrawAdd(c % 10, 0, 0, 0, 280, 210, X, Y);
  ++c;
  if ((c / 2) % 10 > 8) c = 0;
}

void TQM::DrawCreatureWood(int32_t Frame, int32_t X, int32_t Y) {
  if (!FPicWood || !QMFight) return;
  uint16_t& c = FPicWood->FFrame;
  if (Frame == 3 && c == 0) c = 1;
  if (c == 0) return;
  // The view shakes for as long as the wood runs. The run has 13 drawings, and the last one clears
  // the flag, so stopping the calls early would leave it set.
  QMFight->ViewShake = 1;
  FPicWood->Draw((c / 2) % 8, 0, 0, 0, 980, 730, X, Y, 1, 0);
  ++c;
  if ((c / 2) % 8 >= 7) {
    c = 0;
    QMFight->ViewShake = 0;
  }
}

void TQM::DrawBossEffects() {
  if (!QMFight || QMFight->BattleKind != 8) return;
  const TQM_Fight& f = *QMFight;
  const Human& boss = f.NpcTable[0];
  // The effects hang on the first NPC, the part whose frame and position DrawBigCreature records.
  // They end as soon as it is dead or gone.
  if (boss.Present == 0 || boss.TypeId != 50002 || boss.Dead != 0) return;
  DrawCreatureSmoke(true, f.BossFrame, f.BossX - 397, f.BossY - 53);
  DrawCreatureWood(f.BossFrame, f.BossX - 500, f.BossY - 350);
}

// Moves X and Y in place and leaves them alone for types without a record or stages outside 1 to
// 5. The types do not follow record order: 44007 is record 4 and 44006 is record 5.
void TQM::SiegeOffset(int32_t TypeId, int32_t& X, int32_t& Y) {
  int32_t record = 0;
  switch (TypeId) {
    case 44003:
      record = 1;
      break;
    case 44004:
      record = 2;
      break;
    case 44005:
      record = 3;
      break;
    case 44007:
      record = 4;
      break;
    case 44006:
      record = 5;
      break;
    case 41391:
      record = 6;
      break;
    case 41392:
      record = 7;
      break;
    case 41393:
      record = 8;
      break;
    default:
      return;
  }
  // The growth stage of the holy beast of headquarters `record`.
  const int32_t level = vr_StageCtrl ? vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(record - 1)].Stage : 0;
  if (level < 1 || level > 5) return;
  if (record == 1 || record == 2 || record == 5 || record == 6) {
    X += 60;
    Y += 20;
  } else if (record == 3 || record == 7) {
    X += level <= 2 ? 40 : 20;
    Y += 50;
  } else {
    // Records 4 and 8 have an offset for each stage; index 0 only fills the place below stage 1.
    // Stage 3 adds 50 to X and 60 to Y.
    static constexpr int32_t kDx[6] = {0, 20, 50, 50, 60, 80};
    static constexpr int32_t kDy[6] = {0, 70, 70, 60, 60, 40};
    X += kDx[level];
    Y += kDy[level];
  }
}

void TQM::DrawCompanion(int32_t OwnerIndex, int32_t Index, int32_t X, int32_t Y, int32_t Frame, int32_t Facing) {
  using namespace qm_fighter_draw_detail;
  if (!QMFight || Index < 0 || Index >= TQM_Fight::kMergedSize) return;
  TQM_Fight& f = *QMFight;
  const Human& h = f.MergedTable[static_cast<size_t>(Index)];
  // The two indexes belong to different tables: OwnerIndex to PlayerTable, Index to MergedTable,
  // each with its own limit.
  if (h.Untargetable != 0 || OwnerIndex < 0 || OwnerIndex >= TQM_Fight::kTableSize) return;
  const Human& owner = f.PlayerTable[static_cast<size_t>(OwnerIndex)];
  int32_t frame = Frame;
  const int32_t input = FigureInput(h, frame);
  const int32_t action = FighterActionCode(input, Index);
  const bool ownCompanion = h.OwnerId == BattleOwnManId();
  Tvr_Man* man = ManOfFighter(h.OwnerId);
  if (!man) return;
  // The figure code comes from the owner's fighter record and the looks from the owner's man,
  // while action and frame come from the companion. Without that man nothing is drawn.
  TFigureDraw d = Figure(X, Y, owner.Figure, action, Facing, frame, 0);
  uint8_t state = 0;
  man->FigureLooks(d.Looks, state);
  if (owner.Figure == 0) return;
  const auto caption = [&](const std::string& Text) {
    if (FPicChip2) FPicChip2->DrawStyledText(1, X - 30, Y - h.FlightHeight - 60, Text, 15, BlinkColour());
  };
  if (h.FlightMode != 0) {
    const int32_t colour = ownCompanion ? FighterColorCode(2, Index) : FighterColorCode(0, Index);
    d.Colour = colour;
    // The same record is drawn twice, so style and Y have to be set anew before each call; the
    // shadow goes first to lie under the body.
    d.Style = TFigureStyle::Shadow;
    d.ShadowKind = 1;
    d.Y = Y + 10;
    BattleFigures().DrawRole(d);
    d.Style = TFigureStyle::Raised;
    d.Y = Y - owner.FlightHeight;
    BattleFigures().DrawRole(d);
    if (ownCompanion) {
      // The own companion's caption names the skill in art slot 7 and is empty without a skill
      // manager; other companions get a fixed text.
      const uint16_t art = vr_Role1 ? vr_Role1->FArtSlots[7] : 0;
      caption(vr_KFManager ? vr_KFManager->GetSkillName(art) : std::string());
    } else {
      caption(GBK("轻功跳跃"));
    }
    return;
  }
  // Companions of other players, and type 38520, keep the fixed colour 7; the rest of the own
  // companions follow their owner's states.
  d.Colour = !ownCompanion || h.TypeId == 38520 ? 7 : FighterColorCode(2, Index);
  BattleFigures().DrawRole(d);
}
