#pragma once
// The outdoor tile map (scene kind 0): grids of 48-pixel tiles, at most 640
// columns by 480 rows, with four lists of placed map pictures, a walk-block
// table of 16-pixel blocks and a sea-block table of tiles, plus what drawing
// them needs (ground textures, sheets, the picture catalogue and caches).
// One instance exists while the world does; LoadMap replaces the map data,
// while the catalogue, the sheets loaded at construction and the caches
// persist across maps.
//
// Column comes first everywhere: pixel (X, Y) lies in tile (X div 48, Y div 48)
// and in walk block (X div 16, Y div 16); a tile holds 3 x 3 walk blocks.
//
// Data files (paths under the data root): map entries in pic\MapMrg15.mrg down
// to pic\MapMrg5.mrg, sea blocks in dat\SeaBK1.mrg, dat\SeaBK.mrg and
// dat\9857.sbk, the catalogue pic\Comt2.Pos with pic\S02.pak, ground textures
// in pic\Keld_J*.mrg, map pictures and sheets in pic\Keld_Com*.mrg and
// pic\workpic2.mrg.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "world/scene/cache_array.h"

class TKeld_Draw;

// One entry of the picture catalogue: which picture a placement shows and how
// it is anchored to its tile.
class TKeld_Com {
 public:
  // -- Drawing through the drawer's picture cache (keld_com.cpp) --------------
  // Draws the current frame with its top-left corner at screen point (X, Y);
  // true when the work or child pick took this picture. DrawIndex is the
  // position in the drawing order, which picks the animation phase.
  bool Draw(TKeld_Draw& Owner, int32_t X, int32_t Y, int32_t DrawIndex);
  // Moves SourceRect to the frame of this draw position's phase.
  void StepFrame(TKeld_Draw& Owner, int32_t DrawIndex);
  // Swaps or hides a gathering-work picture by the state of the work.
  void DrawWorkState(TKeld_Draw& Owner, int32_t X, int32_t Y, int32_t DrawIndex);

  int32_t PictureId = -1;  // -1: empty entry; names the picture-cache slot
  std::string Name;        // entry name in the Keld_Com archives, at most 20 bytes
  int32_t Width = 0;       // one frame
  int32_t Height = 0;
  int32_t AnchorX = 0;  // the picture's top-left corner lies this far left of
  int32_t AnchorY = 0;  // and above the tile's top-left corner
  uint8_t Extra1 = 255;
  uint8_t FrameCount = 0;  // frames stacked vertically; 255 = a still picture
  uint8_t FrameDelay = 0;  // base frame delay in drawn frames
  uint8_t Extra2 = 0;
  uint32_t Extra3 = 0;
  TRect SourceRect;  // the current frame
  bool DrawnByWork = false;
};

// The picture of one tile-cache cell: one 48 x 48 picture per water frame.
class TKeld_CahPic : public Tvr_CahPic {
 public:
  TKeld_CahPic();
  std::array<Tvr_PlainPic, 3> Frames;
};

// A placed map picture (12 bytes in the map entry).
struct TKeld_Placement {
  uint32_t Picture = 0;  // catalogue entry through TKeld_Draw::MapIndex
  int32_t Col = 0;
  int32_t Row = 0;
};

// A safe tile of a map region, where a walk-blocked arrival is moved.
struct TKeld_RescueRegion {
  TRect Area;
  int32_t SafeCol = 0;
  int32_t SafeRow = 0;
};

class TKeld_Draw {
 public:
  static constexpr int32_t kMaxCols = 640;
  static constexpr int32_t kMaxRows = 480;
  static constexpr int32_t kCellBytes = 5;
  static constexpr int32_t kColumnBytes = kMaxRows * kCellBytes;  // 2400
  static constexpr int32_t kPlacementLists = 4;
  static constexpr int32_t kMaxPlacements = 3600;
  static constexpr int32_t kCatalogueSize = 3600;
  static constexpr int32_t kWalkColumnBytes = 241;
  static constexpr int32_t kWalkRows = 1441;
  static constexpr int32_t kWalkBytes = kWalkColumnBytes * kWalkRows;  // 347,281
  static constexpr int32_t kSeaRows = 480;
  static constexpr int32_t kSeaBytes = 80 * kSeaRows;  // 38,400
  static constexpr int32_t kTerrainSlots = 35;
  static constexpr int32_t kTextureWidth = 480;
  static constexpr int32_t kTextureHeight = 384;
  static constexpr int32_t kDecodeBufferBytes = 737290;
  static constexpr int32_t kCacheCols = 20;
  static constexpr int32_t kCacheRows = 15;
  static constexpr int32_t kPictureCacheSlots = 50;

