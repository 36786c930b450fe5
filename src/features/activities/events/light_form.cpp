/*
 * Runs the choice of four lights and one sound for a self-made art, from opening the window to the
 * message that finishes or cancels it. OpenLightChoice takes over a picture set and draws the
 * sounds on offer; the player then fills the slots in that set and picks a sound here. OkClick
 * asks for confirmation and Answer sends the result, while Preview shows it first. Answer, Cancel
 * and EndLightChoice lead to Close, which restores the scene and frees the set. The set and the
 * window find each other through vr_BuildLight and vr_LightForm.
 */
#include "features/activities/events/light_form.h"

#include <algorithm>
#include <array>

#include "app/stage_ctrl.h"
#include "data/kf_manager.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/kf_demo.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/activities/skills/main_wugon.h"
#include "features/activities/skills/wugon_pop.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

namespace light_form_detail {

constexpr uint8_t kLfLightScene = 11;
constexpr uint16_t kLfBlue = 31, kLfYellow = 0xFFE0;

void LfNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void LfSend(int32_t Sub, const std::string& Fields) {
  if (vr_MsgSender) vr_MsgSender->SendCmd150Text(Sub, Fields);
}

void LfSetSceneKind(uint8_t Kind) {
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = Kind;
}

Tvr_Button* LfButton(Tvr_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H, const char* Picture) {
  auto* b = new Tvr_Button(Parent);
  b->SetBounds(X, Y, W, H);
  b->Picture = WidgetCanvas().PictureId(Picture);
  return b;
}

// One byte per slot, in slot order. The highest effect on offer is 8 times 18 pages, 144, which
// fits the byte.
std::string LfLights() {
  std::string out;
  if (vr_BuildLight)
    for (int32_t l : vr_BuildLight->FLights) out.push_back(static_cast<char>(l & 0xFF));
  return out;
}

// True as soon as one slot is unfilled, and also without a picture set, so callers that get false
// may use vr_BuildLight.
bool LfSlotEmpty() {
  if (!vr_BuildLight) return true;
  return std::any_of(vr_BuildLight->FLights.begin(), vr_BuildLight->FLights.end(), [](int32_t l) { return l == 0; });
}

}  // namespace light_form_detail

using namespace light_form_detail;

std::string WugonSoundFile(int32_t N) {
  if (N < 1 || N > kWugonSounds) throw vd::RangeError("sound number outside 1..120");
  return CustomSoundFile(N);
}

