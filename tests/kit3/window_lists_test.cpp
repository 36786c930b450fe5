// The product, requirement, toolbar, stock and cabinet lists: paging through
// the owning windows, tooltips, selections that survive page turns, the
// toolbars' pick, the stock lists that never take the mouse and the cabinet
// commands with their request.
#include <gtest/gtest.h>

#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/housing/keld_box_select_menu.h"
#include "features/housing/sivo_kdraw.h"
#include "platform/code_page.h"
#include "support/list_owners.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "ui/keld_list_box3.h"
#include "ui/sivo_list_box3.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;
using vdtest::RecordingCanvas;

// A list of type L at the top-left of a window at (100, 50), rows of 18
// pixels, 120 x 260, with the owning windows installed.
template <class L>
struct ListWindow {
  // The order matters: the driver, the request world and the owning windows must exist before the
  // window and its list are built and filled.
  vdtest::UiDriver ui;
  vdtest::RequestWorld world;
  vdtest::ListOwners owners;
  vdtest::TestWindow* window = new vdtest::TestWindow(100, 50, 400, 400);
  L* list = new L(window);
  std::vector<int32_t> selects;
  ListWindow(const std::string& prefix, int rows) {
    ui.menus().RegisterForm(window);
    list->SetAutoSize(0);
    list->SetLineHeight(18);
    list->SetBounds(0, 0, 120, 260);
    vdtest::FillRows(*list, prefix, rows);
    list->OnSelect = [this](int32_t s) { selects.push_back(s); };
    window->SetVisible(true);
    // Throws away whatever was recorded while the list was being set up, so a test starts with an
    // empty record.
    world.Take();
  }
  ~ListWindow() {
    ui.menus().UnregisterForm(window);
    delete window;
  }
  // Screen point Dx right of the list's left edge, inside row R.
  static TPoint Row(int r, int dx) { return TPoint{100 + dx, 50 + 10 + 18 * r + 5}; }
  // Gives null when the text was not drawn. The result points into the canvas's own list, so it is
  // good only until the next frame draws.
  const RecordingCanvas::Op* TextOp(const std::string& text) {
    const int i = ui.canvas().FirstIndexOfText(text);
    return i < 0 ? nullptr : &ui.canvas().ops[static_cast<size_t>(i)];
  }
};

TEST(ProductList, TooltipShownOncePerProductAndHiddenOffTheRows) {
  ListWindow<TKeld_ListBox3> w("prod", 30);
  const Tvr_ItemInfoForm& tip = w.owners.tooltip;
  // Row 1 at 15 pixels in is the screen point (115, 83), which lies on the text and not just in
  // the row.
  TPoint p = w.Row(1, 15);
  w.ui.Hover(p.X, p.Y);
  EXPECT_EQ(tip.FShowCount, 1);
  EXPECT_EQ(tip.FItemId, 1001);
  EXPECT_EQ(tip.FDurability, 1);
  EXPECT_EQ(tip.FX, 25);
  EXPECT_EQ(tip.FY, 25);
  EXPECT_EQ(tip.FPrice, -1);
  EXPECT_EQ(w.list->HoverIndex, 1);
  const auto* hovered = w.TextOp("prod01");
  ASSERT_NE(hovered, nullptr);
  EXPECT_EQ(hovered->fore, 0x07E0);
  EXPECT_EQ(hovered->back, 0xF800);
  EXPECT_TRUE(hovered->transparent);
  // Resting on the same product must not open the tooltip again, so the count stays at one over
  // further frames.
  w.ui.Frames(3);
  EXPECT_EQ(tip.FShowCount, 1);
  EXPECT_TRUE(tip.IsOpen());

  p = w.Row(2, 15);
  w.ui.Hover(p.X, p.Y);
  EXPECT_EQ(tip.FShowCount, 2);
  EXPECT_EQ(tip.FItemId, 1002);

  // The row reacts only where its text is. Here the tooltip closes and the index is dropped, yet
  // the list itself still holds the mouse.
  p = w.Row(2, 100);  // on the list, beyond the text
  w.ui.Hover(p.X, p.Y);
  EXPECT_FALSE(tip.IsOpen());
  EXPECT_EQ(w.list->HoverIndex, -1);
  EXPECT_EQ(w.ui.menus().HoverControl(), w.list);
}