  // Builds the drawer: opens the archives, loads the sheets, the work
  // pictures, the default texture and the catalogue. Throws EFileOpenError
  // when pic\Comt2.Pos or pic\S02.pak cannot be opened.
  TKeld_Draw();
  ~TKeld_Draw();
  TKeld_Draw(const TKeld_Draw&) = delete;
  TKeld_Draw& operator=(const TKeld_Draw&) = delete;

  void SetPictureBudget(int32_t Bytes) { PictureBudget = Bytes; }
  // Loads outdoor map Name (its number in decimal; the archives name a number
  // of fewer than four digits padded with "0", so "7" loads entry "0007").
  // A map no archive holds, an entry that is not a packed block and a map
  // larger than 640 x 480 tiles leave an empty map (0 x 0, all blocked); an
  // unpacked size other than the entry's header says, and an oversized map,
  // show "express error". A ground texture no archive holds shows its name
  // followed by "缺图" and takes the pixels of the default "Dirt1".
  void LoadMap(const std::string& Name);
  // The view state after a size change; clears the cells of the current size.
  void ResetView();
  // Frees the pictures of the last map's ground textures (the list keeps its length).
  void ReleaseGroundTextures();
  // Fills SeaBlocks from dat\9857.sbk. Throws EFileOpenError when the file
  // cannot be read.
  void LoadSeaBlocks();

  // Walk block (CX, CY) in block units (callers pass pixel div 16); outside
  // the map is blocked.
  bool IsBlocked(int32_t CX, int32_t CY) const;
  // Sets or clears the walk block under a pixel; nothing outside the map.
  void SetBlocked(int32_t X, int32_t Y, bool Blocked);
  // Sea-block query at a pixel; left of or above the map, and beyond the
  // sea table, is blocked.
  bool IsSeaBlocked(int32_t X, int32_t Y) const;

  // Catalogue index of a picture number; -1 outside every range.
  static int32_t MapIndex(int32_t Number);
  // Rank of a terrain code (the higher is blended over the lower) and its
  // texture slot; -1 for codes outside the terrain table.
  static int32_t TerrainRank(int32_t Code);
  static int32_t TerrainSlot(int32_t Code);
  // Texture entry name of a slot (0..34), the first coast set's names.
  static const char* SlotTextureName(int32_t Slot);

  // The 5 bytes of cell (Col, Row): terrain code, blend-mask column, not
  // cached flag, overlay piece, coast piece. The caller keeps (Col, Row)
  // inside 640 x 480.
  uint8_t* Cell(int32_t Col, int32_t Row) {
    return Cells.data() + static_cast<size_t>(Col) * kColumnBytes + static_cast<size_t>(Row) * kCellBytes;
  }
  const uint8_t* Cell(int32_t Col, int32_t Row) const {
    return Cells.data() + static_cast<size_t>(Col) * kColumnBytes + static_cast<size_t>(Row) * kCellBytes;
  }

