/*
 * Runs the picture side of choosing lights for a martial art: sixteen animated icons, four slots
 * to drag them into, and the page number. Setup or SetSkill stores the art and calls CalcOffer,
 * whose page and sound counts limit what the light window offers. The window turns pages by
 * changing FFirstIcon and calling LoadIcons. A drag goes through ClickLightIcon, TrackDrag and
 * DropLightIcon; its marker is FDragSlot in the window, so nothing can be dragged without one. The
 * result is FLights, which the window reads when it sends or previews the choice.
 */
#include "features/activities/events/build_light.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/file_log.h"
#include "data/kf_manager.h"
#include "features/activities/events/light_form.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "world/own/role.h"

TMarn_BuildLight* vr_BuildLight = nullptr;

namespace build_light_detail {

constexpr int32_t kBlIconSide = 80;
constexpr int32_t kBlFrames = 6;
constexpr uint32_t kBlFrameMs = 200;
constexpr int32_t kBlTitleWidth = 294, kBlTitleHeight = 60;
constexpr uint16_t kBlPageColour = 0x0841;
constexpr size_t kBlInnerPower = 5;
// The offer by power level: the last power of each row, its pages and sounds.
constexpr int32_t kBlBounds[] = {34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84};

// The frames of an icon picture stand one below the other, 80 pixels each: frame 3 is the strip
// from y 160 to 240. Frame 0, the state before the first Animate, counts as frame 1.
TRect BlFrameRect(uint8_t Frame) {
  const int32_t f = Frame < 1 ? 1 : Frame;
  return TRect{0, kBlIconSide * (f - 1), kBlIconSide, kBlIconSide * f};
}

int32_t BlDragSlot() {
  return vr_LightForm ? vr_LightForm->FDragSlot : 0;
}

}  // namespace build_light_detail

using namespace build_light_detail;

TMarn_BuildLight::TMarn_BuildLight() {
  FArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  LoadSprite("cwugon", FBack, false);
  LoadSprite("cwtitle", FTitle, false);
  LoadIcons();
}

TMarn_BuildLight::~TMarn_BuildLight() {
  if (vr_BuildLight == this) vr_BuildLight = nullptr;
}

// An absent entry leaves Pic untouched. Keying makes colour 0 transparent, which the dragged and
// dropped pictures use and the icon sheet does not.
bool TMarn_BuildLight::LoadSprite(const std::string& Name, Tvr_Mem8bit& Pic, bool Keyed) {
  const int32_t index = FArchive ? FArchive->IndexOf(Name) : -1;
  if (index < 0) {
    if (WarningLog) WarningLog->WriteLine("light choice: no picture " + Name + " in pic\\MarnGame4.mrg", true);
    return false;
  }
  try {
    FArchive->Seek(index, 0);
    Pic.LoadFromMrg(*FArchive, index);
  } catch (const vd::RangeError& e) {
    if (WarningLog) WarningLog->WriteLine("light choice: picture " + Name + " unreadable: " + e.what(), true);
    return false;
  }
  Pic.SetKeyEnabled(Keyed ? 1 : 0);
  Pic.SetKeyColor(0);
  return true;
}

std::string TMarn_BuildLight::IconName(int32_t Effect) {
  char text[16];
  std::snprintf(text, sizeof text, "L%.2d", Effect);
  return text;
}

void TMarn_BuildLight::LoadIcons() {
  for (int32_t i = 0; i < 16; ++i) LoadSprite(IconName(FFirstIcon + i), FIcons[static_cast<size_t>(i)], false);
}

void TMarn_BuildLight::Setup(uint16_t RefSkill, uint16_t RefLevel, uint16_t BaseLevel, const std::string& ArtName,
                             uint8_t WeaponKind, uint8_t BuildMode, uint16_t PartnerSkill) {
  FRefSkill = RefSkill;
  FRefLevel = RefLevel;
  FBaseLevel = BaseLevel;
  FArtName = ArtName;
  FWeaponKind = WeaponKind;
  FBuildMode = BuildMode;
  FPartnerSkill = PartnerSkill;
  CalcOffer();
}

// Mode 3 must be set before CalcOffer, because in that mode the power is the role's own level in
// this skill and not the weighted sum of PowerLevel.
void TMarn_BuildLight::SetSkill(int32_t SkillId) {
  FRefSkill = static_cast<uint16_t>(SkillId);
  FArtName = vr_KFManager ? vr_KFManager->GetSkillName(SkillId) : std::string();
  FBuildMode = 3;
  CalcOffer();
}

int32_t TMarn_BuildLight::PowerLevel() const {
  // For example, base level 100, inner level 60 and reference level 80 give 2.5 + 1.5 + 36 = 40.
  const int32_t inner = vr_Role1 ? vr_Role1->FBasicSkills[kBlInnerPower].Level : 0;
  return static_cast<int32_t>(std::nearbyint(0.025 * FBaseLevel + 0.025 * inner + 0.45 * FRefLevel));
}