TEST(ProductList, SelectedRowSurvivesPageTurnAndRefreshesTheRecipe) {
  ListWindow<TKeld_ListBox3> w("prod", 30);
  const TPoint p = w.Row(2, 15);
  w.ui.Click(p.X, p.Y);
  EXPECT_EQ(w.selects, std::vector<int32_t>{2});
  // The owning window takes over the selection when a frame runs, not during the click.
  w.ui.Frame();
  EXPECT_EQ(w.owners.products.FLastSelected, 2);
  EXPECT_EQ(w.owners.products.FProductId, 1002);

  // The page is turned without touching the list. Row 2 stays selected but now stands for product
  // 14 * 1 + 2 = 16, so the recipe has to be loaded again.
  w.owners.products.FPage = 1;
  w.ui.Frame();
  EXPECT_EQ(w.list->Selected, 2);
  EXPECT_EQ(w.owners.products.FLastSelected, 16);
  EXPECT_EQ(w.owners.products.FProductId, 1016);
  const auto* selected = w.TextOp("prod16");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->fore, 0xFFE0);
  EXPECT_EQ(selected->back, 0x001F);
  EXPECT_FALSE(selected->transparent);
  EXPECT_EQ(selected->x, 110);
  // Row 2 lies 2 * 18 = 36 pixels below the first row.
  EXPECT_EQ(selected->y, 50 + 10 + 36);
  const auto large = w.ui.canvas().OfKind(Op::LargeItem);
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(large[0].id, 1016);
  EXPECT_EQ(large[0].x, 240);
  EXPECT_EQ(large[0].y, 50);
  EXPECT_EQ(w.TextOp("prod13"), nullptr);  // page 1 shows 14..27

  // A frame without a new page or selection must leave the product alone.
  w.ui.Frame();
  EXPECT_EQ(w.owners.products.FLastSelected, 16);
}

TEST(ProductList, ClickBesideTheRowsSelectsTheTooltipProduct) {
  ListWindow<TKeld_ListBox3> w("prod", 30);
  w.owners.products.FPage = 1;
  TPoint p = w.Row(4, 15);
  w.ui.Hover(p.X, p.Y);
  // Page 1 begins at product 14, so row 4 holds number 18.
  ASSERT_EQ(w.list->HoverIndex, 18);
  p = w.Row(4, 100);
  w.ui.Move(p.X, p.Y);  // moved since the last frame: the tooltip is still that of product 18
  w.ui.Down();
  w.ui.Up();
  // The selection is worked out from the remembered product and not from the mouse: 18 - 14 = 4.
  EXPECT_EQ(w.list->Selected, 4);
  EXPECT_EQ(w.selects, std::vector<int32_t>{4});
}

TEST(ProductList, NewBoundsForgetTheTooltipProduct) {
  ListWindow<TKeld_ListBox3> w("prod", 3);
  // Set by hand, so the test does not depend on the mouse. An index remembered for the old bounds
  // must not survive new ones.
  w.list->HoverIndex = 2;
  w.list->SetBounds(0, 0, 100, 100);
  EXPECT_EQ(w.list->HoverIndex, -1);
}

TEST(RequirementList, EveryRowWhiteAndWiderWrap) {
  ListWindow<TKeld_ListBox4> w("need", 3);
  // One row is selected and another lies under the mouse, so white text in all three shows that
  // this list marks neither.
  w.list->Selected = 1;
  const TPoint p = w.Row(0, 15);
  w.ui.Hover(p.X, p.Y);
  const auto texts = w.ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(texts[static_cast<size_t>(r)].fore, 0xFFFF);
    EXPECT_TRUE(texts[static_cast<size_t>(r)].transparent);
    EXPECT_EQ(texts[static_cast<size_t>(r)].wrap, 136);
    EXPECT_EQ(texts[static_cast<size_t>(r)].y, 50 + 10 + 18 * r);
  }
  EXPECT_EQ(w.ui.menus().HoverControl(), w.list);
}

