#pragma once
// The loaded scene: the maps that are no outdoor tile maps (scene maps,
// house and headquarters interiors, the battlefields' grounds). A scene is
// one large painted background, four layers of picture elements on it, a
// walk grid of 20-pixel cells and up to ten battle-grid blocks that the
// battlefield copies when a battle starts on the scene. One instance holds
// the one loaded scene; the scene controller makes it with the world.
//
// Scene entries are named by the map id left-padded with "0" to four digits
// (battle scenes by a name beginning with "g") and looked up in the scene
// archives newest first: "dat\WSG99.dat", "dat\WSG11.dat" .. "dat\WSG2.dat",
// "dat\WSG.dat". Many map ids share the entry of a base scene
// (ResolveSceneId).
//
// Coordinates are scene pixels from the background's top-left corner. Pixel
// (X, Y) lies in walk cell row Y div 20, column X div 20; row comes first in
// every walk-grid operation. Layers are numbered 2..5 as in the entries:
// layer 2 lies under everything, layer 3 is depth-sorted with the people,
// layers 4 and 5 lie over everything.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/short_string.h"
#include "battle/engine/battle_records.h"
#include "resources/mrg_file.h"
#include "world/scene/elm_handle.h"
#include "world/scene/ground_handle.h"

struct BattleGridBlock {
  static constexpr int32_t kSide = 251;
  BattleGridBlock() : Cells(static_cast<size_t>(kSide) * kSide) {}
  BattleGridCell& Cell(int32_t Row, int32_t Col) { return Cells[static_cast<size_t>(Row) * kSide + Col]; }
  const BattleGridCell& Cell(int32_t Row, int32_t Col) const { return Cells[static_cast<size_t>(Row) * kSide + Col]; }

  int16_t OriginX = 0;  // scene x at the left edge of the unscrolled battle view
  int16_t OriginY = 0;  // scene y at its top edge
  int16_t GridX = 0;    // scene point of the battle grid's reference
  int16_t GridY = 0;
  int32_t GridSize = 0;               // N: the grid is N x N cells, at most 251
  std::vector<BattleGridCell> Cells;  // 251 x 251, row-major; rows and columns 0..N-1 meaningful
};

// The layer-3 draw list: the slot and the element's foot line in scene
// pixels, sorted by the map view together with the people's y positions.
struct TPTPair {
  int32_t Index = 0;
  int32_t Key = 0;
};
using TPTarray = std::vector<TPTPair>;

class TVQ_SceneHandle {
 public:
  static constexpr int32_t kGridSide = 350;  // the walk grid's room, rows and columns
  // The walk grid's row stride (the grid is kGridSide x kGridSide).
  static constexpr int32_t kMaxGridRows = kGridSide;
  static constexpr int32_t kMaxGridCols = kGridSide;
  // What a scene entry may hold.
  static constexpr int32_t kMaxSceneRows = 350;
  static constexpr int32_t kMaxSceneCols = 343;  // (343 div 8) + 1 = 43 bytes of walk bits a row
  static constexpr int32_t kLayerSlots = 200;
  static constexpr int32_t kMaxBattleBlocks = 10;
  static constexpr int32_t kFirstLayer = 2;
  static constexpr int32_t kLastLayer = 5;
  static constexpr int32_t kCellSide = 20;

  // Opens the picture and scene archives (missing ones read as empty) and
  // makes the 800 elements; nothing is loaded.
  TVQ_SceneHandle();
  ~TVQ_SceneHandle();
  TVQ_SceneHandle(const TVQ_SceneHandle&) = delete;
  TVQ_SceneHandle& operator=(const TVQ_SceneHandle&) = delete;

  // -- Loading (scene_handle.cpp) ---------------------------------------------
  // Makes the scene Name the loaded scene: a decimal map id ("1802", "15")
  // or a battle scene name beginning with "g". An entry in no archive, or
  // one that breaks the limits or is shorter than its counts, leaves every
  // element without a picture and the rest of the old scene in place. A
  // damaged picture of "pic\ScenePic.mrg" ends the load with vd::RangeError.
  void LoadScene(const std::string& Name);
  // Every element of every layer hidden (Visibility 0) with an empty picture.
  void ResetElements();
  // No battle blocks: origins 0 and the cells of each block (below its
  // current size, which stays) the bytes 0, 0, 0, 1.
  void ClearBattleBlocks();
  // The scene whose entry map id Id reads; any other id stays
  // (scene_handle_aliases.cpp).
  static void ResolveSceneId(int32_t& Id);