std::string WugonSoundName(int32_t N) {
  // One four-character phrase per sound, in sound-number order.
  static const std::array<std::string, kWugonSounds> names = {
      GBK("剑气破空"), GBK("刀光霍霍"), GBK("掌风呼啸"), GBK("拳劲如雷"), GBK("枪出如龙"), GBK("鞭影翻飞"),
      GBK("雷霆万钧"), GBK("狂风骤起"), GBK("惊涛拍岸"), GBK("烈火焚天"), GBK("寒冰碎裂"), GBK("流星坠地"),
      GBK("金铁交鸣"), GBK("龙吟长空"), GBK("虎啸山林"), GBK("鹤唳云端"), GBK("凤鸣朝阳"), GBK("雷鸣电闪"),
      GBK("风卷残云"), GBK("飞沙走石"), GBK("山崩地裂"), GBK("石破天惊"), GBK("落叶纷飞"), GBK("细雨绵绵"),
      GBK("暴雨倾盆"), GBK("冰雹骤降"), GBK("雪落无声"), GBK("潮起潮落"), GBK("浪花飞溅"), GBK("泉水叮咚"),
      GBK("溪流潺潺"), GBK("瀑布轰鸣"), GBK("火星四溅"), GBK("烈焰爆裂"), GBK("炉火熊熊"), GBK("铁锤重击"),
      GBK("钟声悠扬"), GBK("鼓声震天"), GBK("号角长鸣"), GBK("琴音袅袅"), GBK("笛声清越"), GBK("箫声呜咽"),
      GBK("铃声清脆"), GBK("铜锣一响"), GBK("剑鸣出鞘"), GBK("刀锋回旋"), GBK("双刃交击"), GBK("长棍横扫"),
      GBK("飞镖破风"), GBK("暗器连发"), GBK("弓弦震响"), GBK("箭雨如蝗"), GBK("气劲爆发"), GBK("内力激荡"),
      GBK("真气回旋"), GBK("罡风护体"), GBK("金钟长鸣"), GBK("玄铁撞击"), GBK("碎石飞溅"), GBK("大地震颤"),
      GBK("冰棱迸裂"), GBK("寒风呼号"), GBK("霜花凝结"), GBK("电光火石"), GBK("雷火交加"), GBK("天雷滚滚"),
      GBK("狂沙漫天"), GBK("旋风卷地"), GBK("黑云压城"), GBK("月下清风"), GBK("夜雨敲窗"), GBK("松涛阵阵"),
      GBK("竹林沙沙"), GBK("花落有声"), GBK("蝉鸣阵阵"), GBK("蛙声一片"), GBK("马蹄声急"), GBK("战马嘶鸣"),
      GBK("群狼夜嚎"), GBK("猛虎下山"), GBK("蛟龙出海"), GBK("鹰击长空"), GBK("燕子穿林"), GBK("蜂群嗡鸣"),
      GBK("毒蛇吐信"), GBK("猿啼山谷"), GBK("鹿鸣呦呦"), GBK("振翅高飞"), GBK("水波荡漾"), GBK("涟漪轻响"),
      GBK("冰河开裂"), GBK("火山喷发"), GBK("熔岩翻滚"), GBK("烟花绽放"), GBK("爆竹齐鸣"), GBK("欢声笑语"),
      GBK("掌声雷动"), GBK("一声断喝"), GBK("长啸入云"), GBK("低吟浅唱"), GBK("心跳如鼓"), GBK("呼吸绵长"),
      GBK("脚步轻盈"), GBK("衣袂飘飘"), GBK("袖底生风"), GBK("风铃轻摇"), GBK("玉碎有声"), GBK("瓷瓶落地"),
      GBK("木鱼声声"), GBK("梵音缭绕"), GBK("晨钟暮鼓"), GBK("更鼓三响"), GBK("刀剑齐鸣"), GBK("铁索横江"),
      GBK("万箭齐发"), GBK("千军万马"), GBK("排山倒海"), GBK("翻江倒海"), GBK("惊雷乍起"), GBK("余音绕梁"),
  };
  if (N < 1 || N > kWugonSounds) throw vd::RangeError("sound number outside 1..120");
  return names[static_cast<size_t>(N - 1)];
}

// The order matters: the set must be in place before PickRandomSounds reads its sound count, and
// the window must be built before scene kind 11 is set, because its constructor keeps the current
// kind for Close to restore.
TMarn_LightForm* OpenLightChoice(TMarn_BuildLight* Set) {
  if (vr_BuildLight && vr_BuildLight != Set) delete vr_BuildLight;
  vr_BuildLight = Set;
  auto* form = new TMarn_LightForm();
  vr_LightForm = form;
  if (MenuHandler) MenuHandler->RegisterForm(form);
  form->SetVisible(true);
  form->PickRandomSounds();
  LfSetSceneKind(kLfLightScene);
  return form;
}

// Close frees the picture set along with the window; the set is deleted here just when no window
// exists.
void EndLightChoice() {
  if (vr_LightForm) {
    vr_LightForm->Close();
    return;
  }
  delete vr_BuildLight;
  vr_BuildLight = nullptr;
}