// The headquarters toolbar on an inner room with one piece of every category:
// the line chosen becomes the category placed.
int16_t HeldHqCategory(const TKeld_KDraw& drawer) {
  // The held category is known only by its first item number, so it is looked up among the
  // categories. A first number of 0 means nothing is held and must not match a blank entry.
  const auto categories = drawer.Categories(2);
  for (size_t i = 0; i < categories.size(); ++i)
    if (drawer.FCategoryFirst != 0 && categories[i].FirstId == drawer.FCategoryFirst) return static_cast<int16_t>(i);
  return -1;
}

void StockEveryHqCategory(ListWindow<TKeld_ListBox5>& w) {
  w.world.PlaceOwnMan(0, 0, 9701);
  // Written through the reference, so the drawer's own categories change. With a piece of each one
  // owned, the pick depends on the chosen line alone.
  for (RFurnitureCategory& c : w.owners.drawer.Categories(2)) c.Owned = 1;
}

TEST(Toolbars, ClickSelectsAndTheToolbarPicksOncePerEntry) {
  ListWindow<TKeld_ListBox5> w("obj", 25);
  StockEveryHqCategory(w);
  w.owners.zoneWork.FPage = 1;
  // Starts at 1 so the click can be seen to put the tool back to 0.
  w.owners.zoneWork.ArrangeTool = 1;
  const TPoint p = w.Row(3, 5);
  w.ui.Click(p.X, p.Y);
  EXPECT_EQ(w.list->Selected, 3);
  EXPECT_EQ(w.owners.zoneWork.ArrangeTool, 0);
  EXPECT_EQ(w.selects, std::vector<int32_t>{3});
  // The second frame finds the same selection again and must leave the category as it is. Ten
  // entries fill a page, so row 3 of page 1 is entry 13.
  w.ui.Frames(2);
  EXPECT_EQ(HeldHqCategory(w.owners.drawer), 13);
  EXPECT_EQ(w.owners.drawer.FArranging, 1);
  const auto* selected = w.TextOp("obj13");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->back, 0x001F);
  EXPECT_EQ(selected->x, 100);

  // While an object is moved, a new selection waits.
  w.owners.zoneWork.ArrangeTool = 2;
  w.list->Selected = 4;
  w.ui.Frame();
  EXPECT_EQ(HeldHqCategory(w.owners.drawer), 13);

  // A click beside the rows keeps the selection but still reports it.
  const TPoint beside = w.Row(4, 100);
  w.ui.Click(beside.X, beside.Y);
  // The second report carries the 4 set above, since no row was hit to replace it.
  EXPECT_EQ(w.selects, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(w.owners.zoneWork.ArrangeTool, 2);
}

