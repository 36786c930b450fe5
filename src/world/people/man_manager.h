#pragma once
// The man table: every man on the current map (other players, figures the
// server places as men, and the own man) in 2800 fixed slots, with the change
// of map, the per-frame pass over all men, the queries over them and the
// small name services the men and the known players share.
//
// Scans cover slots 0 .. Top - 1 and give the first match; an addition fills
// the first hole, else the slot at Top. Lookups and the per-frame pass
// allocate nothing. One table exists while the world does (vr_Mans); main
// thread only.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/fault_log.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "world/people/man.h"

class Tvr_ManManager {
 public:
  static constexpr int32_t kCapacity = 2800;
  // Ids the game masters' own figures walk fast with while the game-master
  // flag is on.
  static constexpr std::array<int32_t, 9> kFastGameMasterIds = {341, 342, 345, 347, 1020, 1050, 1051, 1066, 1069};

  Tvr_ManManager();
  ~Tvr_ManManager();
  Tvr_ManManager(const Tvr_ManManager&) = delete;
  Tvr_ManManager& operator=(const Tvr_ManManager&) = delete;

  // -- Slots -------------------------------------------------------------------
  // First slot below Top whose man has the id; -1 when none.
  int32_t IndexOfId(int32_t Id) const;
  // Null for Slot < 0 or Slot >= Top.
  Tvr_Man* ManAt(int32_t Slot) const;
  // The pet of a man of the table that Obj points at; nullptr for anything else.
  Tqe_Pet* AsPet(const void* Obj) const;
  // What the window manager's hover points at, among the men of the table
  // (slots 0 .. Top - 1, holes left by men who went skipped): the man
  // himself, his cart or mercenary, his horse; nullptr for anything else.
  Tvr_Man* AsMan(const void* Obj) const;
  Tvr_Car* AsFollower(const void* Obj) const;
  Tvr_Horse* AsHorse(const void* Obj) const;
  // False with the slot of the man that has the id; true with the first
  // free slot below Top, else slot Top. A range error when the id is not in
  // the table and all 2800 slots are taken.
  bool FindSlot(int32_t Id, int32_t& Slot) const;
  // The slot of the man with this id, or a new man in a free slot (linked to
  // his player record). A full table is a range error before anything changes.
  int32_t AddMan(int32_t Id);
  // Frees the man with this id; nothing when the id is not in the table. The
  // own man is never removed here (only a change of map frees him), so MyRole
  // never points at a freed man.
  void RemoveMan(int32_t Id);
  int32_t ManCount() const { return FCount; }
  int32_t Top() const { return FTop; }

  // -- Change of map -------------------------------------------------------------
  // Remembers part of the own man's state, then empties the table.
  void ClearForMapChange();
  // Re-creates the own man at (X, Y) from the own character and the state
  // ClearForMapChange kept.
  void RestoreMyRole(uint16_t X, uint16_t Y);

  // -- The frame -----------------------------------------------------------------
  // The own man's facing while he walks, -1 otherwise (or without him): the
  // camera leads the view with it.
  int32_t MyRoleWalkDir() const { return MyRole && MyRole->FAction == 1 ? MyRole->FDir : -1; }
  // Advances the shared frame counters, steps every man (a man whose step
  // fails is skipped for this frame) and goes on with the own man's route.
  void Update();
  // Ids of other men near the own man: in scene kinds 2, 3 and 5 the men of
  // his map in the 800 x 600 box around him (at most 250); elsewhere the men
  // of the map view's draw list (at most 251). None rides a public vehicle.
  void CollectNearbyIds(std::array<int32_t, 256>& Ids, uint8_t& Count) const;

  // -- Names (man_manager_names.cpp) ----------------------------------------------
  // The text with every character that may not be shown replaced by two
  // visible stand-ins; empty when the text ends inside a double-byte pair.
  static std::string CleanShownName(const std::string& Text);
  // The name of the school (organisation) with that id; empty when unknown.
  static std::string SchoolName(int32_t Id);
  static std::string OrgName(int32_t Id);
  // After the school (organisation) list changed: the names in the player
  // records of the men, then of every known player.
  void RefreshSchoolNames();
  void RefreshOrgNames();

