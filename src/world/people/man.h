#pragma once
// One person on the current map: another player, the own character's man or a
// figure the server places like a player. The man table creates, finds and
// frees men; the server's messages fill them; the map view draws them.
//
// A man keeps no name of his own: names, school, organisation, portrait and
// figure code live in the known player's record (FPlayer), which the man
// table links when it gives the man his id, so it is never null for a man in
// the table. Men made outside the table (fixtures) may have none: the getters
// then answer 0 or an empty text and the record setters do nothing.
//
// Positions are pixels of the current map; ticks are vr_NowTime milliseconds,
// compared through unsigned differences. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "world/people/leap_arc.h"

class Tvr_Car;
class Tvr_Group;
class Tvr_Horse;
class Tvr_Mem8bit;
class Tvr_MemSur;
class Tvr_MrgFile;
class Tvr_Player;
class Tqe_Pet;
class TSingleFlashPicDraw;

class Tvr_Man {
 public:
  // Room of the record texts: the names, and the follower and pet names.
  static constexpr size_t kNameRoom = 16;
  static constexpr size_t kFollowerNameRoom = 10;
  static constexpr size_t kFullInfoSize = 90;
  static constexpr size_t kShortInfoSize = 48;
  static constexpr size_t kBasicInfoSize = 50;
  // A player's child is shown as a man of the player's id plus this.
  static constexpr int32_t kChildIdOffset = 30000000;

  Tvr_Man();
  virtual ~Tvr_Man();
  Tvr_Man(const Tvr_Man&) = delete;
  Tvr_Man& operator=(const Tvr_Man&) = delete;

  // -- Identity --------------------------------------------------------------
  // Stores the id and links the known player of that id, adding a record when
  // there is none (nothing is linked while the known-players table does not
  // exist).
  void SetId(int32_t Id);
  int32_t GetX() const { return FX; }
  int32_t GetY() const { return FY; }
  void SetX(int32_t Value) { FX = Value; }
  void SetY(int32_t Value) { FY = Value; }
  void SetMapId(uint16_t Value) { NowMap = Value; }
  void SetVisible(uint8_t Value) { FVisible = Value; }
  // True for the man the man table holds as the own man.
  bool IsOwnMan() const;

  // -- The player record -------------------------------------------------------
  std::string GetName() const;
  std::string GetNickname() const;
  // At most 16 bytes.
  void SetName(const std::string& Name);
  void SetNickname(const std::string& Name);
  // Portrait code (bit 7 set = female) and figure code (bit 7 set = female
  // figure); 0 without a record.
  uint8_t GetFaceCode() const;
  uint8_t GetFigureCode() const;
  void SetFaceCode(uint8_t Code);
  void SetFigureCode(uint8_t Code);
  // The maximum qi: the own character's for the own man, the player record's
  // for the others.
  int32_t GetLevelCode() const;

  // -- Action and speed --------------------------------------------------------
  // Setting the action the man already has changes nothing (its animation
  // keeps running); another action sets action, frame, interval and count.
  void SetAction(uint8_t Action, uint8_t Frame, uint16_t Interval, uint8_t Count);
  int32_t GetSpeed() const { return FSpeed; }
  // Speed level L from the server: FSpeed = L * 14 - 20, or 20 below level 3;
  // the walk frame time follows, and the child table learns the new speed.
  void SetSpeedLevel(int32_t Level);
  // While walking, the leg is restarted from the present position so that the
  // time already walked is kept at the old speed.
  void RebaseStep();

  // -- Followers and mounts ----------------------------------------------------
  // Each replaces the old follower by a new one of Kind placed at the man.
  void AttachCart(int32_t Kind);
  void AttachMercenary(int32_t Kind, const std::string& Name);
  void AttachMaster(int32_t Kind);
  void AttachMaster2(int32_t Kind);
  void DetachCart();
  void DetachMercenary();
  void DetachMaster();
  void DetachMaster2();
  // Dismounts, then a horse of Kind (0..5) at the man.
  void Mount(int32_t Kind);
  void Dismount();
  // The child that follows a man other than the own man leaves the child table.
  void ReleaseChild();