TEST(Toolbars, SelectionPastTheItemsShowsNoTextAndPicksNothing) {
  struct Case {
    const char* name;
    bool house;
    int32_t page, selected;
    // Null stands for no highlighted text at all.
    const char* text;
    int16_t picked;
  } cases[] = {
      {"headquarters, past the 25 objects", false, 2, 6, nullptr, -1},
      {"headquarters, last object", false, 2, 4, "row24", 24},
      {"house, index 23 past the 22 categories", true, 2, 3, nullptr, -1},
      {"house, category 21", true, 2, 1, "row21", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two toolbars have different list and owner types, so the check is generic. The held
    // category comes as a function because it may be read only after the frame has run.
    auto check = [&](auto& w, auto& owner, auto picked) {
      owner.FPage = c.page;
      w.list->Selected = c.selected;
      w.ui.Frame();
      EXPECT_EQ(picked(), c.picked);
      // The selected row is recognised by its blue background, so this also catches a highlight
      // drawn with a wrong or empty text.
      bool highlighted = false;
      for (const auto& op : w.ui.canvas().OfKind(Op::Text)) highlighted |= op.back == 0x001F;
      EXPECT_EQ(highlighted, c.text != nullptr);
      if (c.text) {
        EXPECT_NE(w.TextOp(c.text), nullptr);
      }
    };
    if (c.house) {
      // In a house, with one piece of every category owned: the category
      // chosen becomes the one placed.
      ListWindow<TSIVO_ListBox5> w("row", TSIVO_HomeWorkForm::kCategoryCount);
      w.world.PlaceOwnMan(0, 0, 23001);
      TSIVO_KDraw drawer;
      for (RFurnitureCategory& cat : drawer.FCategories) cat.Owned = 1;
      // The global points at a local object and is cleared before the block ends, so it never
      // outlives the drawer.
      vr_SivoKDraw = &drawer;
      check(w, w.owners.homeWork, [&drawer] {
        const int32_t i = TSIVO_KDraw::CategoryIndexOfFirst(drawer.FCategoryFirst);
        return static_cast<int16_t>(i);
      });
      vr_SivoKDraw = nullptr;
    } else {
      ListWindow<TKeld_ListBox5> w("row", 25);
      StockEveryHqCategory(w);
      check(w, w.owners.zoneWork, [&w] { return HeldHqCategory(w.owners.drawer); });
    }
  }
}

TEST(StockLists, DrawTheirPageEvenHiddenAndNeverTakeTheMouse) {
  auto check = [](auto& w, auto& owner) {
    owner.FPage = 1;
    // The list is hidden on purpose: its rows are still drawn, while the click goes through to the
    // window beneath.
    w.list->SetVisible(false);
    const TPoint p = w.Row(0, 5);
    w.ui.Click(p.X, p.Y);
    EXPECT_TRUE(w.selects.empty());
    EXPECT_EQ(w.ui.menus().HoverControl(), w.window);
    const auto texts = w.ui.canvas().OfKind(Op::Text);
    // One header and the ten rows of a page. Page 1 begins at row 10, so the texts run from stk10
    // to stk19.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0].text, StockListHeader());
    EXPECT_EQ(texts[0].fore, 0xFFE0);
    EXPECT_EQ(texts[0].y, 50 + 18 - 30);
    EXPECT_EQ(texts[1].text, "stk10");
    EXPECT_EQ(texts[1].fore, 0x07E0);  // under the mouse
    EXPECT_EQ(texts[2].fore, 0xFFFF);
    EXPECT_EQ(texts[10].text, "stk19");
  };
  {
    // Each list has a block of its own, so the first window and its owners are gone before the
    // second set is installed.
    ListWindow<TKeld_ListBox6> w("stk", 30);
    check(w, w.owners.zoneStore);
  }
  {
    ListWindow<TSIVO_ListBox6> w("stk", 30);
    check(w, w.owners.homeStore);
  }
  // The header is compared in the GBK bytes the list draws with, not in the encoding of this
  // source.
  EXPECT_EQ(StockListHeader(), GBK("物品名称        全部数量       剩余数量"));
}

// The cabinet menu at (200, 100) with its three commands.
struct CabinetMenu {
  vdtest::UiDriver ui;
  vdtest::RequestWorld world;
  vdtest::ListOwners owners;
  TKeld_BoxSelectMenu* menu = new TKeld_BoxSelectMenu();
  std::vector<int32_t> selects;
  CabinetMenu() {
    // The global is how the commands and the destructor find the menu; it is null again once a
    // command has closed it.
    vr_BoxSelectMenu = menu;
    menu->SetBounds(200, 100, 100, 100);
    menu->List->OnSelect = [this](int32_t s) { selects.push_back(s); };
    ui.menus().RegisterForm(menu);
    menu->SetVisible(true);
    // Drops anything recorded during the setup, so the requests compared later come from the
    // click.
    world.Take();
  }
  ~CabinetMenu() {
    // Only a menu that no command has closed is still freed here. After a click the global is
    // already null.
    if (vr_BoxSelectMenu) {
      ui.menus().UnregisterForm(vr_BoxSelectMenu);
      delete vr_BoxSelectMenu;
      vr_BoxSelectMenu = nullptr;
    }
    // The store and take rows open a bank visit; its windows go with it.
    if (vr_BankHandle) EndBankVisit();
    // Work queued by closing forms is finished before the bank window is taken out and deleted.
    ui.menus().ProcessQueues();
    if (vr_BankItemForm) {
      ui.menus().UnregisterForm(vr_BankItemForm);
      delete vr_BankItemForm;
      vr_BankItemForm = nullptr;
    }
  }
  // The list lies at (20, 20) in the menu.
  static TPoint Row(int r, int dx) { return TPoint{220 + dx, 120 + 10 + 18 * r + 5}; }
};

TEST(CabinetMenu, EveryClickRunsItsCommandAndClosesTheMenu) {
  using vdtest::RequestPattern;
  struct Case {
    const char* name;
    int row, dx;
    // Copied into the drawer's cabinet flag, it comes back as the last byte of the take request.
    uint8_t kindFlag;
    // Only the take row sends a request at once; storing opens the bank window instead.
    std::vector<std::string> requests;
    int32_t selected;
    bool bankOpened;
  } cases[] = {
      {"store", 0, 30, 0, {}, 0, true},
      {"take from a cabinet of kind 72 or 80",
       1,
       30,
       1,
       {RequestPattern().Byte(147).Byte(10).Byte(1).Build()},
       1,
       false},
      {"take from another cabinet", 1, 30, 0, {RequestPattern().Byte(147).Byte(10).Byte(0).Build()}, 1, false},
      {"cancel", 2, 30, 1, {}, 2, false},
      {"beside the rows", 2, 70, 1, {}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CabinetMenu m;
    m.owners.drawer.CabinetFlag = c.kindFlag;
    TKeld_BoxSelectMenu* menu = m.menu;
    const TPoint p = CabinetMenu::Row(c.row, c.dx);
    m.ui.Click(p.X, p.Y);
    EXPECT_EQ(m.world.Take(), c.requests);
    EXPECT_EQ(m.selects, std::vector<int32_t>{c.selected});
    EXPECT_EQ(vr_BoxSelectMenu, nullptr);
    EXPECT_EQ(vr_BankItemForm != nullptr && vr_BankItemForm->Visible, c.bankOpened);
    if (c.bankOpened) {
      EXPECT_TRUE(vr_BankItemForm->Visible);
      EXPECT_TRUE(m.ui.menus().IsRegistered(vr_BankItemForm));
    }
    // The click clears the global immediately, but the menu leaves the list of forms only with the
    // next frame. After that only its address is compared, as the object may be gone.
    m.ui.Frame();
    EXPECT_FALSE(m.ui.menus().IsRegistered(menu));
  }
}

TEST(CabinetMenu, SecondStoreCommandReusesTheBankWindow) {
  CabinetMenu first;
  const TPoint p = CabinetMenu::Row(0, 30);
  first.ui.Click(p.X, p.Y);
  TVQ_BankItemForm* bank = vr_BankItemForm;
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(first.ui.menus().FModalForm, bank);
  // The bank window gives up the modal place before it is hidden, so the second menu can receive
  // the mouse.
  first.ui.menus().SetModal(false, bank);
  bank->SetVisible(false);
  // Lets the first menu leave the forms before another one takes its place.
  first.ui.Frame();

  // The first menu was closed by its command, so a second is built by hand at the same position
  // and the same point hits its store row.
  auto* menu = new TKeld_BoxSelectMenu();
  vr_BoxSelectMenu = menu;
  menu->SetBounds(200, 100, 100, 100);
  first.ui.menus().RegisterForm(menu);
  menu->SetVisible(true);
  first.ui.Click(p.X, p.Y);
  EXPECT_EQ(vr_BankItemForm, bank);
  EXPECT_TRUE(bank->Visible);
  // Counts the entries for this one window. Registering it again on the second command would give
  // two.
  int registered = 0;
  for (int32_t i = 0; i < first.ui.menus().Forms().Count(); ++i)
    registered += first.ui.menus().Forms()[i] == bank ? 1 : 0;
  EXPECT_EQ(registered, 1);
}

TEST(CabinetMenu, RowUnderTheMouseGreenOnWhite) {
  CabinetMenu m;
  // Set directly and not by a click, which would run the command and close the menu.
  m.menu->List->Selected = 2;
  const TPoint p = CabinetMenu::Row(0, 30);
  m.ui.Hover(p.X, p.Y);
  const auto texts = m.ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(texts.size(), 4u);  // three rows, then the selected row again
  EXPECT_EQ(texts[0].fore, 0x07E0);
  EXPECT_EQ(texts[0].back, 0xFFFF);
  EXPECT_EQ(texts[1].fore, 0xF800);
  // The selected row is painted a second time after the others, so the last text is row 2 again,
  // now on a solid blue background.
  EXPECT_EQ(texts[3].text, GBK("取消"));
  EXPECT_EQ(texts[3].back, 0x001F);
  EXPECT_FALSE(texts[3].transparent);
}

}  // namespace
