#pragma once
// The interior of an organisation headquarters (scene kinds 6 and 7): the
// object tables and the current template, the placement categories of the
// map, the room's set-up on entry, the three drawing lists of object pieces
// (floor, standing, trap), the cell grid of the joined walls, the block grid
// and the drawing of the normal view, of the battle's objects and of the
// arrangement scene.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "features/housing/arrange_press.h"
#include "features/housing/interior_block_grid.h"
#include "features/housing/interior_object_tables.h"
#include "features/housing/keld_npc_module.h"
#include "platform/geometry.h"
#include "resources/mem8bit.h"

class TKKeld_CachePic;
class TKeld_KBuildingNPC;
struct TPTPair;

// The scene and rectangles of a headquarters map.
struct THqZoneSetup {
  std::string Scene;  // empty: no scene is loaded
  bool SetsRects = false;
  int32_t Place[4] = {0, 0, 0, 0};  // left, top, right, bottom (inclusive cells)
  int32_t Free[4] = {0, 0, 0, 0};
};

class TKeld_KDraw {
 public:
  static constexpr int32_t kListSize = 2500;
  static constexpr int32_t kLayers = 3;
  static constexpr int32_t kHitSlots = 101;
  static constexpr int32_t kCells = TInteriorBlockGrid::kCells;

  // Reads the tables when Pic\Keld_Kbjs.pkb exists, makes the picture cache
  // and the object store, loads the marker sheet and the effect sprites;
  // the block grid starts all blocked.
  TKeld_KDraw();
  ~TKeld_KDraw();
  TKeld_KDraw(const TKeld_KDraw&) = delete;
  TKeld_KDraw& operator=(const TKeld_KDraw&) = delete;

  // -- Object tables and the current template ----------------------------------------
  void LoadObjectTables();
  const RObjectPicInfo& PicInfo(uint16_t PictureId) const { return FTables.PicInfo(PictureId); }
  // Template T read, its kind forced by id: 98..104 and 109..159 stand
  // (kind 1), 105..108 lie flat (kind 7).
  void ReadTemplate(int32_t T);
  void SelectTemplate(int32_t T);
  // The drawing layer of a template kind: 0..3 standing (1), 4 and 5 trap
  // (2), others floor (0).
  static uint8_t LayerOfKind(uint8_t Kind);
  uint8_t CurrentLayer() const { return LayerOfKind(FTemplate.Kind); }
  uint16_t FTemplateId = 0;
  uint16_t FCategoryFirst = 0;
  uint8_t FVariant = 0;
  RFurnitureTemplate FTemplate;

  // -- Categories -----------------------------------------------------------------------
  static constexpr size_t kTableASize = 11, kTableBSize = 42, kTableBShown = 34, kTableCSize = 9;
  // Which table a map uses: 0 none, 1 A (grounds, battle views), 2 B (inner
  // rooms), 3 C (halls).
  static int32_t TableOfMap(int32_t Map, bool BattleView);
  // The table of the current map.
  int32_t MapTable() const;
  std::span<RFurnitureCategory> Categories(int32_t Table);
  std::span<const RFurnitureCategory> Categories(int32_t Table) const;
  // The name of entry I of table Table, GBK; empty outside.
  static std::string CategoryName(int32_t Table, int32_t I);
  // The name of the category whose first id is FirstId: the first of table
  // C, then A, then the shown entries of B; empty for none.
  static std::string NameOfFirstId(int32_t FirstId);
  void InitCategories();
  void SetCategoryOf(int32_t T);
  uint16_t CategoryStartOf(int32_t T) const;
  int32_t VariantCountOf(int32_t FirstId) const;
  // The right button while arranging: the next variant of the category.
  void NextVariant();

  // -- The map ------------------------------------------------------------------------------
  // The scene and rectangles a map loads (BattleView: the battle shows a
  // headquarters).
  static THqZoneSetup ZoneSetupOf(int32_t Map, bool BattleView);
  void EnterZoneMap(int32_t Map);
  // The last cell x on which something may stand in the halls; -1 for other maps.
  static int32_t HallLimitOf(int32_t Map);
  // The eight halls 9606..9613.
  static bool IsHallMap(int32_t Map);
  int32_t FPlace[4] = {0, 0, 0, 0};
  int32_t FFree[4] = {0, 0, 0, 0};

