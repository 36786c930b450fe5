// The decorations of titled players drawn over their figures: crowns, the
// special-equipment and rank glows, the three honour badges, the three-part
// effect and the union leader's glow. Each frame comes from a frame counter
// of the man table; the frames of a picture lie side by side and are added
// to the back buffer.
#include "handlers/rank_union.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "world/own/man_effect_frames.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace man_decor_detail {

void AddDecorFrame(const std::unique_ptr<Tvr_Mem8bit>& Pic, int32_t Frame, int32_t W, int32_t H, int32_t X, int32_t Y) {
  if (!Pic || !Pic->Pixels || !BackBuffer.Pixels || Frame < 0) return;
  BackBuffer.DrawPicRectAdd(X, Y, *Pic, TRect{Frame * W, 0, Frame * W + W, H}, 1);
}

}  // namespace man_decor_detail

// (SX, SY) is the man's screen position; Land: scene kind 0.
void DrawManDecorations(Tvr_Man& Man, int32_t SX, int32_t SY, bool Land) {
  using namespace man_decor_detail;
  Tvr_ManManager* table = vr_Mans;
  if (!table) return;
  const int32_t id = Man.FId;
  auto crown = [&] {
    if (Land)
      AddDecorFrame(table->FCrownPics[0], table->FCounterA, 120, 135, SX - 60, SY - 110);
    else
      AddDecorFrame(table->FCrownPics[1], table->FCounterA, 160, 180, SX - 80, SY - 150);
  };
  if (ManDrawHooks.InHonourList2(id) && !ManDrawHooks.InHonourList3(id)) {
    crown();
  } else if (ManDrawHooks.WearsSpecialEquip(Man)) {
    AddDecorFrame(table->FGlowPics[0], Man.FEquipGlowA, 150, 150, SX - 75, SY - 120);
    AddDecorFrame(table->FGlowPics[1], Man.FEquipGlowB, 200, 200, SX - 100, SY - 150);
  }
  if (ManDrawHooks.InThirdIdList(id)) crown();
  const int32_t rank = ManDrawHooks.RankGlow(Man);
  if (rank >= 4 && rank <= 10) {
    const int32_t side = rank == 7 ? 210 : 200;
    AddDecorFrame(table->FRankGlowPics[static_cast<size_t>(rank - 1)],
                  Man.FRankGlowFrames[static_cast<size_t>(rank - 1)], side, side, SX - 102, SY - 137);
  }
  if (vr_PlayerManager) {
    const auto& honours = vr_PlayerManager->FThirdHonours;
    if (honours[0] != 0 && honours[0] == id) {
      if (Land)
        AddDecorFrame(table->FTitlePics[0], table->FCounterB, 240, 240, SX - 120, SY - 150);
      else
        AddDecorFrame(table->FTitlePics[3], table->FCounterB, 206, 210, SX - 100, SY - 150);
    }
    if (honours[1] != 0 && honours[1] == id) {
      if (Land)
        AddDecorFrame(table->FTitlePics[1], table->FCounterC, 240, 240, SX - 120, SY - 170);
      else
        AddDecorFrame(table->FTitlePics[4], table->FCounterC, 178, 194, SX - 90, SY - 150);
    }
    if (honours[2] != 0 && honours[2] == id) {
      if (Land)
        AddDecorFrame(table->FTitlePics[2], table->FCounterD, 102, 69, SX - 50, SY - 40);
      else
        AddDecorFrame(table->FTitlePics[5], table->FCounterD, 136, 92, SX - 70, SY - 50);
    }
  }
  if (Man.FTripleFx) {
    ManDrawHooks.Record(TManHook::TripleEffect, Man, SX, SY);
    DrawManTripleEffect(Man, Man.FX - SX, Man.FY - SY);
  }
  if (vr_RankUnion && vr_RankUnion->FLeaderId != 0 && vr_RankUnion->FLeaderId == id)
    AddDecorFrame(table->FFistEffectPic, table->FCounterE, 200, 200, SX - 100, SY - 140);
}