TMarn_LightForm::TMarn_LightForm() {
  SetBounds(0, 380, 800, 120);
  Visible = 0;
  FSavedSceneKind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPicture = c.PictureId("cwugon26");
  FHighlightPicture = c.PictureId("cwugon28");
  const bool simplified = IsSimplifiedChinese(false);
  OkButton = LfButton(this, 302, 66, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = LfButton(this, 450, 66, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  ListButton = LfButton(this, 332, 18, 17, 20, "ivt005");
  ListButton->OnClick = [this] { PopSounds(); };
  PlayButton = LfButton(this, 435, 16, 90, 25, simplified ? "cwugon18" : "cwugon17");
  PlayButton->OnClick = [this] { PlaySound(); };
  PreviewButton = LfButton(this, 575, 16, 90, 25, simplified ? "cwugon14" : "cwugon13");
  PreviewButton->OnClick = [this] { Preview(); };
  // The page buttons lie above the strip, beside the icon sheet: -147 from the window's top at 380
  // is screen y 233.
  PageUpButton = LfButton(this, 744, -147, 21, 31, "cwugon8");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = LfButton(this, 744, -72, 21, 31, "cwugon9");
  PageDownButton->OnClick = [this] { PageDown(); };
  // The sound list is a separate window owned by this one: the destructor deletes it, and Close
  // must first take it off the manager.
  Pop = new TMarn_WugonPop(2);
  Pop->OnChoose = [this](int32_t Index) { ChooseSound(Index); };
  if (MenuHandler) MenuHandler->RegisterForm(Pop);
}

TMarn_LightForm::~TMarn_LightForm() {
  delete Pop;
  if (vr_LightForm == this) vr_LightForm = nullptr;
}

// Numbers are drawn until enough different ones are found. The clamp to 120 is what lets the loop
// end, as no more distinct numbers exist. FOffered is in text order, so "10" stands before "2",
// and lower_bound finds both a duplicate and the place to insert.
void TMarn_LightForm::PickRandomSounds() {
  const int32_t count = std::clamp(vr_BuildLight ? vr_BuildLight->FSoundCount : 0, 0, kWugonSounds);
  FOffered.clear();
  while (static_cast<int32_t>(FOffered.size()) < count) {
    const std::string n = std::to_string(vd::Rng().Next(kWugonSounds) + 1);
    const auto at = std::lower_bound(FOffered.begin(), FOffered.end(), n);
    if (at == FOffered.end() || *at != n) FOffered.insert(at, n);
  }
  std::vector<std::string> items;
  // The number shown is the place in the list, not the sound number: with "10" and "2" on offer,
  // sound 10 is shown as item 1 and sound 2 as item 2.
  for (size_t k = 0; k < FOffered.size(); ++k)
    items.push_back(std::to_string(k + 1) + "." + WugonSoundName(std::stoi(FOffered[k])));
  Pop->SetItems(std::move(items));
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// Index is the zero-based row of the list. The list items and FOffered run in parallel, so the
// same row gives the shown text and the real sound number.
void TMarn_LightForm::ChooseSound(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(FOffered.size())) return;
  FSoundText = Pop->FItems[static_cast<size_t>(Index)];
  FSound = std::stoi(FOffered[static_cast<size_t>(Index)]);
  FSoundFile = WugonSoundFile(FSound);
}

// Mirror of PageDown: going from page 3 to 2 moves the sheet back by eight icons, while going from
// 2 to 1 leaves it as it is, so FFirstIcon never drops below 1.
void TMarn_LightForm::PageUp() {
  TMarn_BuildLight* set = vr_BuildLight;
  if (!set || set->FPage <= 1) return;
  --set->FPage;
  if (set->FPage < 2) return;
  set->FFirstIcon -= 8;
  set->LoadIcons();
}

// A page stands for one row of eight, but the sheet shows two rows, so pages 1 and 2 show the same
// effects 1 to 16. Page 3 starts at effect 9, and page 18 at 129, ending with 144.
void TMarn_LightForm::PageDown() {
  TMarn_BuildLight* set = vr_BuildLight;
  if (!set || set->FPage >= set->FPages) return;
  ++set->FPage;
  if (set->FPage < 3) return;
  set->FFirstIcon += 8;
  set->LoadIcons();
}

void TMarn_LightForm::PopSounds() {
  Pop->PopupAt(Left + 164, Top + 37);
}

void TMarn_LightForm::OkClick() {
  if (LfSlotEmpty()) return LfNotice(GBK("请挑选武功光影"));
  if (FSound == 0 || !vr_OKCancelForm) return;
  const std::string name = vr_BuildLight ? vr_BuildLight->FArtName : std::string();
  // The answer comes later, when this window may already be closed, so the callback looks up
  // vr_LightForm again and does not hold on to this window.
  vr_OKCancelForm->Confirm(0, GBK("确定要完成此自创「") + name + GBK("」武功？"), [](bool OK, int32_t) {
    if (vr_LightForm) vr_LightForm->Answer(OK);
  });
}

// Needs a picture set; Answer checks for one. Modes 1 and 2 send the skill numbers, the weapon
// kind, four light bytes, the sound byte and last the name, whose length varies. Mode 3 edits an
// existing art and sends neither weapon kind nor name.
void TMarn_LightForm::SendFinish() {
  const TMarn_BuildLight& set = *vr_BuildLight;
  const std::string sound(1, static_cast<char>(FSound));
  switch (set.FBuildMode) {
    case 1:
      LfSend(4, WugonWordToStr(set.FRefSkill) + static_cast<char>(set.FWeaponKind) + LfLights() + sound + set.FArtName);
      break;
    case 2:
      LfSend(9, WugonWordToStr(set.FRefSkill) + WugonWordToStr(set.FPartnerSkill) + static_cast<char>(set.FWeaponKind) +
                    LfLights() + sound + set.FArtName);
      break;
    case 3:
      LfSend(12, WugonWordToStr(set.FRefSkill) + LfLights() + sound);
      break;
    default:
      break;
  }
}

// A refusal does not lead back to the choice: it sends the cancelling message 10 and closes the
// window too.
void TMarn_LightForm::Answer(bool OK) {
  if (OK && vr_BuildLight)
    SendFinish();
  else
    LfSend(10, std::string());
  Close();
}

void TMarn_LightForm::Cancel() {
  const uint8_t mode = vr_BuildLight ? vr_BuildLight->FBuildMode : 0;
  // Only building an art, alone or combined, is called off with a message; leaving light editing
  // sends nothing.
  if (mode == 1 || mode == 2) LfSend(10, std::string());
  Close();
}

void TMarn_LightForm::PlaySound() {
  if (FSound != 0) PlaySoundEffect(FSoundFile, true);
}

void TMarn_LightForm::Preview() {
  if (LfSlotEmpty()) return;
  if (FSound == 0) return LfNotice(GBK("请选择音效"));
  const uint8_t mode = vr_BuildLight->FBuildMode;
  // A combined art is not previewed from here: the request goes out with the partner's number, and
  // this window stays open.
  if (mode == 2) {
    const int32_t partner = vr_CommandForm ? vr_CommandForm->FWugonPartner : 0;
    LfSend(8, WugonIntToStr(partner) + LfLights() + static_cast<char>(FSound));
    return;
  }
  // The window is only hidden and vr_LightForm stays set, which is how the end of the preview
  // finds it and calls ShowAgain. Partner 0 marks a preview without a partner.
  SetVisible(false);
  std::array<uint8_t, 4> lights{};
  for (size_t i = 0; i < 4; ++i) lights[i] = static_cast<uint8_t>(vr_BuildLight->FLights[i]);
  OpenLightPreview(vr_StageCtrl ? vr_StageCtrl->OwnManId() : 0, 0, FSoundFile, lights, 0);
}

void TMarn_LightForm::ShowAgain() {
  SetVisible(true);
  LfSetSceneKind(kLfLightScene);
}

// Freeing is delayed until the manager gets to it, so FClosed turns a second call into nothing.
// Clearing vr_LightForm at once also makes a late confirmation answer find no window.
void TMarn_LightForm::Close() {
  if (FClosed) return;
  FClosed = true;
  LfSetSceneKind(FSavedSceneKind);
  FOffered.clear();
  delete vr_BuildLight;
  vr_BuildLight = nullptr;
  if (vr_LightForm == this) vr_LightForm = nullptr;
  if (!MenuHandler) {
    delete this;
    return;
  }
  MenuHandler->UnregisterForm(Pop);
  Pop->SetVisible(false);
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
  MenuHandler->QueueFree(this);
}

void TMarn_LightForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, Left + 157, Top + 12, true);
  c.DrawText(0, Left + 85, Top + 20, 0, kLfBlue, 0, 200, 20, GBK("音效挑选"), true);
  c.DrawText(0, Left + 170, Top + 21, 0, kLfYellow, 0, 200, 20, FSoundText, true);
}

void TMarn_LightForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The frame starts one pixel left of and above the icon: icon 1 at (66, 204) gets it at (65,
  // 203). During a drag it stays on the icon picked up; otherwise it follows the mouse.
  auto highlight = [this](int32_t i) {
    const int32_t x = i <= 8 ? 84 * i - 19 : 84 * i - 691;
    WidgetCanvas().DrawPicture(FHighlightPicture, x, i <= 8 ? 203 : 287, true);
  };
  if (FDragSlot != 0) {
    highlight(FDragSlot);
  } else {
    for (int32_t i = 1; i <= 16; ++i)
      if (TMarn_BuildLight::IconRect(i).Contains(Manager.FMouseX, Manager.FMouseY)) highlight(i);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
