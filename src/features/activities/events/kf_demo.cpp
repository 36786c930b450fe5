/*
 * Controls a running light-effect preview: it restarts the effects, moves them to a clicked point,
 * shows the two performers' names and ends the preview. The effects themselves live in
 * vr_EditLight, whose counters and position are written here. Leave is the way out; it frees both
 * the stage and this bar and hands the screen back to the light window or to the earlier scene.
 */
#include "features/activities/events/kf_demo.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "features/activities/events/light_form.h"
#include "features/activities/events/sivo_edit_light.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/sys_button.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace kf_demo_detail {

constexpr uint16_t kKdYellow = 0xFFE0;
constexpr uint8_t kKdLightScene = 11;
constexpr uint16_t kKdLeft = 37, kKdRight = 39;

int32_t KdOwnId() {
  return vr_StageCtrl ? vr_StageCtrl->OwnManId() : 0;
}

std::string KdName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

}  // namespace kf_demo_detail

using namespace kf_demo_detail;

TSIVO_KFDemo::TSIVO_KFDemo() {
  // The bar has no area of its own and sits at the origin, so the button positions below are
  // screen positions.
  SetBounds(0, 0, 0, 0);
  Visible = 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPicture = c.PictureId("cwugon5");
  ReplayButton = new Tvr_Button(this);
  ReplayButton->SetBounds(595, 40, 90, 25);
  ReplayButton->Picture = c.PictureId("cwugon10");
  ReplayButton->OnClick = [this] { Replay(); };
  LeaveButton = new Tvr_Button(this);
  LeaveButton->SetBounds(700, 40, 50, 25);
  LeaveButton->Picture = c.PictureId(IsSimplifiedChinese(false) ? "cwugon20" : "cwugon19");
  LeaveButton->OnClick = [this] { LeaveClick(); };
}

TSIVO_KFDemo::~TSIVO_KFDemo() {
  if (vr_KFDemo == this) vr_KFDemo = nullptr;
}

void TSIVO_KFDemo::Replay() {
  TSIVO_EditLight* stage = vr_EditLight;
  if (!stage) return;
  stage->FStep = 0;
  stage->FCellA = 0;
  stage->FCellB = 0;
  PlaySoundEffect(stage->FSoundFile, true);
}

void TSIVO_KFDemo::Click(int32_t Button, int32_t X, int32_t Y) {
  if (Button != 0 || X < 17 || Y < 95 || X > 780 || Y > 440 || !vr_EditLight) return;
  // The effect position is a corner 175 pixels left of and above the click: a click at (400, 300)
  // gives (225, 125).
  vr_EditLight->FEffectX = X - 175;
  vr_EditLight->FEffectY = Y - 175;
  Replay();
}

// Each key checks just the limit it moves towards. From -300, Left gives -250 and so on to -50,
// then stops at -40; Right gives -350, then stays at -400.
void TSIVO_KFDemo::KeyScroll(uint16_t Key) {
  if (Key == kKdLeft) FScroll = std::min(FScroll + 50, -40);
  if (Key == kKdRight) FScroll = std::max(FScroll - 50, -400);
}

void TSIVO_KFDemo::LeaveClick() {
  const int32_t partner = vr_EditLight ? vr_EditLight->FPartnerId : 0;
  if (KdOwnId() != partner) Leave();
}

void TSIVO_KFDemo::Leave() {
  // The saved scene kind and the partner test are taken first, because the stage they depend on is
  // deleted further down.
  TSIVO_EditLight* stage = vr_EditLight;
  const uint8_t saved = vr_SceneCtrl ? vr_SceneCtrl->FSavedSceneKind : 0;
  const bool ownIsPartner = stage && KdOwnId() == stage->FPartnerId;
  if (vr_KFDemo == this) vr_KFDemo = nullptr;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
    SetVisible(false);
    MenuHandler->QueueFree(this);
  }
  if (vr_SceneCtrl) {
    // With the light window still there, the preview was a step of the choice, so ShowAgain brings
    // back the window and its scene; the partner goes to the saved scene instead.
    if (!ownIsPartner && vr_LightForm) {
      vr_LightForm->ShowAgain();
    } else {
      vr_SceneCtrl->FSceneKind = saved;
    }
  }
  delete stage;
  vr_EditLight = nullptr;
  QueueHudShown(true);
  // Without a window manager nothing was queued, so the bar deletes itself, and this has to be the
  // last step.
  if (!MenuHandler) delete this;
}

void TSIVO_KFDemo::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, 565, 10, true);
  const TSIVO_EditLight* stage = vr_EditLight;
  if (!stage) return;
  const int32_t own = KdOwnId();
  auto text = [&c](int32_t X, int32_t Y, const std::string& S) {
    c.DrawText(0, X, Y, 0, kKdYellow, 0, 200, 20, S, true);
  };
  // The upper name is the partner's and the lower the creator's, whoever is watching; a viewer who
  // is not the partner is shown in the creator's place.
  if (own != stage->FPartnerId) {
    text(585, 266, KdName(own));
    text(555, 146, KdName(stage->FPartnerId));
  } else {
    text(585, 146, KdName(own));
    text(585, 266, KdName(stage->FCreatorId));
  }
}

void TSIVO_KFDemo::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_Form::Paint(Manager);
}
