// Drawing the NPCs: the draw-list pass of the table, the figure, the speech
// bubble, the ambient line with the counters of map 2885 and the caption
// column, whose name line also makes the NPC the hover object.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "data/school_names.h"
#include "handlers/rank_union.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_draw_probe.h"
#include "world/people/npc_manager.h"
#include "world/people/npc_services.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

std::function<void(const TNpcFigureDraw&)> NpcFigureProbe;

namespace npc_draw_detail {

// 16-bit colours with 5 bits of red, 6 of green and 5 of blue: 0xFFE0 is full red and green
// without blue.
constexpr uint16_t kYellow = 0xFFE0, kGreen = 0x07E0, kRed = 0xF800, kWhite = 0xFFFF, kCyan = 0x07FF;

uint16_t DrawOwnMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

// The event draws its own NPCs on its map group: the map's NPCs keep quiet.
bool EventHidesNpcs() {
  // Both conditions are needed: an active event elsewhere leaves this map's NPCs as they are.
  return vr_ControlForm && vr_ControlForm->FEventActive == 2 && vr_ControlForm->InEventMapGroup();
}

int32_t NpcText(int32_t X, int32_t Y, std::string_view Text, uint16_t Fore, int32_t Line, int32_t Wrap,
                uint16_t Back = 0, uint8_t Style = 0) {
  TManTextLine line;
  line.X = X;
  line.Y = Y;
  line.Fore = Fore;
  line.Back = Back;
  line.Style = Style;
  line.LineHeight = Line;
  line.Wrap = Wrap;
  line.Text = Text;
  return ManDrawText(line);
}

void NpcFigure(const TNpcFigureDraw& F) {
  // The probe runs before the sprite and buffer checks, so it sees a figure even when nothing can
  // be painted.
  if (NpcFigureProbe) NpcFigureProbe(F);
  if (!MainRole || !BackBuffer.Pixels) return;
  if (F.Small)
    MainRole->DrawSpecialSmall(F.X, F.Y, F.Npc, F.Figure, F.Action, F.Direction, F.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
  else
    MainRole->DrawSpecial(F.X, F.Y, F.Npc, F.Figure, F.Action, F.Direction, F.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
}

// The scenes of house land (maps 21xxx and 22xxx) draw their figures small:
// the scene controller's house-land flag, which the change of map sets.
bool NpcSmallFigures() {
  return vr_SceneCtrl && vr_SceneCtrl->FOnHouseLand != 0;
}

}  // namespace npc_draw_detail

// Queues the NPCs near the view for drawing in scene kinds 0 and 1; other kinds add nothing here.
// This pass also changes the visibility of the timed NPC on map 2496, so it is more than a read of
// the table.
void Tvr_NPCManager::AddVisibleToDrawList(int32_t VX, int32_t VY) {
  using namespace npc_draw_detail;
  if (!vr_MapCtrl) return;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  int64_t left = 0, right = 0, bottom = 0;
  if (kind == 0) {
    // The margins let a figure standing just outside the view still show its visible part. With VX
    // 1000 in kind 0, NPCs with x from 955 to 1844 are queued; the top edge has no margin.
    left = int64_t{VX} - 45;
    right = int64_t{VX} + 845;
    bottom = int64_t{VY} + 630;
  } else if (kind == 1) {
    left = int64_t{VX} - 60;
    right = int64_t{VX} + 860;
    bottom = int64_t{VY} + 660;
  } else {
    return;
  }
  const uint16_t m = DrawOwnMap();
  const int32_t hour = vr_SceneCtrl ? vr_SceneCtrl->FHour : 0;
  const uint32_t now = vr_NowTime;
  for (int32_t i = 0; i < FTop; ++i) {
    Tvr_NPC& npc = *FSlots[static_cast<size_t>(i)];
    if (m == 2801 && npc.FKind == 17019 && hour != 6) continue;
    // The NPC of map 2496 shows for 3 s in every 63 s, from the arrival on.
    if (m == 2496 && npc.FKind == 60457 && vr_ControlForm) {
      // t refers to the control form's own field, so the assignment below restarts the cycle. An
      // age below 60000 hides the NPC, 60000 to 63000 shows it, and anything above sets t to now,
      // which hides it again on the next pass.
      uint32_t& t = vr_ControlForm->FArrivalTick;
      if (now - t < 60000) {
        // The old FVisible is tested before it is cleared, so the notice comes on the change from
        // shown to hidden and is not repeated while the NPC stays hidden.
        if (npc.FVisible && vr_NoteForm) vr_NoteForm->ShowNotice(GBK("留拔..."), 0);
        npc.FVisible = 0;
      } else {
        npc.FVisible = 1;
      }
      if (now - t > 63000) t = now;
    }
    if (!npc.FVisible) continue;
    if (npc.FX < left || npc.FX >= right || npc.FY < VY || npc.FY >= bottom) continue;
    vr_MapCtrl->AddToDrawList(&npc, 0, npc.FX, npc.FY);
  }
}

void Tvr_NPC::DrawAt(int32_t VX, int32_t VY) {
  Draw(VX, VY);
}

// Map coordinates become screen coordinates by subtracting the view's corner. Kind 0 and house
// land draw the small figure and return early, so the event rules and the battle mark below apply
// to full-size figures alone.
void Tvr_NPC::Draw(int32_t VX, int32_t VY) {
  using namespace npc_draw_detail;
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  TNpcFigureDraw f;
  f.X = static_cast<int32_t>(int64_t{FX} - VX);
  f.Y = static_cast<int32_t>(int64_t{FY} - VY);
  f.Action = FWalking == 1 ? 1 : 2;
  f.Direction = FDir;
  f.Frame = FFrame;
  f.Npc = this;
  f.Figure = FFigure;
  if (kind == 0) {
    f.Small = true;
    NpcFigure(f);
    return;
  }
  if (kind != 1 && kind != 6 && kind != 8) return;
  if (NpcSmallFigures()) {
    f.Small = true;
    NpcFigure(f);
    return;
  }
  if (EventHidesNpcs()) return;
  const Tvr_ControlForm* bar = vr_ControlForm;
  // The replacement goes into the draw request and leaves FFigure untouched, so the NPC's own
  // figure is back as soon as the event no longer applies.
  if (bar && bar->FEventKind == 3 && FKind >= 60028 && FKind <= 60063)
    f.Figure = 20435;
  else if (bar && bar->IsOnEventKind4Map())
    f.Figure = FShownFigure;
  NpcFigure(f);
  if (FInBattle == 1) {
    const std::string text = GBK("战役进行中");
    TManTextLine line;
    line.X = f.X - 40;
    line.Y = f.Y - 60;
    line.Fore = kRed;
    line.Style = 1;
    line.LineHeight = 15;
    line.Wrap = 300;
    line.Text = text;
    // The probe gets the line even when there is no text renderer or back buffer to draw it on.
    if (ManTextProbe) ManTextProbe(line);
    if (vr_Chinese && BackBuffer.Pixels)
      vr_Chinese->DrawTextOnPic16(line.X, line.Y, 1, kRed, 0, 300, 15, text, BackBuffer, true);
  }
}

void Tvr_NPC::DrawBubble(int32_t VX, int32_t VY) {
  using namespace npc_draw_detail;
  // The text itself decides whether a bubble shows, not FBubbleOn; Tick empties it when the time
  // is up. With the offsets from Say, the text starts 190 pixels above the NPC's point and 20 left
  // or 60 right of it.
  if (FBubbleText.empty()) return;
  NpcText(static_cast<int32_t>(int64_t{FX} + FBubbleDX - VX + 20),
          static_cast<int32_t>(int64_t{FY} + FBubbleDY - VY + 10), FBubbleText, kYellow, 18, 160);
}

void Tvr_NPC::DrawChatter(int32_t VX, int32_t VY) {
  using namespace npc_draw_detail;
  const int32_t sx = static_cast<int32_t>(int64_t{FX} - VX), sy = static_cast<int32_t>(int64_t{FY} - VY);
  if (!FChatter.empty()) NpcText(sx - 80, sy - 170, FChatter, kYellow, 18, 160);
  // The rest is for the six counter kinds; other NPCs end here with their ambient line.
  if (FKind < 56660 || FKind > 56665) return;
  // A counter that ran out takes its NPC away at once.
  const uint16_t c = vr_ControlForm && FCounterSlot >= 1 && FCounterSlot <= 24
                         ? vr_ControlForm->SpotValues[static_cast<size_t>(FCounterSlot - 1)]
                         : 0;
  if (c == 0) {
    FVisible = 0;
    return;
  }
  FVisible = 1;
  // The count is blue on a green background; kGreen here is the Back argument, not the text
  // colour.
  NpcText(sx - 15, sy - 20, std::to_string(c), 0x001F, 18, 160, kGreen);
}

// Builds the caption from the top down, the title at sy - 100 and the name at sy - 82. From the
// name on, y carries the current row, so a step that adds statue lines also moves what follows.
void Tvr_NPC::DrawCaption(int32_t VX, int32_t VY) {
  using namespace npc_draw_detail;
  const int32_t sx = static_cast<int32_t>(int64_t{FX} - VX), sy = static_cast<int32_t>(int64_t{FY} - VY);
  const int32_t x0 = sx - 40;
  int32_t y = sy - 100;
  const bool quiet = EventHidesNpcs();
  // 1. The school title of the NPC's class.
  if (!quiet) {
    // Two class ranges map onto one run of titles: 10..37 give 0..27 and 52..54 give 28..30, so
    // class 52 reads entry 28. Other classes keep -1 and have no title.
    int32_t school = -1;
    if (FNpcClass >= 10 && FNpcClass <= 37) school = FNpcClass - 10;
    if (FNpcClass >= 52 && FNpcClass <= 54) school = FNpcClass - 24;
    if (school >= 0) {
      const std::string& title = BuiltInSchoolNames()[static_cast<size_t>(school)];
      if (!title.empty()) NpcText(x0, y, title, kGreen, 15, 200);
    }
  }
  // 2, 3.
  y = sy - 82;
  // The limits are exclusive: 350 and -350 are still yellow.
  const uint16_t colour = FGoodEvil > 350 ? kWhite : FGoodEvil < -350 ? kCyan : kYellow;
  // Eight pixels per GBK byte: a name of three Chinese characters has 6 bytes and is 48 pixels
  // wide.
  const int32_t nameWidth = 8 * static_cast<int32_t>(FName.size());
  if (!quiet) {
    const Tvr_ControlForm* bar = vr_ControlForm;
    if (bar && bar->FEventKind == 3 && FKind >= 60028 && FKind <= 60063)
      NpcText(x0, y, GBK("黄金猪"), colour, 15, 200);
    else if (GameMasterFlag != 0 && Tvr_StageCtrl::IsGmInfoMap(0))
      NpcText(x0 + nameWidth, y, std::to_string(FKind), colour, 15, 200);
    NpcText(x0, y, FName, colour, 15, 200);
  }
  // 4. The statues' titles and holders.
  if (FKind == 41288) {
    // Slots 1..3 are the champion places and also pick the record at slot - 1, matching the record
    // order used when the map's NPCs are loaded. Slot 4 is the leading organisation's statue, and
    // 0 adds no lines.
    int32_t slot = 0;
    if (FNumber == 13 || FNumber == 14 || FNumber == 37) slot = 4;
    if (FNumber == 36) slot = 3;
    if (FNumber == 38) slot = 1;
    if (FNumber == 39) slot = 2;
    if (slot >= 1 && slot <= 3) {
      // The table keeps pointers across calls, so the strings GBK returns must outlive this one.
      static const std::string* const kRanks[3] = {&GBK("冠军"), &GBK("亚军"), &GBK("季军")};
      NpcText(x0, y, *kRanks[slot - 1], colour, 15, 200);
      if (vr_StageCtrl)
        NpcText(x0, sy - 64, vr_StageCtrl->FStatueRecords[static_cast<size_t>(slot - 1)].Name, kYellow, 18, 160);
      y = sy - 46;
    } else if (slot == 4 && vr_RankUnion && !vr_RankUnion->FOrgName.empty() && !vr_RankUnion->FLeaderName.empty() &&
               vr_RankUnion->FOrgId != 0) {
      NpcText(x0, y, vr_RankUnion->FOrgName + "-" + vr_RankUnion->FLeaderName, colour, 50, 300);
      y += 36;
    }
  }
  // 5. The name line is what the mouse finds the NPC by.
  if (MenuHandler) {
    // The hit box is nameWidth wide and 15 high, without its right and bottom edges. An NPC with
    // an empty name cannot be hovered, and where boxes overlap the caption handled last wins.
    const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
    if (mx >= x0 && mx < x0 + nameWidth && my >= y && my < y + 15) MenuHandler->FHoverObject = this;
  }
  // 6.
  y += 18;
  // A game master sees the marker NPCs' own numbers.
  if (GameMasterFlag != 0 && (FKind == 41073 || FKind == 41074 || FKind == 41231))
    NpcText(x0, y, GBK("原先编号:") + std::to_string(FNumber), colour, 15, 200);
  // 7. What the counters of map 2885 are for.
  if (FKind >= 56660 && FKind <= 56665 && !quiet) {
    // The range check above keeps the index FKind - 56660 within 0..5; a further counter kind
    // needs its own label here.
    static const std::string* const kLabels[6] = {&GBK("适合实战10万玩家"),  &GBK("适合实战500万玩家"),
                                                  &GBK("适合实战1千万玩家"), &GBK("适合实战5千万玩家"),
                                                  &GBK("适合实战1亿玩家"),   &GBK("适合实战1亿5千万玩家")};
    NpcText(sx - 60, sy - 60, *kLabels[FKind - 56660], kYellow, 18, 160);
  }
}