  // -- Fields, in the order of the drawer's record ---------------------------
  int32_t PictureBudget = 0;  // bytes of decoded map pictures the picture cache may hold
  bool CoastSet2 = false;     // second coast set ("Coast2" sheet, second water textures)
  bool MazeRoads = false;     // maze map ("MazRoad" overlay sheet, scrolling water)
  // One bit per tile: tile (TX, TY) is bit (TX mod 8) of byte (TX div 8) * 480 + TY.
  std::array<uint8_t, kSeaBytes> SeaBlocks{};
  std::array<std::vector<TKeld_Placement>, kPlacementLists> Placements;  // 3600 records each
  std::array<int32_t, kPlacementLists> PlacementCount{};
  int32_t WaterFrame = 0;
  int32_t MapWidth = 0;  // in tiles
  int32_t MapHeight = 0;
  int32_t OffsetX = 0;  // the view origin inside its tile
  int32_t OffsetY = 0;
  int32_t FirstCol = 0;  // tile of the view origin
  int32_t FirstRow = 0;
  uint16_t BattleGround = 0;
  int32_t HoverWorkKind = 0;   // work kind of the hovered work picture, -1 none
  int32_t HoverPictureId = 0;  // picture id of the last hit map picture, -1 none
  int32_t HoverObject = 0;     // 1-based index of the hit list-0 placement, 0 none
  bool WorkPick = false;       // the player chooses a spot for the own work
  bool ChildPick = false;      // the player chooses a work place for a child
  int32_t ChildPickValue = 0;  // -1 none
  bool ChildPicked = false;
  uint32_t LastWaterTick = 0;
  // 640 x 480 cells of 5 bytes, column-major: cell (C, R) starts at C * 2400 + R * 5.
  std::vector<uint8_t> Cells;
  std::vector<TKeld_Com> Catalogue;  // 3600 entries, by MapIndex
  // Walk block (CX, CY) is bit (7 - CX mod 8) of byte (CX div 8) * 1441 + CY; set = blocked.
  std::vector<uint8_t> WalkBlocks;
  std::array<std::array<TKeld_RescueRegion, 30>, 6> RescueTables{};
  int32_t PrevFirstCol = 0;
  int32_t PrevFirstRow = 0;
  int32_t ViewCols = 0;
  int32_t ViewRows = 0;
  int32_t ViewWidth = 0;
  int32_t ViewHeight = 0;
  int32_t TexX = 0;
  int32_t TexY = 0;
  int32_t TexTilesX = 0;
  int32_t TexTilesY = 0;
  int32_t FrameCounter = 0;
  int32_t CurrentObject = 0;
  std::array<uint8_t, 8> MapReserved{};
  // Texture slot -> index into GroundTextures, -1 when the map does not use it.
  std::array<int32_t, kTerrainSlots> SlotPicture{};
  int32_t GroundCount = 0;  // entry GroundCount of GroundTextures is the default texture
  int32_t NextCacheSlot = 0;
  struct TPictureSlot {
    int32_t Id = -1;
    std::unique_ptr<Tvr_Mem8bit> Picture;
  };
  std::array<TPictureSlot, kPictureCacheSlots> PictureCache;
  std::array<Tvr_Mem8bit, 18> WorkPictures;   // crop and tree pictures, 14 used
  std::array<Tvr_Mem8bit, 29> WorkPictures2;  // numbered work pictures, 28 used
  std::vector<uint8_t> DecodeBuffer;
  Tvr_Mem8bit OverlaySheet;  // "Mt1" or "MazRoad"
  Tvr_Mem8bit CoastSheet;    // "Coast" or "Coast2"
  int32_t WaterScrollX = 0;
  int32_t WaterScrollY = 0;
  int32_t WaterFlowX = 0;
  int32_t WaterFlowY = 0;
  std::array<uint8_t, 1024> PhaseTable{};
  std::array<uint8_t, 1024> DelayTable{};
  std::vector<std::unique_ptr<TKeld_CahPic>> CachePictures;  // 300, one per tile-cache cell
  std::vector<std::unique_ptr<Tvr_PlainPic>> GroundTextures;
  // pic\Keld_Com12, 11, 10, 8, 7, 6, 5, 4, 3, 2 and pic\Keld_Com.mrg: searched in this order.
  std::array<std::unique_ptr<Tvr_MrgFile>, 11> ComArchives;
  std::unique_ptr<Tvr_MrgFile> WorkPicArchive;  // pic\workpic2.mrg
  // pic\Keld_J5, J4, J3, J2 and pic\Keld_J.mrg.
  std::array<std::unique_ptr<Tvr_MrgFile>, 5> TextureArchives;
  Tvr_PlainPic WorkTile;  // 48 x 48 scratch tile for edge blending
  Tvr_Mem8bit MaskSheet;  // "Mask3" blend masks
  Tvr_CacheArray<TKeld_CahPic> TileCache;
  std::array<std::unique_ptr<Tvr_MrgFile>, 11> MapArchives;  // pic\MapMrg15.mrg down to pic\MapMrg5.mrg
  std::array<std::unique_ptr<Tvr_MrgFile>, 2> SeaArchives;   // dat\SeaBK.mrg, dat\SeaBK1.mrg

  // Steps of construction and loading.
  void LoadCatalogue();
  void LoadGroundTextures();
  void LoadWorkPictures();
  void OpenSeaArchives();
  // The safe tiles of the six world maps (keld_draw_ground.cpp): 30 regions
  // of each, stored column by column.
  void BuildRescueTables();
  // Moves (X, Y) on world map 1000..6000 to the safe tile of the region that
  // holds it; other maps, and a point on a region's last pixel row or
  // column, stay as they are.
  void RescuePoint(int32_t MapNumber, int32_t& X, int32_t& Y) const;
  // Sets BattleGround for a battle at pixel (X, Y) of a man facing Dir:
  // 10000, 1000 more when Dir is not 1..4, plus a special object's term, or
  // 100 (mountains) or 200 (water) and the prevailing terrain class (1 when
  // none prevails).
  void BattleGroundAt(uint16_t X, uint16_t Y, uint8_t Dir);
  // True, with its term added to BattleGround, when a list-0 placement of a
  // special picture lies within one tile of (TX, TY).
  bool SpecialObjectNear(int32_t TX, int32_t TY);