  // -- Geometry and the block grid ---------------------------------------------------------
  void PixelToCell(int32_t X, int32_t Y, int32_t& Col, int32_t& Row) const { FBlocks.PixelToCell(X, Y, Col, Row); }
  void CellToPixel(int32_t Col, int32_t Row, int32_t& X, int32_t& Y) const { FBlocks.CellToPixel(Col, Row, X, Y); }
  void SnapToCell(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const { FBlocks.SnapToCell(X, Y, SX, SY); }
  // True also outside the 300 x 300 grid.
  bool IsCellBlocked(int32_t Col, int32_t Row) const { return FBlocks.IsCellBlocked(Col, Row); }
  bool IsPixelBlocked(int32_t X, int32_t Y) const { return FBlocks.IsPixelBlocked(X, Y); }
  void SetCell(int32_t Col, int32_t Row, uint8_t Blocked) { FBlocks.SetCell(Col, Row, Blocked); }
  // The cell under a screen point for the view origin held.
  void ScreenToCell(int32_t SX, int32_t SY, int32_t& Col, int32_t& Row) const;
  int32_t GridWidth() const { return FBlocks.GridWidth(); }
  int32_t GridHeight() const { return FBlocks.GridHeight(); }
  // The block grid of the map's stored layout (the hall entrance open
  // outside battles), and of the arrangement (the entrance closed).
  void RebuildBlockMap();
  void RebuildEditBlockMap();
  // The hall tables of the map: its floor freed and its furniture cells
  // blocked, and its entrance freed; nothing on other maps.
  void OpenRoomFloor();
  void OpenRoomEntrance();
  TInteriorBlockGrid FBlocks;

  // -- Drawing lists and cells --------------------------------------------------------------
  // Into list List (0 floor, 1 standing, 2 trap); Sort keeps it in (depth
  // key, x key) order; a full list drops the piece.
  void AddPiece(int32_t PictureId, int32_t X, int32_t Y, bool Sort, int32_t ObjectIndex, int32_t List);
  // The pieces of the current template at (X, Y) for object ObjectIndex, as
  // a stored layout is redrawn (unsorted; walls take a random variant).
  void AddTemplatePieces(int32_t X, int32_t Y, int32_t ObjectIndex);
  // The current template into the map's layout (and the working copy), or
  // into the arrangement layout, with its pieces sorted in.
  void PlaceInMapLayout(int32_t X, int32_t Y);
  void PlaceInEditLayout(int32_t X, int32_t Y);
  // Every list, cell and count emptied and the block grid all free.
  void ClearDrawing();
  int32_t ListCount(int32_t List) const { return FListCounts[static_cast<size_t>(List)]; }
  const RDrawPiece& Piece(int32_t List, int32_t I) const {
    return FLists[static_cast<size_t>(List)][static_cast<size_t>(I)];
  }
  // The wall variant and object of a cell of layer L (0 outside).
  struct TWallCell {
    uint16_t Variant = 0;
    int32_t Object = 0;
  };
  const TWallCell& WallCell(int32_t X, int32_t Y, int32_t L) const;

  // -- Finding objects -----------------------------------------------------------------------
  // The arrangement's objects whose footprint holds the cell (not the
  // cabinets and guardian altars), and the working copy's (all).
  void FindObjectsAt(int32_t X, int32_t Y);
  void CollectObjectsAt(int32_t X, int32_t Y);
  std::array<int32_t, kHitSlots> FHits{};
  int32_t FHitCount = 0;

  // -- The arrangement ----------------------------------------------------------------------
  // The place action: the current template at (X, Y) when it may stand
  // there, its category's limit is not reached and the stock gives a piece.
  void PlaceAtCell(int32_t X, int32_t Y);
  // Whether the current template may stand at (X, Y) in the arrangement.
  bool CanPlaceAt(int32_t X, int32_t Y);
  // Whether the current template's footprint at (X, Y) meets an arranged
  // object of its own sort (rugs, kind 7, meet rugs; the others meet
  // standing objects and traps, and the altar square while a guardian
  // altar stands).
  bool OverlapsObject(int32_t X, int32_t Y, uint8_t Kind) const;
  // The left press in the arrangement scene (the undo copy is taken, the
  // press held) and its release.
  void ArrangePress();
  void ArrangeRelease();
  void DeleteAt(int32_t X, int32_t Y);
  void PickUpAt(int32_t X, int32_t Y);
  // [0x93, 5, map] and three bytes (template, x, y) per sent object.
  void SendArrangement();
  uint8_t FArranging = 0;
  TArrangePress FPress;  // the left button as the scene's update sees it
  uint8_t FPreviewOk = 0;
  uint8_t FOverlay = 0;

  // -- Drawing ---------------------------------------------------------------------------------
  // The normal view: the ground and the floor layer; Standing gets the
  // standing pieces near the view for the camera.
  void DrawRoom(int32_t VX, int32_t VY, std::vector<int32_t>& Standing);
  void DrawObjectPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry);
  void DrawTrapPiece(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t Entry);
  void DrawTrapByObject(int32_t VX, int32_t VY, uint8_t Checker, uint8_t Tint, int32_t X, int32_t Y, int32_t Object);
  // Whether a piece at the cell is on screen: the battle's cell test with
  // Screens bands of 600 pixels and Rows rows of the object's height.
  bool IsPieceOnScreen(int32_t VX, int32_t VY, int32_t X, int32_t Y, int32_t Screens, int32_t Rows) const;
  // The renderer's entry to the picture cache: wall pieces (pictures 1..6)
  // are drawn joined to the wall pieces of their neighbour cells.
  void DrawJoinedPiece(int32_t VX, int32_t VY, uint8_t State, int32_t ObjectIndex, uint8_t Checker, uint8_t Tint,
                       int32_t PictureId, uint8_t ListKind, int32_t CellY, int32_t CellX);
  // The pictures a piece of picture P in layer L at (X, Y) is drawn as, each
  // with the pixels it is drawn higher: stone wall segments (1..3) joined to
  // the segments at (X + 1, Y) and (X, Y + 1), wooden ones (4..6) to their
  // four neighbours; other pictures as they are. The count (1 or 2).
  struct TJoinedPicture {
    int32_t Picture = 0;
    int32_t Lift = 0;
  };
  int32_t JoinedWallPictures(int32_t P, int32_t L, int32_t X, int32_t Y, std::array<TJoinedPicture, 2>& Out) const;
  // The picture a damaged object (states 3, 4) shows for picture P and the
  // pixels it moves; 0 when the piece is not drawn.
  static int32_t DamagePictureOf(uint16_t ItemId, uint8_t State, int32_t P, int32_t& DX, int32_t& DY);
  // Arranging: every list, the cursor and the blocked-cell overlay.
  void DrawArrangement(int32_t VX, int32_t VY);
  void EdgeScroll();
  // 1 up, 2 down, 3 left, 4 right.
  void ScrollView(int32_t Direction);
  void DrawAllLists();
  void DrawCursor();
  void DrawBlockOverlay();
  void SetMousePoint(int32_t X, int32_t Y) {
    FMouseX = X;
    FMouseY = Y;
  }
  // The click target of the object whose piece is drawn (by its kind).
  TKeld_NPCModule* AsModule(const void* Obj) const;
  // The name of the guardian of the altar under the mouse, over its figure.
  void DrawGuardianCaption(const TKeld_NPCModule& Target);
  // The gas and fire of the trap pillars in a battle of kind 5, for picture
  // Picture drawn at (Left, Top).
  void DrawTrapEffects(int32_t Picture, int32_t Left, uint8_t State, int32_t Top);
  // The trap effects' frames (gas 0..16, fire 0..53) and when they last stepped.
  uint8_t FGasFrame = 0, FFireFrame = 0;
  uint32_t FGasTime = 0, FFireTime = 0;
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FViewX = 0, FViewY = 0;
  // The origin the arrangement scene draws at this frame (the edge scroll's
  // new origin counts from the next one).
  int32_t FDrawX = 0, FDrawY = 0;
  int32_t FCornerX = 0, FCornerY = 0;
  // 0..99: each drawn frame of the rooms advances it; in a battle the
  // collapsing object and the fired trap set it to their shot frame, and a
  // trap the server reports hit (46001..46999) starts it at 0. The
  // animated pictures step on its even values, the falling rock (picture
  // 912) drops with it.
  uint8_t FFrameCounter = 0;
  uint16_t FPieceCounter = 0;
  std::array<uint8_t, 1024> FPhases{};
  // Rows 33..65 the blocked-cell marker, 66..98 delete, 99..131 move.
  Tvr_Mem8bit FMarkerSheet;
  // Sprites 7..39 of pic\Tenth.mrg at 0..32.
  std::array<Tvr_Mem8bit, 33> FEffectSprites{};
  TKKeld_CachePic& Pictures() { return *FPictures; }

