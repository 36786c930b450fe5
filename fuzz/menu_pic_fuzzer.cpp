// The named picture cache's entries: a menu picture entry, an 8-bit sprite
// entry of KComMrg.mrg and a payment QR stream, each drawn over two frames
// onto a picture and a display surface, stretched and hit-tested.
//
// Input: a byte choosing the picture quality, then three parts (see
// fuzz_support.h): the menu entry, the sprite entry and the QR stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "resources/cache_pic_db.h"
#include "support/archive_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  vdfuzz::Host();
  vdfuzz::Parts in(Data, Size);
  const uint8_t quality = in.Byte();
  const std::string menu = in.Next(), sprite = in.Next(), qr = in.Next();
  vdfuzz::WriteScratchFile("pic\\menu.mrg", vdtest::ArchiveWriter().Add("m", menu).Build());
  vdfuzz::WriteScratchFile("pic\\KComMrg.mrg", vdtest::ArchiveWriter().Add("k", sprite).Build());

  // A small pool: the cache is made anew for every input.
  PoolBudget = 1 << 14;
  Tvr_CachePicDB cache(vdfuzz::Scratch().Path() + "pic/menu.mrg");
  cache.SetPictureQuality(quality % 3);
  cache.QrStreamSource = [&](int32_t Which) -> std::span<const uint8_t> {
    if (Which != 0) return {};
    return {reinterpret_cast<const uint8_t*>(qr.data()), qr.size()};
  };
  Tvr_PlainPic canvas(64, 48), surface(64, 48);
  const int32_t ids[] = {cache.GetPictureId("m"), cache.GetPictureId("k"), cache.QrFirstId()};
  for (int frame = 0; frame < 2; ++frame) {
    for (int32_t id : ids) {
      cache.DrawToPic(id, canvas, -2, 3, true);
      cache.DrawRectToPic(id, canvas, 5, 5, TRect{1, 1, 9, 7}, false);
      cache.DrawToSurface(id, surface, 7, -1, frame == 0);
      cache.StretchToSurface(id, surface, TRect{0, 0, 30, 20}, TRect{0, 0, 3, 2}, true);
      cache.IsOpaqueAt(id, 1, 1);
      int32_t w, h;
      cache.PictureSize(id, w, h);
    }
    cache.Tick();
  }
  return 0;
}
