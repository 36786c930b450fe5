#pragma once
// What the drawing of a man asks of other features: special looks and figure
// overlays, listed champions, travel-art shows, status icons and glows, the
// honour lists, the light-skill jump tint, the own pill timers, the
// horse-race overlays, the schools' rank titles and the organisations' sites.
//
// Each drawing hook records its call (kind, man id, screen point) in a fixed
// ring and a count per kind, without allocating, next to the drawing itself
// (the special looks, overlays, travel-art shows, status icons, the
// three-part effect and the effect players draw from world/own); each query
// answers from its std::function when one is installed, else "none" (0,
// false, empty). The man table installs the honour lists, the glow tests,
// the jump tint and the rank titles.
//
// The man table also installs the organisations' sites and emblems, the
// featured organisation and the horse race's kinds and speed.
//
// The probes at the end let diagnostics and tests watch what a man draws:
// every text line, cached picture and figure goes through them when set.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

class Tvr_Man;

enum class TManHook : uint8_t {
  SpecialLook,
  SpecialLookSmall,
  ListedChampion,
  KungFu,
  KungFuSmall,
  OverlayA,
  OverlayB,
  CompanionFigure,
  Icon,
  StatusIcons,
  TripleEffect,
  EffectPlayers,
  JumpRange,
  PillTimers,
  Count
};

struct TManHookCall {
  TManHook Hook = TManHook::Count;
  int32_t ManId = 0;
  int32_t X = 0, Y = 0;
};

class TManDrawHooks {
 public:
  static constexpr size_t kKept = 64;

  // Records a drawing hook's call.
  void Record(TManHook Hook, const Tvr_Man& Man, int32_t X, int32_t Y);
  // Calls of a kind since the last Clear, and the newest kept calls.
  uint32_t Count(TManHook Hook) const { return FCounts[static_cast<size_t>(Hook)]; }
  size_t KeptCount() const { return FKept; }
  // Call I of the kept ones, oldest first.
  const TManHookCall& Kept(size_t I) const { return FRing[(FNext + kKept - FKept + I) % kKept]; }
  void Clear();

  // -- Queries (answers "none" without an installed function) --------------
  // The place (1 or more) of the id in the first honour list; 0 when absent.
  int32_t HonourListPlace(int32_t Id) const { return FHonourListPlace ? FHonourListPlace(Id) : 0; }
  bool InHonourList2(int32_t Id) const { return FInHonourList2 && FInHonourList2(Id); }
  bool InHonourList3(int32_t Id) const { return FInHonourList3 && FInHonourList3(Id); }
  bool InThirdIdList(int32_t Id) const { return FInThirdIdList && FInThirdIdList(Id); }
  bool WearsSpecialEquip(const Tvr_Man& Man) const { return FWearsSpecialEquip && FWearsSpecialEquip(Man); }
  // The rank 4..10 whose glow the man shows; 0 none.
  int32_t RankGlow(const Tvr_Man& Man) const { return FRankGlow ? FRankGlow(Man) : 0; }
  // The school rank title of the player (GBK); empty without one.
  std::string RankTitle(int32_t Id, int32_t School, uint8_t Figure) const {
    return FRankTitle ? FRankTitle(Id, School, Figure) : std::string();
  }
  // The organisation holding site 1..9 (0 none), its emblem's picture number
  // (-1 none), and the featured organisation (0 none).
  int32_t SiteOrgId(int32_t Site) const { return FSiteOrgId ? FSiteOrgId(Site) : 0; }
  int32_t SiteEmblem(int32_t Site) const { return FSiteEmblem ? FSiteEmblem(Site) : -1; }
  int32_t FeaturedOrgId() const { return FFeaturedOrgId ? FFeaturedOrgId() : 0; }
  // The horse kind the own race table gives for the id; -1 when he races not.
  int32_t RacerHorseKind(int32_t Id) const { return FRacerHorseKind ? FRacerHorseKind(Id) : -1; }
  // The own character's race speed value 0..10.
  int32_t RaceSpeed() const { return FRaceSpeed ? FRaceSpeed() : 0; }
  // The light-skill jump mode is armed.
  bool JumpArmed() const { return FJumpArmed && FJumpArmed(); }

  std::function<int32_t(int32_t)> FHonourListPlace;
  std::function<bool(int32_t)> FInHonourList2, FInHonourList3, FInThirdIdList;
  std::function<bool(const Tvr_Man&)> FWearsSpecialEquip;
  std::function<int32_t(const Tvr_Man&)> FRankGlow;
  std::function<std::string(int32_t, int32_t, uint8_t)> FRankTitle;
  std::function<int32_t(int32_t)> FSiteOrgId, FSiteEmblem;
  std::function<int32_t()> FFeaturedOrgId;
  std::function<int32_t(int32_t)> FRacerHorseKind;
  std::function<int32_t()> FRaceSpeed;
  std::function<bool()> FJumpArmed;
  // Draws the light-skill jump range for the own man drawn at screen (X, Y);
  // called when the JumpRange hook is recorded.
  std::function<void(const Tvr_Man& Man, int32_t X, int32_t Y)> FDrawJumpRange;

 private:
  std::array<uint32_t, static_cast<size_t>(TManHook::Count)> FCounts{};
  std::array<TManHookCall, kKept> FRing{};
  size_t FNext = 0;
  size_t FKept = 0;
};

// The hooks of the men's drawing; one for the program.
extern TManDrawHooks ManDrawHooks;

// -- Probes -------------------------------------------------------------------------
// One text line drawn for a man (GBK text, 16-pixel font, transparent).
struct TManTextLine {
  int32_t X = 0, Y = 0;
  uint16_t Fore = 0, Back = 0;
  uint8_t Style = 0;
  int32_t LineHeight = 15;
  int32_t Wrap = 200;
  std::string_view Text;
};
// One cached picture drawn for a man: SrcRect of picture Id into DstRect; an
// empty SrcRect draws the whole picture at DstRect's top-left.
struct TManPictureDraw {
  int32_t Id = -1;
  TRect SrcRect{};
  TRect DstRect{};
};
// One figure handed to the compositor. Kind: 0 full size, 1 three-quarter
// size, 2 special appearance, 3 special appearance at three-quarter size.
struct TManFigureDraw {
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  uint32_t Code = 0;
  uint8_t Action = 0;
  int32_t Direction = 0;
  int32_t Frame = 0;
  std::array<uint16_t, 3> Looks{};
  uint8_t State = 0;
  int32_t Lift = 0;
  uint8_t LiftMode = 0;
  const Tvr_Man* Man = nullptr;
  // What the window manager's hover becomes when the mouse is over the figure:
  // a follower drawn for its man is picked itself; unset, the man.
  void* HitOwner = nullptr;
};
extern std::function<void(const TManTextLine&)> ManTextProbe;
extern std::function<void(const TManPictureDraw&)> ManPictureProbe;
extern std::function<void(const TManFigureDraw&)> ManFigureProbe;

// The drawing primitives of the men: text on the back buffer with the Chinese
// renderer (returns the y below the text; Y + LineHeight without renderer),
// a cached picture's part stretched into a box or drawn 1:1, a figure through
// the compositor. Each tells its probe first.
int32_t ManDrawText(const TManTextLine& Line);
void ManDrawPicture(int32_t Id, const TRect& SrcRect, const TRect& DstRect);
void ManDrawFigure(TManFigureDraw& Figure);