  // -- Flags of the headquarters ----------------------------------------------------------
  // 1 after a click on a locked cabinet (72, 80) and while a facility is in
  // use, 0 after one on an open cabinet (73, 74); the cabinet's requests
  // carry it.
  uint8_t CabinetFlag = 0;

  // -- The objects of a headquarters battle ------------------------------------
  // Per placed object of the battle's layout the zone object bound to it
  // (-1 none), filled when the battle sets its siege objects up.
  std::vector<int32_t> FBattleObjectLinks;
  // Placed object Index for a view origin: its standing pieces and its trap
  // pieces, with the checker and tint of the battle's highlight.
  void DrawPlacedObject(int32_t VX, int32_t VY, int32_t Index, uint8_t Checker, uint8_t Tint);
  // The piece at cell (Row, Col) (the battle grid's row is the layout's x)
  // of the placed object bound to zone object Obj; a trap there is drawn by
  // its object's trap picture.
  void DrawObjectCell(int32_t VX, int32_t VY, int32_t Obj, int32_t Row, int32_t Col, uint8_t Checker, uint8_t Tint);

 private:
  void DrawGround(int32_t VX, int32_t VY);
  void DrawMarker(int32_t X, int32_t Y, int32_t Row);
  // Pieces of the current template at (X, Y) for object I; GuardianCells
  // are the cells of the figures 1006, 1007 and 1008.
  void AddPlacedPieces(int32_t X, int32_t Y, int32_t I, bool Sort, const int32_t (&GuardianCells)[3][2]);
  // Whether cell (X, Y) of layer L holds a wall segment of variants First..First + 2
  // (in a battle, one not destroyed).
  bool IsWallNeighbour(int32_t X, int32_t Y, int32_t L, int32_t First) const;
  void DrawEffectFrame(int32_t Sprite, int32_t X, int32_t Y, const TRect& Frame);
  // A wall piece: a random variant First .. First + 2 written into the cell grid.
  void AddWallPiece(int32_t First, int32_t X, int32_t Y, int32_t I, uint8_t L, bool Sort);
  void FindIn(int32_t Slot, bool Exclude, int32_t X, int32_t Y);
  // The notice and true when the current category's placing limit is reached.
  bool LimitReached() const;
  // Blocks the footprints of the standing objects of layout slot Slot and
  // frees the passages of its gates.
  void BlockStandingObjects(int32_t Slot);
  TInteriorObjectTables FTables{false};
  std::unique_ptr<TKKeld_CachePic> FPictures;
  std::unique_ptr<TKeld_KBuildingNPC> FStore;
  std::vector<std::array<RDrawPiece, kListSize>> FLists;
  std::array<int32_t, kLayers> FListCounts{};
  // The entries of each placed object in the standing list and in the trap
  // list, in list order: object O's entries of list L + 1 are
  // FObjectEntries[L][FObjectFirst[L][O] .. FObjectFirst[L][O + 1] - 1].
  // Taken again from the lists after they change, so that drawing one object
  // does not walk the lists.
  void IndexObjectEntries();
  // Object's entries of list List + 1 (1 standing, 2 trap), in list order.
  std::span<const int32_t> ObjectEntries(int32_t List, int32_t Object);
  std::array<std::vector<int32_t>, 2> FObjectFirst;
  std::array<std::vector<int32_t>, 2> FObjectEntries;
  bool FObjectEntriesStale = true;
  std::vector<TWallCell> FWallCells;
  std::array<RFurnitureCategory, kTableASize> FTableA{};
  std::array<RFurnitureCategory, kTableBSize> FTableB{};
  std::array<RFurnitureCategory, kTableCSize> FTableC{};
  std::vector<TPTPair> FGroundElements;
};

// The headquarters interior; made by the world build.
extern TKeld_KDraw* vr_KDraw;
