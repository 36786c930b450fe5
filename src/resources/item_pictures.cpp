/*
 * Keeps one process-wide set of item table callbacks, built on first use, so installing replaces
 * what later Ask calls read and an unset callback yields an empty answer.
 */
#include "resources/item_pictures.h"

namespace vd {
namespace {
ItemPictureSource& Source() {
  static ItemPictureSource source;
  return source;
}
}  // namespace

void InstallItemPictureSource(ItemPictureSource source) {
  Source() = std::move(source);
}

std::optional<ItemPictureNames> AskItemPictures(uint16_t itemId) {
  const ItemPictureSource& s = Source();
  if (!s.Pictures) return std::nullopt;
  return s.Pictures(itemId);
}

std::vector<ItemLookNames> AskItemLooks() {
  const ItemPictureSource& s = Source();
  if (!s.Looks) return {};
  return s.Looks();
}

}  // namespace vd
