#pragma once
// What the item pictures and the role looks need of the item table: the
// picture names of an item's record and the look names of every item. The
// pictures know no tables: the tables install these answers once at start
// (BindItemPictures in the data area), and every member is called only when
// set. A member left empty answers as an item table that is not loaded yet.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vd {

// The picture names an item's record gives.
struct ItemPictureNames {
  uint16_t PicNo = 0;     // icon "bm" / large picture "jg" number
  std::string GroundPic;  // the ground picture's entry name
};

// The two look models of an item (GBK, as stored).
struct ItemLookNames {
  uint16_t ItemId = 0;
  std::string Female;
  std::string Male;
};

struct ItemPictureSource {
  // The names of the record an item id maps to (an unknown id maps to slot
  // 0's record). Unset: none.
  std::function<std::optional<ItemPictureNames>(uint16_t itemId)> Pictures;
  // The looks of the table's items from slot 1 up to the top slot, slots
  // without an item left out. Unset: none.
  std::function<std::vector<ItemLookNames>()> Looks;
};

// Replaces the answers; the pictures read them at each use.
void InstallItemPictureSource(ItemPictureSource source);

// The members' answers, or the unset answer while a member is empty.
std::optional<ItemPictureNames> AskItemPictures(uint16_t itemId);
std::vector<ItemLookNames> AskItemLooks();

}  // namespace vd
