/*
 * Connects the item table to the picture code through two callbacks, one answering for a single id
 * and one listing the looks of all items.
 */
#include "data/item_picture_binding.h"

#include "data/item_table.h"
#include "resources/item_pictures.h"

void BindItemPictures() {
  vd::ItemPictureSource source;
  source.Pictures = [](uint16_t itemId) -> std::optional<vd::ItemPictureNames> {
    // An unknown id maps to slot 0, so once the table is loaded it gets that record's names, not
    // nullopt.
    const uint16_t slot = ItemSlotOfId(itemId);
    // Before the table is loaded it has no slots at all.
    if (slot >= ItemTable.size()) return std::nullopt;
    const Item3Record& record = ItemTable[slot];
    return vd::ItemPictureNames{record.PicNo, record.GroundPic.str()};
  };
  source.Looks = [] {
    std::vector<vd::ItemLookNames> looks;
    for (size_t k = 1; k <= ItemTopSlot && k < ItemTable.size(); ++k) {
      const Item3Record& item = ItemTable[k];
      if (item.ItemId == 0) continue;
      looks.push_back({item.ItemId, item.LookName1.str(), item.LookName2.str()});
    }
    return looks;
  };
  vd::InstallItemPictureSource(std::move(source));
}