void TMarn_BuildLight::CalcOffer() {
  const int32_t power = FBuildMode == 3 ? (vr_Role1 ? vr_Role1->SkillLevel(FRefSkill) : 0) : PowerLevel();
  FPowerLevel = static_cast<uint16_t>(power);
  // The row is the number of bounds below the power. Power 34 gives row 0 with 8 pages and 30
  // sounds; power 62 passes six bounds and gives 14 pages and 90 sounds. Above 84 the count would
  // be 11, so it is held at 10: 18 pages, with the sounds capped at 120.
  int32_t row = 0;
  while (row < static_cast<int32_t>(std::size(kBlBounds)) && kBlBounds[row] < power) ++row;
  if (row > 10) row = 10;
  FPages = 8 + row;
  FSoundCount = std::min(30 + 10 * row, 120);
}

// Two rows of eight, 84 pixels apart: icon 1 starts at (66, 204), icon 8 at (654, 204), and icon 9
// is back at x 66 in the lower row.
TRect TMarn_BuildLight::IconRect(int32_t i) {
  const int32_t x = i <= 8 ? 84 * i - 18 : 84 * i - 690;
  const int32_t y = i <= 8 ? 204 : 288;
  return TRect{x, y, x + kBlIconSide, y + kBlIconSide};
}

TRect TMarn_BuildLight::SlotRect(int32_t s) {
  return TRect{160 * s - 40, 98, 160 * s + 40, 178};
}

void TMarn_BuildLight::Draw() {
  if (!BackBuffer.Pixels) return;
  if (FBack.Pixels) BackBuffer.DrawPic(0, 0, FBack, 0);
  if (vr_Chinese) {
    const std::string texts[3] = {std::to_string(FPage), "/", std::to_string(FPages)};
    for (int32_t i = 0; i < 3; ++i)
      vr_Chinese->DrawTextOnPic16(750, 263 + 15 * i, 0, kBlPageColour, 0, 200, 16, texts[i], BackBuffer, true);
  }
  if (FTitle.Pixels) {
    // The title picture holds two versions, one above the other; the simplified one is the lower
    // half.
    const int32_t top = IsSimplifiedChinese(false) ? kBlTitleHeight : 0;
    BackBuffer.DrawPicRect(255, 27, FTitle, TRect{0, top, kBlTitleWidth, top + kBlTitleHeight}, 0);
  }
  const TRect frame = BlFrameRect(FFrame);
  for (int32_t s = 1; s <= 4; ++s) {
    const Tvr_Mem8bit& pic = FSlots[static_cast<size_t>(s - 1)];
    if (FLights[static_cast<size_t>(s - 1)] == 0 || !pic.Pixels) continue;
    const TRect r = SlotRect(s);
    BackBuffer.DrawPicRect(r.Left, r.Top, pic, frame, 0);
  }
  for (int32_t i = 1; i <= 16; ++i) {
    const Tvr_Mem8bit& pic = FIcons[static_cast<size_t>(i - 1)];
    if (!pic.Pixels) continue;
    const TRect r = IconRect(i);
    BackBuffer.DrawPicRect(r.Left, r.Top, pic, frame, 0);
  }
  // The position stays (0, 0) until TrackDrag has run, so a click without movement shows no
  // floating icon. The offset of 40 centres the icon on the pointer.
  if (BlDragSlot() != 0 && (FDragX != 0 || FDragY != 0) && FDrag.Pixels)
    BackBuffer.DrawPicRectAdd(FDragX - 40, FDragY - 40, FDrag, frame, 1);
}

void TMarn_BuildLight::Animate() {
  if (vr_NowTime - FFrameTime <= kBlFrameMs) return;
  FFrame = static_cast<uint8_t>(FFrame >= kBlFrames ? 1 : FFrame + 1);
  FFrameTime = vr_NowTime;
}

void TMarn_BuildLight::ClickLightIcon(int32_t X, int32_t Y) {
  if (!vr_LightForm) return;
  for (int32_t i = 1; i <= 16; ++i) {
    if (!IconRect(i).Contains(X, Y)) continue;
    LoadSprite(IconName(FFirstIcon + i - 1), FDrag, true);
    vr_LightForm->FDragSlot = i;
    return;
  }
}

void TMarn_BuildLight::TrackDrag(int32_t X, int32_t Y) {
  if (BlDragSlot() == 0) return;
  FDragX = X;
  FDragY = Y;
}

void TMarn_BuildLight::DropLightIcon(int32_t X, int32_t Y) {
  const int32_t dragged = BlDragSlot();
  if (dragged == 0) return;
  for (int32_t s = 1; s <= 4; ++s) {
    if (!SlotRect(s).Contains(X, Y)) continue;
    // The icon's place on the sheet becomes an effect number: with FFirstIcon 9, icon 3 is effect
    // 11. Dropping outside the slots changes no light and just ends the drag.
    const int32_t effect = dragged + FFirstIcon - 1;
    LoadSprite(IconName(effect), FSlots[static_cast<size_t>(s - 1)], true);
    FLights[static_cast<size_t>(s - 1)] = effect;
    break;
  }
  vr_LightForm->FDragSlot = 0;
  FDragX = 0;
  FDragY = 0;
}