  // -- Looks and auras ---------------------------------------------------------
  // Kind 1, 3 or 6 selects look 1, 2 or 3; other kinds do nothing.
  void SetEquipLook(int32_t Kind, uint16_t ItemId, uint8_t Extra, uint16_t Value);
  void ClearEquipLook(int32_t Kind);
  // Looks 1 and 2 zeroed without side effects; look 3 stays.
  void ClearEquipLooks();
  // Aura code of the man records: 1 and 2 kind 1, 3, 4, 5 kinds 4, 3, 2, each
  // for 1,000,000 ms; any code restarts the aura's time.
  void SetAuraByCode(uint8_t Code);

  // -- Records of the server ---------------------------------------------------
  // The 90-byte and 48-byte man records, taken from the front of Buffer and
  // removed from it. The record is checked whole first: a buffer shorter than
  // the record, or a direction above 7, is a range error and changes nothing.
  void ApplyFullInfo(std::string& Buffer);
  void ApplyShortInfo(std::string& Buffer);
  // The 50-byte basic man message.
  void ApplyBasicInfo(const std::string& Body);
  // The mode message, the title message (sub-code 1 school side, 2 life-skill
  // title) and the state message (sub-codes 1..3 poses and concealment, 4..10
  // the extra states; value 1 is on).
  void SetModeStates(uint8_t Mode, uint8_t States) {
    FMode = Mode;
    FStates = States;
  }
  void ApplyTitle(uint8_t SubCode, uint8_t Value);
  void ApplyStateFlag(uint8_t SubCode, uint8_t Value);