  // -- Marks on men (man_manager_marks.cpp) ------------------------------------------
  // The timed marks: year and fist mark on the man in Slot, the expecting
  // mark on the man with Id (nothing when he is not in the table). Their
  // pictures are loaded on first use; the drawing ends the year and fist
  // marks. ClearExpectingMark clears that bit on the man in Slot.
  void SetYearMark(int32_t Slot);
  void SetFistMark(int32_t Slot);
  void SetExpectingMark(int32_t Id);
  void ClearExpectingMark(int32_t Slot);
  // The man in Slot starts the heart ride around a ring of eight points.
  void SetHeartMark(int32_t Slot);
  // Two men ride the heart together: the one who rides already leads, the
  // other joins on ring points 2 and 3; both ride the shorter of the two
  // lengths. EndHeartPair brings both rides to their end.
  void StartHeartPair(int32_t IdA, int32_t IdB);
  void EndHeartPair(int32_t IdA, int32_t IdB);
  // The effect kind of the projectile bursts, taken by the next timed mark.
  int32_t FEffectKind = 0;

  // -- Men in view (man_manager_view.cpp) ----------------------------------------------
  // The draw-list passes of the map view, (ViewX, ViewY) being the view's
  // top-left map point: the men of the own map in the view box with their
  // followers and animals; the passengers of the own public vehicle; the
  // crew of the own ship. Nothing is allocated.
  void QueueVisibleMen(int32_t ViewX, int32_t ViewY);
  void QueueVehiclePassengers(int32_t ViewX, int32_t ViewY);
  void QueueShipCrew(int32_t ViewX, int32_t ViewY);
  // The depth point of a man at (X, Y): the heart ride lifts it.
  static void DepthPoint(const Tvr_Man& Man, int32_t X, int32_t Y, int32_t& KeyX, int32_t& KeyY);

  // -- Shared pictures (man_manager_pictures.cpp) -----------------------------------------
  // Loaded when the table is made, from the data root; a missing archive or
  // entry leaves its sprite empty without a message. The mark sprites load
  // on first use. Freed with the table.
  void LoadSharedPictures();
  void FreeSharedPictures();
  void LoadYearMarkPictures();
  void LoadFistMarkPictures();
  void LoadSchoolMarkPicture();
  void LoadHeartPictures();
  struct TFlashRecord {
    std::unique_ptr<Tvr_Mem8bit> Sprite;
    uint8_t FrameCount = 0;
    uint8_t Mode = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Value = 0;
  };
  // Picture-cache numbers: the activity pictures of modes 2, 3, 4, 5, 6, 11,
  // 13 and 15 ("fgt001" ... "anm022") and "org1st"; -1 when no archive
  // holds the name.
  std::array<int32_t, 8> FActivityPics{};
  int32_t FOrg1stPic = -1;
  // "king" (land) and "kings" (scenes): the crowns.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 2> FCrownPics;
  // The title badges: land first, second, third honour, then scenes.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FTitlePics;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 6> FGodPics;
  // Flash sprites 1..14 (index 0 is sprite 1).
  std::array<std::unique_ptr<Tvr_Mem8bit>, 14> FFlashPics;
  std::unique_ptr<Tvr_Mem8bit> FFistEffectPic;  // "076": the union leader's glow
  // Effect sprites 1..10 (index 0 is sprite 1); 1..3 stay empty; sprite R
  // is the rank glow of rank R.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 10> FRankGlowPics;
  // "217", "238", "217", "218": the equipment glows A and B first.
  std::array<std::unique_ptr<Tvr_Mem8bit>, 4> FGlowPics;
  std::unique_ptr<Tvr_Mem8bit> FEffectPic184;
  std::array<TFlashRecord, 7> FFlashRecords;
  // The icons drawn above men, by icon kind: 16-bit strips of 32 x 32 frames
  // side by side, the frame chosen by counter F. An empty kind draws nothing.
  std::array<std::unique_ptr<Tvr_PlainPic>, 256> FIconPics;
  // The 16 x 16 tint of the light-skill jump range, every pixel 0x0208.
  std::unique_ptr<Tvr_PlainPic> FJumpTint;