  // -- Drawing a frame (keld_draw_frame.cpp, keld_draw_pieces.cpp,
  // keld_draw_objects.cpp) -----------------------------------------------------
  // The ground pass for view origin (X, Y): ground tiles, coast and overlay
  // pieces and list 0 into the back buffer; DepthObjects gets the list-1
  // placements near the view, for the depth-sorted pass.
  void DrawFrame(int32_t X, int32_t Y, std::vector<int32_t>& DepthObjects);
  // Fills the cache pictures of the visible window that are not prepared yet.
  void PrepareGround();
  // Index into GroundTextures for a terrain code; -1 for no texture.
  int32_t GroundPicture(uint8_t Code) const;
  // Sets TexX, TexY: where tile (Col, Row) takes its piece of the texture.
  void TextureOrigin(int32_t Col, int32_t Row, uint8_t Code);
  // Blends the higher-ranked neighbours' edges into the tile's cache picture.
  void BlendTile(int32_t Col, int32_t Row);
  void SortNeighbours();
  void BlendEdge(int32_t Col, int32_t Row, int32_t MaskCol, int32_t MaskRow, uint8_t Code);
  void DrawCoastPieces();
  void DrawOverlayPieces();
  void DrawGroundObjects();
  // Appends the list-1 indices near the view (a wider window than the view).
  void CollectDepthObjects(std::vector<int32_t>& Indices);
  bool DrawPlacement(int32_t X, int32_t Y, int32_t Index, int32_t DrawIndex);
  void DrawUpperObjects();
  void DrawTopObjects();
  // Frees the slots loaded longest ago until the cache fits PictureBudget.
  void TrimPictureCache();
  void SetHoverWorkKind();
  // Gathering-work kind of a picture id (1 chopping .. 4 farming), -1 none.
  static int32_t WorkKindOfPicture(int32_t PictureId);
  // The cell's byte k, 0 for a cell outside the 640 x 480 grid.
  uint8_t CellByte(int32_t Col, int32_t Row, int32_t K) const {
    if (Col < 0 || Col >= kMaxCols || Row < 0 || Row >= kMaxRows) return 0;
    return Cell(Col, Row)[K];
  }
  // The neighbours of the tile being blended: rank, code, mask column, mask row.
  struct TNeighbour {
    uint8_t Rank = 0;
    uint8_t Code = 0;
    uint8_t MaskCol = 0;
    uint8_t MaskRow = 0;
  };
  std::array<TNeighbour, 8> Neighbours{};

 private:
  // Draws list List near the view: the window of lists 0, 2 and 3.
  void DrawPlacementList(int32_t List, bool TrackObjects);
  // Draws placement P of a list at its screen point; false when its picture
  // number names no catalogue entry.
  bool DrawPlacementRecord(const TKeld_Placement& P, int32_t DrawIndex, bool& Picked);
  void DrawCoastPiece(int32_t Col, int32_t Row, uint8_t Code);
  void DrawMountainPiece(int32_t Col, int32_t Row, uint8_t Code);
  void DrawMazePiece(int32_t Col, int32_t Row, uint8_t Code);

  // Walk blocks across and down the map, the size kept inside the table.
  int32_t WalkCols() const;
  int32_t WalkRowsInMap() const;
  Tvr_MrgFile& KeldCom() { return *ComArchives[10]; }   // pic\Keld_Com.mrg
  Tvr_MrgFile& KeldCom4() { return *ComArchives[7]; }   // pic\Keld_Com4.mrg
  Tvr_MrgFile& KeldCom5() { return *ComArchives[6]; }   // pic\Keld_Com5.mrg
  Tvr_MrgFile& KeldJ() { return *TextureArchives[4]; }  // pic\Keld_J.mrg
  // Loads entry Name of Archive into Sheet from its first byte; a missing or
  // damaged entry is logged and leaves Sheet as it was.
  static void LoadSheet(Tvr_MrgFile& Archive, const std::string& Name, Tvr_Mem8bit& Sheet);
  // Decodes a 480 x 384 texture entry into DecodeBuffer and converts the
  // buffer into Pic (whatever it holds when nothing could be decoded).
  void DecodeTexture(Tvr_MrgFile& Archive, int32_t Index, Tvr_PlainPic& Pic);
  // The default texture "Dirt1" into Pic; black when pic\Keld_J.mrg lacks it.
  void DecodeDefaultTexture(Tvr_PlainPic& Pic);
  // Empties the map: size 0 x 0, no cells, lists or walk blocks.
  void ClearMapData();
  // Reads an unpacked map entry into the map fields; false when it is refused.
  bool ReadMapEntry(const std::vector<uint8_t>& Data, int32_t Length);

  TIJL_JpgToBmp Decoder;
};

// The outdoor map drawer; none outside the game stage.
extern TKeld_Draw* vr_KeldDraw;
