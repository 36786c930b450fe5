#pragma once
// Item pictures: the 36 x 36 icon of bags, slots, shops and tooltips, the
// 120 x 120 picture of detail views and the picture an item shows on the
// ground. Icons and ground pictures are kept in fixed rings of slots that
// fill from slot 0 and then replace the slot filled longest ago; only the
// large picture last drawn is kept. Icons and large pictures are drawn on
// the display's back surface, ground pictures into BackBuffer.
//
// Entry names come from the item record: "bm" and "jg" with the picture
// number in five digits for the icon and the large picture, the ground
// picture name for the ground picture. The item archives are searched
// "pic\add10.mrg" down to "pic\add2.mrg", then "pic\add.mrg", then
// "pic\items.mrg": the first that holds a name wins. A picture that no
// archive holds (or that is damaged) shows as transparent, never as the
// picture of another item.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "resources/display_surfaces.h"
#include "resources/jpeg_entry.h"
#include "resources/plain_pic.h"

class Tvr_MrgFile;

inline constexpr int32_t kItemIconSize = 36;
inline constexpr int32_t kItemLargeSize = 120;
inline constexpr int32_t kItemGroundSize = 36;
inline constexpr int32_t kItemGroundSmallSize = 27;
inline constexpr int32_t kMaxIconSlots = 200;
inline constexpr int32_t kMaxGroundSlots = 80;

// Ring sizes, set by the stage controller before it makes the object, from
// the picture quality (see ItemSlotCountsForQuality). Default: quality 2.
extern int32_t IconSlotCount;
extern int32_t GroundSlotCount;
// Quality 0: 100 icons, 40 ground slots, icons in memory only; quality 1:
// the same with icons also on a display surface; quality 2: 200 and 80 on a
// surface. Sets IconSlotCount and GroundSlotCount and returns IconsOnSurface.
bool ItemSlotCountsForQuality(int32_t Quality);

// The greyed form of a 5-6-5 icon pixel: 0 (the key) stays 0, any other
// pixel becomes the grey of its brightness, at least 0x0821.
uint16_t GreyedIconPixel(uint16_t Pixel);

// "bm00007" for Prefix "bm" and number 7.
std::string ItemPictureName(const char* Prefix, uint16_t Number);

class Tvr_DXSurItemDB {
 public:
  // Archive numbers of FindPictureEntry.
  static constexpr int32_t kItemsArchiveNo = 0;
  static constexpr int32_t kAddArchiveNo = 1;

  explicit Tvr_DXSurItemDB(bool IconsOnSurface);
  ~Tvr_DXSurItemDB();
  Tvr_DXSurItemDB(const Tvr_DXSurItemDB&) = delete;
  Tvr_DXSurItemDB& operator=(const Tvr_DXSurItemDB&) = delete;

  // Opens Path as the base archive (DataRoot + "pic\items.mrg") and the
  // expansion archives beside it under DataRoot.
  void OpenArchives(const std::string& Path);
  // The entry of Name in the first archive that holds it, and that archive's
  // number (10..2 the expansions, 1 "pic\add.mrg", 0 the base); -1 when none
  // holds it.
  int32_t FindPictureEntry(const std::string& Name, int32_t& ArchiveNo) const;
  Tvr_MrgFile* ArchiveByNo(int32_t ArchiveNo) const;

  // The item's icon with its top-left at (X, Y) of BackSurface. Value is not used.
  void DrawIcon(int32_t X, int32_t Y, uint16_t ItemId, bool Transparent);
  void DrawIcon(int32_t X, int32_t Y, uint16_t ItemId, int32_t Value, bool Transparent) {
    (void)Value;
    DrawIcon(X, Y, ItemId, Transparent);
  }
  // The item's icon greyed at (X, Y) of BackSurface, keyed: every pixel takes
  // the grey of its brightness (a pixel that is not 0 stays visible).
  void DrawIconGreyed(int32_t X, int32_t Y, uint16_t ItemId);
  // The item's icon into the left 36 x 36 pixels of DragSurface.
  void PutIconOnDragSurface(uint16_t ItemId);
  // DragSurface on PrimarySurface at the client point (X, Y), transparent;
  // the cursor shows a dragged item with it after the flip of each frame. It
  // needs no item pictures, so a drag outside the game is shown too.
  static void DrawDragSurface(int32_t X, int32_t Y);
  // Where DrawDragSurface puts the client point (X, Y) on the primary surface.
  static TPoint DragSurfaceOrigin(int32_t X, int32_t Y, const TDisplayWindow& Window);
  // The item's 120 x 120 picture at (X, Y) of BackSurface, opaque; decoded
  // only when the item differs from the one drawn last. Value is not used.
  void DrawLargePicture(int32_t X, int32_t Y, uint16_t ItemId);
  void DrawLargePicture(int32_t X, int32_t Y, uint16_t ItemId, int32_t Value) {
    (void)Value;
    DrawLargePicture(X, Y, ItemId);
  }
  // Decodes the item's large picture into the caller's Pic (120 x 120).
  void LoadLargePicture(uint16_t ItemId, Tvr_PlainPic& Pic);
  // The part Rect of Pic on BackSurface with Rect's top-left at (X, Y),
  // black transparent, clipped.
  void DrawIconPic(int32_t X, int32_t Y, const TRect& Rect, const Tvr_PlainPic& Pic);