  // -- Light-skill jump (man_manager_jump.cpp) ----------------------------------
  // Armed by the window manager, cleared by the click or a range of 0.
  uint8_t FJumpMode = 0;
  // In 16-pixel cells; 0 until computed (or no range).
  uint8_t FJumpRange = 0;
  // The range value 0..20 of the own equipped lightness skill's class and
  // level; 0 also tells the player his skill is too low.
  int32_t JumpRangeLevel();
  // Tints the free cells the own man can leap to (ViewX, ViewY: the view's
  // top-left map point).
  void DrawJumpRange(int32_t ViewX, int32_t ViewY);
  // The map point clicked while armed: the leap request when it is in range.
  void ClickJump(int32_t X, int32_t Y);
  static int32_t CellDistance(int32_t I, int32_t J, int32_t R) { return std::abs(I - R) + std::abs(J - R); }
  // Puts the jump-range drawing, the armed query and the schools' rank
  // titles into the men's drawing hooks.
  void InstallDrawHooks();
  // Mark sprites: year kinds 1, 2; fist kinds 1..4; the school mark; the
  // hearts "mLheart2" and "mLheart1".
  std::array<std::unique_ptr<Tvr_Mem8bit>, 2> FYearPics;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 4> FFistPics;
  // The school mark ("199") is the expecting mark's picture: 150 x 150
  // frames side by side.
  std::unique_ptr<Tvr_Mem8bit> FSchoolMarkPic;
  std::array<std::unique_ptr<Tvr_Mem8bit>, 2> FHeartPics;

