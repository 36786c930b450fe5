#pragma once
// A test folder with role archives and palette files, the item records that
// name looks, a compositor over them and a small picture to draw into.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "platform/geometry.h"
#include "platform/headless_host.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "ui/picture_hover_binding.h"

namespace spritetest {

// A cleared picture to draw into.
struct Canvas : Tvr_PlainPic {
  explicit Canvas(int32_t w = 400, int32_t h = 400) : Tvr_PlainPic(w, h) {
    std::fill_n(Pixels, static_cast<size_t>(w) * h, uint16_t{0});
  }
};

class RoleTest : public ::testing::Test {
 protected:
  // The compositor reads its look names from the item table, and a figure hit
  // under the mouse reaches the window manager, as in the game.
  RoleTest() {
    BindItemPictures();
    BindPictureHover();
  }
  ~RoleTest() override {
    for (const auto& [slot, record] : savedItems_) ItemTable[slot] = record;
    ItemTopSlot = savedTop_;
  }

  // Puts an item with the female and male look names into the item table.
  void AddLookItem(uint16_t id, const std::string& female, const std::string& male) {
    size_t slot = static_cast<size_t>(ItemTopSlot) + 1;
    savedItems_.emplace(slot, ItemTable[slot]);
    Item3Record r;
    r.ItemId = id;
    r.LookName1.assign(female);
    r.LookName2.assign(male);
    ItemTable[slot] = r;
    ItemTopSlot = static_cast<uint16_t>(slot);
  }

  // Writes the folder and creates the compositor with a budget nothing reaches.
  Tmainrole& Create(bool withItemFile = true) {
    role.WriteTo(dir);
    if (withItemFile) dir.WriteFile("dat\\item3.dat", "");
    mr = std::make_unique<Tmainrole>();
    mr->BodyCache().Budget = mr->LookCache().Budget = mr->SpecialCache().Budget = 1 << 30;
    return *mr;
  }

  // The pixels of one colour.
  static std::vector<TPoint> PixelsOf(const Tvr_PlainPic& p, uint16_t colour) {
    std::vector<TPoint> out;
    for (int32_t y = 0; y < p.Height; ++y)
      for (int32_t x = 0; x < p.Width; ++x)
        if (p.PixelAt(x, y) == colour) out.push_back({x, y});
    return out;
  }
  // The smallest rectangle around the pixels of one colour; empty when none.
  static TRect BoundsOf(const Tvr_PlainPic& p, uint16_t colour) {
    std::vector<TPoint> pts = PixelsOf(p, colour);
    if (pts.empty()) return {};
    TRect r{pts[0].X, pts[0].Y, pts[0].X + 1, pts[0].Y + 1};
    for (const TPoint& q : pts) {
      r.Left = std::min(r.Left, q.X);
      r.Top = std::min(r.Top, q.Y);
      r.Right = std::max(r.Right, q.X + 1);
      r.Bottom = std::max(r.Bottom, q.Y + 1);
    }
    return r;
  }
  static TPoint TopLeftOf(const Tvr_PlainPic& p, uint16_t colour) {
    TRect r = BoundsOf(p, colour);
    return {r.Left, r.Top};
  }
  static bool IsBlank(const Tvr_PlainPic& p) {
    return std::all_of(p.Pixels, p.Pixels + static_cast<size_t>(p.Width) * p.Height, [](uint16_t v) { return v == 0; });
  }

  vdtest::TempDir dir;
  platform::ScopedHeadlessHost host;
  vdtest::SpriteArchives role;
  std::unique_ptr<Tmainrole> mr;

 private:
  std::map<size_t, Item3Record> savedItems_;
  uint16_t savedTop_ = ItemTopSlot;
};

}  // namespace spritetest