  // -- Walk grid (scene_handle_grid.cpp) --------------------------------------
  // Cell (Row, Col) = (Y div 20, X div 20); outside the grid is blocked.
  bool IsBlocked(int32_t Row, int32_t Col) const {
    if (Row < 0 || Row > GridRows - 1) return true;
    if (Col < 0 || Col > GridCols - 1) return true;
    return WalkGrid[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)] == 1;
  }
  // Moves the scene point (X, Y) to a free cell found on a spiral of probes
  // around it; a point off the scene is first taken to 200. When every probe
  // leaves the grid without meeting a free cell the point stays.
  void NearestFreeCell(int32_t& X, int32_t& Y) const;
  // The battle block whose origin lies nearest (X, Y) (sum of the axis
  // distances; a later block wins a tie); 0 without blocks.
  int32_t NearestBattleBlock(int32_t X, int32_t Y) const;
  // Blocks the cells under the large NPC figures (looks 41378..41390) at
  // pixel (X, Y); other looks change nothing.
  void MarkNpcFootprint(uint16_t Look, uint16_t X, uint16_t Y);
  // The headquarters editor's placement test: false while its anchor is
  // unset, else 0 <= A - AnchorA <= R and 0 <= B - AnchorB <= R.
  bool InAnchorSquare(uint8_t R, int32_t A, int32_t B, int32_t AnchorA, int32_t AnchorB) const;
  uint8_t WalkCell(int32_t Row, int32_t Col) const {
    return WalkGrid[static_cast<size_t>(Row) * kGridSide + static_cast<size_t>(Col)];
  }

  // -- Drawing (scene_handle_draw.cpp) ------------------------------------------
  // Pass 1: the background and layer 2; and the draw list of the layer-3
  // elements near the view for pass 2 (Count and List untouched while the
  // upper layers are off; List keeps its old contents when none qualifies).
  void DrawGround(int32_t ViewX, int32_t ViewY, int32_t& Count, TPTarray& List);
  // Pass 2, one list entry: layer-3 element Index in the given modes; on the
  // stage maps only while its stage slot is shown.
  void DrawLayer3Element(int32_t ViewX, int32_t ViewY, int32_t Index, uint8_t Band, uint8_t Tint);
  // Pass 3: layers 4 and 5 (layer 5 alone while the upper layers are off),
  // in the modes the last DrawLayer3Element left.
  void DrawUpperLayers(int32_t ViewX, int32_t ViewY);
  // Screen point, name ("0" when empty) and the layer's count of layer-3
  // element Index, for callers that draw or test it themselves.
  void GetLayer3Info(int32_t ViewX, int32_t ViewY, int32_t Index, int32_t& SX, int32_t& SY, std::string& Name,
                     int32_t& Count);

  // -- Scripted layer-3 elements (scene_handle_layer3.cpp) ------------------------
  // Applies entries 0..Count of a house's slot-state list to layer-3
  // elements 0..Count: a furnishing picture id shows that picture, 2 the
  // element's own, anything else hides it. Only entries the list has and
  // slots that exist are touched.
  void SetLayer3States(std::span<const int32_t> Values, uint8_t Count);
  // On the stage maps: places layer-3 element Index (named Number) on its
  // column and depth row and answers whether its stage slot is shown; other
  // maps and numbers: true.
  bool SlotElementVisible(int32_t Index, int32_t Number);

  // -- Elements ---------------------------------------------------------------------
  // Slot Index of layer Layer (2..5); vd::RangeError outside.
  TElmHandle& Element(int32_t Layer, int32_t Index);
  const TElmHandle& Element(int32_t Layer, int32_t Index) const;
  // Elements in use in layer Layer (2..5).
  uint16_t& LayerCountOf(int32_t Layer);
  uint16_t LayerCountOf(int32_t Layer) const;

  // -- Fields -------------------------------------------------------------------------
  std::unique_ptr<TGroundHandle> Ground;
  ShortString<50> BackgroundName;
  uint16_t GridRows = 0;  // at most 350
  uint16_t GridCols = 0;  // at most 343
  // One byte per cell, kGridSide cells a row: 1 blocked, 0 free.
  std::vector<uint8_t> WalkGrid = std::vector<uint8_t>(static_cast<size_t>(kGridSide) * kGridSide, 0);
  bool Loaded = false;
  std::string CurrentName;  // entry name of the scene loaded last
  // "dat\WSG.dat", "dat\WSG2.dat" .. "dat\WSG11.dat", "dat\WSG99.dat".
  std::array<std::unique_ptr<Tvr_MrgFile>, 12> SceneArchives;
  TScenePicArchives PicArchives;  // "pic\Scene2.mrg" .. "pic\Scene12.mrg"
  bool ShowUpperLayers = true;
  uint8_t ElementBandMode = 0;
  uint8_t ElementTintMode = 0;
  int32_t BattleBlockCount = 0;
  std::array<BattleGridBlock, kMaxBattleBlocks> BattleBlocks;
  uint16_t PixelWidth = 0;
  uint16_t PixelHeight = 0;
  // Layers 2..5 at indexes 0..3.
  std::array<std::array<std::unique_ptr<TElmHandle>, kLayerSlots>, 4> Elements;
  std::array<uint16_t, 4> LayerCount{};

 private:
  // The archive holding entry S, newest first; null when none does.
  Tvr_MrgFile* FindSceneEntry(const std::string& S, int32_t& Index) const;
  // False, with one log line, when Entry breaks the limits or ends early.
  bool CheckEntry(std::span<const uint8_t> Entry, const std::string& S) const;
  // Reads a checked entry into the scene (steps of the walk grid, layers and
  // blocks).
  void ReadEntry(std::span<const uint8_t> Entry);
  void ApplyFixUps();

  std::vector<uint8_t> EntryBuffer;  // the entry being read, reused by every load
};

// Text read as a whole decimal number (an optional sign, then digits) that
// fits 32 bits; false otherwise.
bool ParseSceneNumber(std::string_view Text, int32_t& Value);
// The own man's map id, 0 without him.
int32_t OwnSceneMapId();
// Outside battles: on the snow maps, while the own character holds the snow
// item, keeps the player's weather switch (once) and forces snow; off them it
// gives a kept switch back. Every scene load and every tile-map load runs it.
void ApplySnowMapWeather();

// The scene data; none outside the game stage.
extern TVQ_SceneHandle* vr_SceneHandle;
