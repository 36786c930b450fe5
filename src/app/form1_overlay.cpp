// The game master's diagnostic overlay: frame rate, head counts, the own
// position, the battle's counters, the focused window and the sea zone.
#include <string>
#include <typeinfo>

#include "app/form1.h"
#include "base/frame_tick.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "features/sea/boat_manager.h"
#include "platform/code_page.h"
#include "platform/type_name.h"
#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint16_t kRed = 0xF800;

void TextOut(int32_t X, int32_t Y, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y, 0, kRed, 0, 800, 16, Text, true);
}

}  // namespace

void TForm1::CountFrameRate() {
  ++FRateFrames;
  if (FrameTick - FRateTick >= 1000) {
    FrameRate = FRateFrames;
    FRateFrames = 0;
    FRateTick = FrameTick;
  }
}

void TForm1::DrawDiagnosticOverlay() {
  TextOut(20, 20, std::to_string(FrameRate));
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || !vr_Role1) return;
  const int32_t men = vr_Mans->ManCount();
  const int32_t players = vr_PlayerManager ? vr_PlayerManager->Count() : 0;
  const int32_t groundItems = vr_GdItemManager ? vr_GdItemManager->Count() : 0;
  TextOut(36, 20,
          ToDisplayText(GBK("人数:") + std::to_string(men) + "/" + std::to_string(players) + GBK("   地上物:") +
                        std::to_string(groundItems)));
  TextOut(
      20, 40,
      "(" + std::to_string(own->NowMap) + "  " + std::to_string(own->GetX()) + "," + std::to_string(own->GetY()) + ")");
  if (QMFight && QMFight->EndCode == 0) {
    // While the battle runs (no end code yet): the cell under the cursor
    // (j, i) and whether this client runs the NPCs, as the battle's own
    // developer figures show them.
    TextOut(20, 60, "CJ:" + std::to_string(QMFight->HoverRow) + " ,CI:" + std::to_string(QMFight->HoverCol));
    if (QMFight->DrivesNpcs != 0) TextOut(20, 80, ToDisplayText(GBK("战斗:思考人")));
  }
  if (MenuHandler && dynamic_cast<Tvr_Form*>(MenuHandler->FFocus)) {
    const std::string name = platform::TypeName(typeid(*MenuHandler->FFocus));
    TextOut(400 - 4 * static_cast<int32_t>(name.size()), 20, name);
  }
  if (vr_BoatManager && !vr_BoatManager->FZoneName.empty()) {
    const int32_t ox = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginX : 0;
    const int32_t oy = vr_SceneCtrl ? vr_SceneCtrl->FMapOriginY : 0;
    TextOut(20, 360, GBK("海域：") + vr_BoatManager->FZoneName);
    TextOut(20, 380,
            GBK("座标：") + std::to_string(vr_BoatManager->OwnShipX() + ox) + "_" +
                std::to_string(vr_BoatManager->OwnShipY() + oy));
  }
}
