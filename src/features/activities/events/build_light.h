#pragma once
// The light choice's picture set (scene kind 11): the page of sixteen light
// effect icons, the four slots they are dragged into, the page number and
// the title, drawn instead of the world. It is created and freed with the
// light window (light_form.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "resources/mem8bit.h"

class Tvr_MrgFile;

class TMarn_BuildLight {
 public:
  // Opens "pic\MarnGame4.mrg" and loads the background, the title and the
  // icons of effects 1..16. A missing picture is logged and left empty.
  TMarn_BuildLight();
  ~TMarn_BuildLight();
  TMarn_BuildLight(const TMarn_BuildLight&) = delete;
  TMarn_BuildLight& operator=(const TMarn_BuildLight&) = delete;

  // The art being built: its reference, levels, name, weapon kind and mode
  // (1 ordinary, 2 combined with the partner's art, 3 light editing).
  void Setup(uint16_t RefSkill, uint16_t RefLevel, uint16_t BaseLevel, const std::string& ArtName, uint8_t WeaponKind,
             uint8_t BuildMode, uint16_t PartnerSkill);
  // Light editing of the self-made art held by the command panel.
  void SetSkill(int32_t SkillId);
  // 0.025 base level + 0.025 inner-power level + 0.45 reference level, to
  // the nearest integer (halves to even).
  int32_t PowerLevel() const;
  // FPowerLevel, FPages and FSoundCount.
  void CalcOffer();
  // The sixteen icons from effect FFirstIcon on.
  void LoadIcons();

  // Scene kind 11 hooks, screen positions.
  void Draw();
  void Animate();
  void ClickLightIcon(int32_t X, int32_t Y);
  void TrackDrag(int32_t X, int32_t Y);
  void DropLightIcon(int32_t X, int32_t Y);

  // Icon i (1..16) and slot s (1..4) on screen.
  static TRect IconRect(int32_t i);
  static TRect SlotRect(int32_t s);
  // "L" + the effect number with at least two digits.
  static std::string IconName(int32_t Effect);

  std::array<int32_t, 4> FLights{};
  uint16_t FRefSkill = 0, FRefLevel = 0, FBaseLevel = 0;
  std::string FArtName;
  uint16_t FPowerLevel = 0;
  int32_t FPage = 1, FPages = 0;
  int32_t FSoundCount = 0;
  uint8_t FWeaponKind = 0;
  uint8_t FBuildMode = 0;
  uint16_t FPartnerSkill = 0;
  int32_t FFirstIcon = 1;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;
  int32_t FDragX = 0, FDragY = 0;

  std::unique_ptr<Tvr_MrgFile> FArchive;
  Tvr_Mem8bit FBack, FTitle, FDrag;
  std::array<Tvr_Mem8bit, 4> FSlots;
  std::array<Tvr_Mem8bit, 16> FIcons;

 private:
  // Loads the entry Name into Pic (keyed with 0 when Keyed); false when absent or bad.
  bool LoadSprite(const std::string& Name, Tvr_Mem8bit& Pic, bool Keyed);
};

// The light choice's picture set; none while no light is being chosen.
extern TMarn_BuildLight* vr_BuildLight;