  // -- Fields, in the order of the man record ---------------------------------
  uint8_t FShownState = 0;  // state code drawn in this frame
  uint32_t FShownStateTime = 0;
  int32_t FWalkFrameTime = 100;  // ms per walking frame
  uint8_t FVisible = 1;
  int32_t FSayOffsetX = 0, FSayOffsetY = 0;
  uint8_t FSaying = 0;
  uint32_t FActivityFrameTime = 0;
  int32_t FActivityFrame = 0;
  uint32_t FSayTime = 0;
  std::string FSayText;  // GBK
  int32_t FId = 0;
  uint16_t NowMap = 0;
  // The own man's weapon class as an art class, by which battle kind 10 bars
  // arts from the command bar: no message or record gives it, so it stays 0
  // and bars no art.
  uint16_t FWeaponClass = 0;
  int32_t FTargetY = 0;
  int32_t FSpeed = 260;  // pixels per 2000 ms
  int32_t FReportedSpeed = 0;
  uint32_t FStepTime = 0;  // start of the leg, leap or flight step
  uint32_t FFrameTime = 0;
  int32_t FStartY = 0;
  // 0 standing, 1 walking, 2 and 3 engaged, 4 leaping, 5 travel-art show,
  // 6 heart ride.
  uint8_t FAction = 0;
  // 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right,
  // 7 up-right.
  uint8_t FDir = 0;
  uint8_t FFrame = 0;
  uint8_t FFrameCount = 8;
  uint16_t FFrameInterval = 100;
  Tvr_Group* FGroup = nullptr;  // not owned
  int32_t FGroupId = 0;
  uint8_t FGroupLeader = 0;
  int32_t FGoodEvil = 0;   // the server's value minus 2000
  int32_t FKillValue = 0;  // above 0 the name is red
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0;
  int32_t FEmotePic = 0;
  uint8_t FEmoting = 0;
  uint32_t FEmoteTime = 0;
  int32_t FEmoteFrames = 0;
  uint8_t FHitMark = 0;
  uint32_t FHitMarkTime = 0;
  int32_t FHitMarkPic = 0;
  uint32_t FAuraTime = 0;
  uint32_t FAuraLength = 0;  // ms
  int32_t FAura = 0;         // kind 0..4, 0 none
  int32_t FStartX = 0;
  int32_t FSeaX = 0, FSeaY = 0;
  TLeapArc FLeap;  // the flight of a leap
  uint8_t FOneShot = 0;
  uint8_t FArtMarked = 0;
  Tvr_MrgFile* FArtArchive = nullptr;  // open only while the show's pictures load
  std::unique_ptr<Tvr_Mem8bit> FArtPic1, FArtPic2;
  uint8_t FArtFrame = 0, FArtFrame2 = 0;
  int32_t FAnchorX = 0, FAnchorY = 0;
  uint32_t FArtStart = 0;
  uint32_t FArtElapsed = 0;
  uint8_t FArtKind = 0;  // a travel-art show runs; 0 none
  uint8_t FArtStyle = 0;
  int32_t FMarkSteps = 0;
  struct TTripleFxPic {
    Tvr_MrgFile* Archive = nullptr;  // open only while the slot loads
    std::unique_ptr<Tvr_Mem8bit> Pic;
  };
  std::array<TTripleFxPic, 3> FTripleFxPics;
  uint32_t FTripleFxTime = 0;
  std::array<uint8_t, 3> FTripleFxFrames{};
  uint8_t FBlinkHidden = 0;
  uint32_t FBlinkTime = 0;
  Tvr_Player* FPlayer = nullptr;  // not owned
  struct TEquipLook {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Extra = 0;
  };
  // Looks 1..3: equipment slot kinds 1, 3 and 6 (the own man's looks 2 and 3
  // also show the worn kite and firearm).
  std::array<TEquipLook, 3> FLooks{};
  // Bits 0..5 the activity mode; bit 6 state 6, bit 7 state 9.
  uint8_t FMode = 0;
  uint8_t FStates = 0;
  uint8_t FSchoolSide = 0;
  uint8_t FLifeTitle = 0;
  uint8_t FSkillFx = 0;
  int32_t FSkillFxX = 0, FSkillFxY = 0;
  uint8_t FSkillFxAlt = 0;
  int32_t FSkillFxId = 0;
  uint32_t FSkillFxStart = 0;
  uint32_t FSkillFxLength = 0;
  std::unique_ptr<Tvr_Car> FCart, FMercenary;
  int32_t FPublicCart = 0;  // the public vehicle the man rides, 0 none
  int32_t FBoat = 0;        // the ship the man is linked to, 0 none
  uint8_t FBoatGuest = 0;   // aboard a ship
  std::unique_ptr<Tqe_Pet> FPet;
  std::unique_ptr<Tvr_Horse> FHorse;
  uint8_t FRiding = 0;
  uint8_t FFaceFxStart = 0;
  uint8_t FFaceFx = 0;
  uint32_t FFaceFxTime = 0;
  // The portable bank is open (the bank item's entry is FBankItemIndex).
  uint8_t FPortableBank = 0;
  int32_t FBankItemIndex = 0;
  // Drawn with a special look (a disguise, a transformation) in place of his
  // figure: the look's id and, for the blinking looks, its start tick.
  uint8_t FSpecialLook = 0;
  uint16_t FSpecialLookId = 0;
  uint32_t FSpecialLookTime = 0;
  // Drawn as the state codes 28, 24, 7, 1, 26, 27, 25.
  std::array<uint8_t, 7> FExtraStates{};
  uint8_t FPose21 = 0, FPose22 = 0;
  uint8_t FConcealed = 0;
  // 1 year mark, 2 heart, 4 expecting mark, 8 stall, 16 fist mark.
  uint8_t FMarks = 0;
  uint8_t FMarkFrame = 0;
  uint8_t FMarkKind = 0;
  uint8_t FMarkHeight = 0;
  uint8_t FMarkFrameTime = 0;
  uint32_t FMarkStart = 0;
  struct THeartPoint {
    uint16_t X = 0;
    uint16_t Y = 0;
  };
  std::array<THeartPoint, 8> FHeartPoints{};
  uint8_t FHeartFrame = 0;
  uint8_t FHeartPoint = 0;
  uint8_t FHeartFrameTime = 0;
  uint8_t FHeartLift = 0;
  uint8_t FHeartSpeed = 0;
  uint8_t FHeartShown = 0;
  uint32_t FHeartFrameTick = 0;
  int32_t FHeartSeconds = 0;
  uint32_t FHeartStart = 0;
  uint8_t FHeartEnding = 0;
  uint8_t FHeartPaired = 0;
  uint8_t FOverlayA = 0, FOverlayB = 0, FIconKind = 0;
  uint8_t FHasChild = 0;
  std::array<std::string, 5> FStallLines;  // at most 20 bytes each
  uint8_t FStallLineCount = 0;
  uint8_t FStallLine = 0;
  uint32_t FStallLineTime = 0;
  uint16_t FStallColour = 0xF800;
  int32_t FStallX = 0, FStallY = 0;
  uint32_t FEquipGlowTime = 0;
  int16_t FEquipGlowA = 0, FEquipGlowB = 0;
  uint32_t FRankGlowTime = 0;
  std::array<int16_t, 10> FRankGlowFrames{};
  std::unique_ptr<Tvr_Car> FMaster2;  // kinds 59000..59999
  // Cross-server values: the index of the man's home server (1..200; on the
  // second server his caption names his school as that server does), the
  // name prefix shown before names on the second server (his server's short
  // name), his camp-battle record, and for the own man the game table entry
  // he sits at (1..500, 0 none).
  uint16_t FServerIndex = 0;
  std::string FNamePrefix;
  int32_t FWCGWins = 0, FWCGLosses = 0, FWCGRank = 0;
  uint16_t FWCGTableIndex = 0;
  // The own man's event byte: 1 when he is made, set and cleared by the
  // server (169/99); the map events' conditions 29 and 30 test it, and on
  // map 15000 it is the shown flag of the first NPC of kind 40210.
  uint8_t FNpcShowSwitch = 1;
  std::unique_ptr<Tvr_Car> FMaster;
  uint8_t FTripleFx = 0;
  struct TStatusIcon {
    uint8_t On = 0;
    uint16_t Frame = 0;
    uint8_t OneShot = 0;
    uint32_t StepTime = 0;
  };
  // Slots 1..7 (index 0 is slot 1); slot 7 marks the war god.
  std::array<TStatusIcon, 7> FStatusIcons{};
  static constexpr size_t kWarGodIcon = 6;
  // Bit 0: the zodiac draw's prize notice waits for the draw's end; the ball window writes it to the
  // message log and clears the bit.
  uint8_t FBallNotice = 0;
  std::array<std::unique_ptr<TSingleFlashPicDraw>, 3> FEffectPlayers;