  // -- The own man's routes (man_manager_routes.cpp, man_manager_indoor_routes.cpp) --
  // A map click, or the server's order (code 28), to walk to map pixel
  // (X, Y). The own man walks the first leg of a route planned on the walk
  // grid of the scene kind (tile map 0, scene 1, interiors 6 and 8) and the
  // server learns each leg; the frame pass walks the next legs. A click moves
  // the own man's group with him when he leads one; an order never does.
  // X and Y must lie in 0..65535 (range error before anything moves).
  void ClickWalkScene(int32_t X, int32_t Y);
  void ClickWalkTiles(int32_t X, int32_t Y);
  void ClickWalkIndoors(int32_t X, int32_t Y);
  void OrderWalkScene(int32_t X, int32_t Y);
  void OrderWalkTiles(int32_t X, int32_t Y);
  void OrderWalkIndoors(int32_t X, int32_t Y);
  // The click on a tile map while the own ship sails: the route is planned
  // on the scene's 20-pixel walk grid from the own man's sea position and
  // every leg is sailed.
  void ClickSail(int32_t X, int32_t Y);
  // The next leg of the pending route; the frame pass calls it while the own
  // man stands.
  void ContinueRoute();
  // True when the 6-pixel steps from (X0, Y0) towards (X1, Y1) meet no
  // blocked interior cell (house grid in scene kind 8, else headquarters).
  bool IsLineFree(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const;
  // The interior waypoints of the found cell path from the own man at
  // (OwnX, OwnY) to (X, Y), by line of sight; the fallback without a path:
  // the farthest free 6-pixel step towards (X, Y). Both write the interior
  // finder's point list.
  void SmoothIndoorPath(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y);
  void StraightIndoorStep(int32_t OwnX, int32_t OwnY, int32_t X, int32_t Y);
  // True when a blocking box of a placed object covers the 16-pixel cell
  // while the objects' work areas are shown.
  bool IsObjectCell(int32_t CX, int32_t CY) const;

  // -- Reach between men (man_manager_reach.cpp) ------------------------------------
  // Whether the own man can walk to the man with that id (or to Man) on the
  // walk grid: a two-sided wave on 45 x 34 cells laid over both men; in
  // interiors the camera's interior test. False on another map, in battle
  // scenes and in scene kinds without a walk grid.
  bool CanWalkToMan(int32_t Id);
  bool CanReachMan(const Tvr_Man& Man);
  // The man in Slot stands idle again (action state 0); nothing for an empty slot.
  void ClearActionState(int32_t Slot) {
    if (Tvr_Man* man = ManAt(Slot)) man->FAction = 0;
  }
  // Frontier growths of the last wave (diagnostics).
  int32_t FReachGrowSteps = 0;

  // -- Heart ride ------------------------------------------------------------------
  // Ends the heart of the man in Slot (0..2799): the heart bit and every value
  // of the ride cleared. An empty slot changes nothing.
  void ClearHeartMark(int32_t Slot);

  // -- Fields ----------------------------------------------------------------------
  std::array<std::unique_ptr<Tvr_Man>, kCapacity> FSlots;
  int32_t FCount = 0;
  int32_t FTop = 0;
  // The own man; he also sits in a slot and goes with it (not owned here).
  Tvr_Man* MyRole = nullptr;

  // The pending route of the own man: the leg walked (-1 none, 1 or more a
  // leg), the final goal and the origin of the grid window it was planned in.
  int32_t FLegIndex = -1;
  int32_t FRouteGoalX = 0, FRouteGoalY = 0;
  int32_t FRouteGridCol = 0, FRouteGridRow = 0;
  // The finder whose turns the legs follow: 0 the 16-pixel tile finder,
  // 1 the 20-pixel scene finder, 2 the 20-pixel finder of a sailing route.
  uint8_t FRouteFinder = 0;

  // The own man's state kept across a change of map.
  struct TSavedOwnMan {
    int32_t Id = 0;
    int32_t Speed = 0;
    int32_t Aura = 0;
    uint32_t AuraTime = 0;
    uint32_t AuraLength = 0;
    uint8_t SkillFx = 0;
    int32_t SkillFxX = 0, SkillFxY = 0;
    uint8_t SkillFxAlt = 0;
    int32_t SkillFxId = 0;
    uint32_t SkillFxStart = 0;
    uint32_t SkillFxLength = 0;
    int32_t CartKind = 0;       // 0 none
    int32_t MercenaryKind = 0;  // 0 none
    int32_t PetKind = 0;        // 0 none
  };
  TSavedOwnMan FSaved;
  // The own horse kept across a change to or from map 8119 (written by the
  // map-change handler).
  struct TSavedHorse {
    uint8_t Flag = 0;
    uint8_t Kind = 0;
    std::string Name;  // GBK, at most 10 bytes
    uint16_t Food = 0;
    uint32_t Experience = 0;
    uint8_t Attack = 0;  // the own horse's attack value (the byte after its mount values)
    uint8_t Riding = 0;
  };
  TSavedHorse FSavedHorse;
  // Remembers the own man's horse (kind, name cut to 10 bytes, food,
  // experience, the own character's byte after its mount values and the
  // riding flag) for the next scene; nothing without a horse.
  void KeepOwnHorse();

  // Frame counters shared by the drawing of all men, with the tick of their
  // last advance: A 0..5, B, C and D 5..12, E 1..16, F 0..3.
  uint8_t FCounterA = 0;
  uint8_t FCounterB = 5, FCounterC = 5, FCounterD = 5;
  uint8_t FCounterE = 1;
  uint8_t FCounterF = 0;
  uint32_t FCounterATime = 0, FCounterBTime = 0, FCounterCTime = 0, FCounterDTime = 0;
  uint32_t FCounterETime = 0, FCounterFTime = 0;

  // The steps of men that failed (logged, bounded).
  TFaultLog FFaults;

 private:
  void AdvanceFrameCounters();
  // Frees the man in Slot (his child leaves the child table first).
  void FreeSlot(int32_t Slot);
  // One leg of the own route: the own man (or his group, when Group and he
  // leads one) walks to (X, Y) and the server is told; Sail sails it instead.
  void WalkOwnLeg(int32_t X, int32_t Y, bool Group, bool Sail, bool Indoors);
  // The square-grid planning of the click and order walks.
  struct TSquareRoute;
  void PlanSquareRoute(const TSquareRoute& Route, int32_t X, int32_t Y);
  void PlanIndoorRoute(int32_t X, int32_t Y, bool Group);
};

// The man table; none outside the game stage.
extern Tvr_ManManager* vr_Mans;