  // The item's ground picture (36 or 27 pixels) into BackBuffer at (X, Y),
  // black transparent. Returns false when (MouseX, MouseY) lies on a visible
  // pixel of it: the player points at the item.
  bool DrawGroundPicture(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t ItemId);
  bool DrawGroundPictureSmall(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t ItemId);
  // The 36-pixel ground picture centred on (X, Y). Variant and the third
  // value are not used.
  void DrawGroundPictureCentred(int32_t X, int32_t Y, uint16_t ItemId, uint16_t Variant = 0, int32_t Unused = 0);
  // The shadow of the item's ground picture (Kind 1: of the 36-pixel one, 2:
  // of the 27-pixel one) into BackBuffer; only for an item whose ground
  // pictures are still in a slot.
  void DrawGroundShadow(int32_t X, int32_t Y, uint16_t ItemId, int32_t Kind);

  // -- Ring state, public for the tests --
  // The icon slot holding ItemId or the first free one; -1 when every slot
  // holds another item.
  int32_t FindIconSlot(uint16_t ItemId) const;
  int32_t FindGroundSlot(uint16_t ItemId) const;
  uint16_t IconSlotItem(int32_t Slot) const { return IconSlots.at(Slot).ItemId; }
  uint16_t GroundSlotItem(int32_t Slot) const { return GroundSlots.at(Slot).ItemId; }
  const Tvr_PlainPic& IconPic(int32_t Slot) const { return *IconSlots.at(Slot).Pic; }
  const Tvr_PlainPic& GroundPic(int32_t Slot) const { return *GroundSlots.at(Slot).Pic; }
  const Tvr_PlainPic& GroundPicSmall(int32_t Slot) const { return *GroundSlots.at(Slot).Small; }
  // Counts of entries decoded so far (icons, ground pictures, large pictures).
  int32_t IconLoads = 0;
  int32_t GroundLoads = 0;
  int32_t LargeDecodes = 0;

  bool IconsOnSurface = false;
  int32_t IconRingPos = 0;
  int32_t GroundRingPos = 0;
  uint16_t LastLargeId = 0;

 private:
  struct TIconSlot {
    uint16_t ItemId = 0;
    std::unique_ptr<Tvr_PlainPic> Pic;
  };
  struct TGroundSlot {
    uint16_t ItemId = 0;
    std::unique_ptr<Tvr_PlainPic> Pic;
    std::unique_ptr<Tvr_PlainPic> Small;
    int32_t ShadowKind = 0;
    std::unique_ptr<Tvr_PlainPic> Shadow;
  };

  int32_t GetIconSlot(uint16_t ItemId);
  int32_t GetGroundSlot(uint16_t ItemId);
  void LoadIcon(int32_t Slot, uint16_t ItemId);
  void CopyIconToSurface(int32_t Slot);
  void LoadGroundPictures(int32_t Slot, uint16_t ItemId);
  // Loads the 16-bit picture entry Name into Pic; false (Pic untouched) when
  // no archive holds it or the entry is damaged.
  bool LoadPictureEntry(const std::string& Name, Tvr_PlainPic& Pic);
  bool DecodeLargePicture(uint16_t ItemId, Tvr_PlainPic& Pic);

  std::unique_ptr<Tvr_MrgFile> ItemsArchive;
  std::unique_ptr<Tvr_MrgFile> AddArchive;
  std::array<std::unique_ptr<Tvr_MrgFile>, 9> AddArchives;  // add2 .. add10
  TIJL_JpgToBmp Decoder;
  Tvr_PlainPic LargePic;
  std::unique_ptr<Tvr_PlainPic> LargeSurface;
  std::unique_ptr<Tvr_PlainPic> IconSurface;
  std::vector<TIconSlot> IconSlots;
  std::vector<TGroundSlot> GroundSlots;
};

// The one item picture store while the game stage runs.
extern Tvr_DXSurItemDB* vr_DXSurItemDB;