  // -- Walking and movement (man_walk.cpp, man_walk_update.cpp) -----------------
  // Facing 0..7 of the move from (X0, Y0) to (X1, Y1): the 45-degree sector
  // around the compass direction; equal points face down (4).
  static uint8_t DirectionTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
  // The slowest of the man, his group's leader and its members; the man's own
  // speed without a group. A man with a child tells the child table when
  // the value changed since he last told it.
  int32_t GetEffectiveSpeed();
  // A new leg from the present position to (X, Y); the child, followers,
  // pet companion and a horse not ridden follow.
  void WalkTo(int32_t X, int32_t Y);
  // The server's move report: the position is first taken halfway towards
  // the reported start, then as WalkTo (the pet companion always follows).
  void WalkFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // A leg of the sea position.
  void SeaWalkTo(int32_t X, int32_t Y);
  void SetSeaPosition(int32_t X, int32_t Y);
  // Puts the man on (X, Y) standing, facing the way he was moved.
  void MoveTo(int32_t X, int32_t Y);
  void PlaceAt(int32_t X, int32_t Y, uint8_t Dir);
  // Ends the leg where the man is. The own man is moved off a blocked cell,
  // his route ends and the server learns where he stands.
  void StopMove();
  // A jump from (X0, Y0) to (X1, Y1) along a thrown arc over the ground.
  void Leap(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
  void StartRiding();
  void StopRiding();
  // One frame of the heart ride, E ms after its leg began.
  void StepHeartRide(uint32_t E);
  // The per-frame step on land, and at sea while the ship world is active.
  void Update();
  void UpdateAtSea();
  // Places in the follow line behind the man.
  int32_t FollowerPlaceA() const { return 0; }
  int32_t FollowerPlaceB() const { return FCart ? 1 : 0; }
  int32_t FollowerPlaceC() const { return (FCart ? 1 : 0) + (FMercenary ? 1 : 0); }
  int32_t FollowerPlaceD() const { return 2 + (FCart ? 1 : 0) - (FMercenary ? 0 : 1) - (FMaster ? 0 : 1); }
  int32_t CountFollowers() const {
    return (FCart ? 1 : 0) + (FMercenary ? 1 : 0) + (FHorse ? 1 : 0) + (FMaster ? 1 : 0) - 1;
  }

  // -- Target and reach tests (man_targets.cpp) ---------------------------------
  // -1 stands for "not a valid target".
  bool IsFreeToFight() const;
  int32_t GetTargetIdUnlessMode2() const;
  int32_t GetTargetableId() const;
  int32_t GetTargetableId2() const { return GetTargetableId(); }
  int32_t GetAttackTargetId() const;
  int32_t GetMode2TargetId() const;
  // Whether the screen point (X, Y) lies within reach of the own character's
  // armed work tool, armed crafting tool, or the given item.
  bool InToolReach(int32_t X, int32_t Y) const;
  bool InCraftToolReach(int32_t X, int32_t Y) const;
  bool InItemReach(int32_t ItemId, int32_t X, int32_t Y) const;

  // Steps of the glow counters and status icons (UpdateManTitleFx) this man
  // has taken: the table's per-frame pass can be watched through it.
  uint32_t FTitleFxSteps = 0;

  // -- Set by the men messages (handlers/men_handlers.cpp) -----------------------
  // The cart effect of a man who came into view with a cart of an effect
  // kind: on, and the tick it started.
  uint8_t FCartEffect = 0;
  uint32_t FCartEffectTick = 0;
  // The owl beside the man (the owl messages set and clear it); 0 while his
  // owl is out on an errand or he has none. While set the man is drawn with
  // the owl's appearance (20507, the pet kind 52009) beside him.
  uint8_t FOwlShown = 0;

  // -- Figure drawing (man_draw.cpp, man_draw_scene.cpp) -------------------------
  // The map view's entry for a man of its draw list; (VX, VY) is the map
  // point at the top-left of the screen.
  void Draw(int32_t VX, int32_t VY);
  // The figure on land, in scenes and interiors, with its decorations and
  // the marks, aura, overlays and effect players drawn after it.
  void DrawBody(int32_t VX, int32_t VY);
  // The figure aboard a public vehicle or a ship while the ship world runs.
  void DrawAboard(int32_t VX, int32_t VY);
  void DrawActivityIcon(int32_t VX, int32_t VY);
  void DrawHeart(int32_t VX, int32_t VY);
  void DrawExpectingMark(int32_t VX, int32_t VY);
  // The state code shown on the figure this frame: the first of the active
  // states, or the next one every 2000 ms while several are active; 0 none.
  // WithExtra adds the seven extra states to the list.
  uint8_t PickShownState(bool WithExtra);
  // The animation kind passed to the compositor: 7 standing, 1 walking,
  // 8 and 9 the same while riding, 4 the one-shot animation.
  uint8_t AnimationKind();
  // The three looks for the compositor (look 1 is 65534, no look, for a
  // school side that may not wear it); item 27068 in the small hours shows
  // state 10 instead of State.
  void FigureLooks(std::array<uint16_t, 3>& Looks, uint8_t& State) const;

  // -- Caption column (man_captions.cpp) ------------------------------------------
  // The player record's name with a blank or punctuation at either end made
  // harmless; with the second server's prefix while connected there.
  std::string GetCaptionName() const;
  // Kind 1: the byte 0 or a blank; kind 2: one of the double-byte codes that
  // may not stand at the edge of a name. Other kinds: false.
  static bool IsEdgePunctuation(int32_t Kind, uint8_t Byte1, uint8_t Byte2);
  // Red with a killing value, else by the good-or-evil value around +-350.
  uint16_t CaptionColour() const;
  void DrawCaptions(int32_t VX, int32_t VY);
  void DrawCartCaptions(int32_t VX, int32_t VY);
  void DrawHeartName(int32_t VX, int32_t VY);

  // -- Emotes, speech, marks and effects (man_effects.cpp, man_marks_draw.cpp) ------
  // Emote N (0..27; anything else is a range error and changes nothing)
  // towards TargetId (0: none): its picture for 4000 ms and its sentence in
  // the message history.
  void ShowEmote(int32_t N, int32_t TargetId);
  // The speech text over the man for 2000 ms; item links expanded (with
  // Filtered, only those the message log registered).
  void Say(const std::string& Text, bool Filtered);
  void ShowHitMark();
  // Items 37001..37006 start an aura of their kind and length; every item
  // restarts the aura's time.
  void SetAuraByItem(uint16_t Item);
  void ClearAura() { FAura = 0; }
  void SetSkillEffect(int32_t DX, int32_t DY, uint32_t Length, uint32_t Start, uint8_t Alt, int32_t Id);
  // The skill effects of items 40304..40306 and 58509..58512, 45,000 ms.
  void SetSkillEffectByItem(uint16_t Item);
  void DrawSpeech(int32_t VX, int32_t VY);
  void DrawOverlays(int32_t VX, int32_t VY);
  void DrawHitMark(int32_t VX, int32_t VY);
  void DrawAura(int32_t VX, int32_t VY);
  void DrawYearMark(int32_t VX, int32_t VY);
  void DrawFistMark(int32_t VX, int32_t VY);
  void DrawSkillEffect(int32_t VX, int32_t VY);
  // Adds SrcRect of Picture to the back buffer at (X, Y), clipped to the
  // 800 x 490 play area, per 5-6-5 channel with saturation; pixels of the
  // picture's key colour are skipped.
  static void BlitAdditive(const Tvr_MemSur& Picture, int32_t X, int32_t Y, const TRect& SrcRect);

 private:
  void StartWalk(int32_t X, int32_t Y, bool PetAlways);
  // One frame of the timed leg from (FStartX, FStartY) to the target for the
  // position (PX, PY), E ms after the leg began at speed S (pixels per
  // 2000 ms): Empty when start and target are the same point (nothing
  // moves), Landed when the leg is too long to animate (the position is put
  // on the target), else Moved.
  enum class TLegStep : uint8_t { Empty, Landed, Moved };
  TLegStep StepLeg(int32_t& PX, int32_t& PY, int32_t S, uint32_t E, bool ForwardOnly) const;
  void AdvanceFrame(uint32_t FrameTime);
  void StepFollowers();
  void EndAura();
  void AddWalked(float Distance);
};

// Called first in every per-frame step of a man when set: diagnostics and
// tests watch or interrupt the steps through it.
extern std::function<void(Tvr_Man&)> ManStepProbe;
