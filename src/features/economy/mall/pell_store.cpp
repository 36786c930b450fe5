/*
 * Runs the mall window from its page index through to the purchase message. A click changes FPage,
 * FSeriesTabPage, FSeries or FItemPage, and the Show methods then refill a fixed set of child
 * controls from MallCatalogue and MallBulletins. A buy button leads through AskQuantity and its
 * answer to AddToBasket, which stores one entry per unit. Checkout packs these entries into pairs
 * of id and count, and SendPurchase passes them on, after a coupon question if the player holds
 * one. BuildPages has to run before Open, or the window shows the bulletin page only.
 */
#include "features/economy/mall/pell_store.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/attribute_names.h"
#include "data/item_table.h"
#include "features/economy/items/bag_lookup.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_format.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/pell_add_button.h"
#include "ui/pell_item_image.h"
#include "ui/pell_scroll.h"
#include "ui/pell_show_hint.h"
#include "ui/pell_str_btn.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"

TPell_store* vr_PellStore = nullptr;

namespace pell_store_detail {

constexpr uint16_t kPriceColour = 0xFFE0;
constexpr uint16_t kMallWhite = 0xFFFF;
constexpr uint16_t kPageColour = 0xA815;
// Width of the box in which ShowItemPage centres a price.
constexpr int32_t kPriceWidth = 88;
constexpr const char* kBulletinFile = "dat\\PellBulletin.dat";
// The highest membership card held names the title beside the points.
struct TMembership {
  uint16_t ItemId;
  const char* Name;
  uint16_t Colour;
};
// The order matters: Draw stops at the first card the player holds, so a higher card must stand
// before a lower one. The names are converted from UTF-8 to GBK when drawn.
constexpr std::array<TMembership, 8> kMemberships = {{{62968, "紫钻三星", 0xF81F},
                                                      {62967, "紫钻二星", 0xF81F},
                                                      {62966, "紫钻一星", 0xF81F},
                                                      {62965, "红宝", 0xF800},
                                                      {62964, "蓝宝", 0x07FF},
                                                      {62963, "翡翠", 0x07E0},
                                                      {62962, "白金", 0xC618},
                                                      {62961, "黄金", 0xFE04}}};

void MallNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Splits the face code into sex, group and index. Bit 7 marks sex 1, whose faces count from 1 at
// code 128: code 130 gives face 3, so group 1, index 3. Faces 11 to 18 lie in group 4 under other
// indices, for example face 13 at index 11. Without an own man the code is 0.
int32_t PortraitOfOwnMan() {
  const Tvr_Man* man = Tvr_Role::OwnMan();
  const int32_t code = man ? man->GetFaceCode() : 0;
  const int32_t sex = (code & 0x80) ? 1 : 0;
  const int32_t face = sex ? code - 127 : code;
  int32_t group = 1, index = face;
  if (face == 11) {
    group = 4;
    index = 2;
  } else if (face == 12) {
    group = 4;
    index = 4;
  } else if (face >= 13 && face <= 18) {
    group = 4;
    index = face - 2;
  }
  return WidgetCanvas().PortraitId(sex, group, index);
}

// N is the number that Refresh also passes to AttributeName, so the order of this array decides
// which value stands beside which name. N must be below 7.
int32_t AttributeValue(const Tvr_Role& R, size_t N) {
  const std::array<uint8_t, 7> v = {R.FStrength,  R.FCourage, R.FWit,         R.FFortune,
                                    R.FComposure, R.FAgility, R.FConstitution};
  return v[N];
}

}  // namespace pell_store_detail

using namespace pell_store_detail;

TPell_store::TPell_store() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(0, 0, 800, 600);
  Picture = c.PictureId("PellF001");
  // Draw picks these by position, so the order is fixed. The portrait is looked up here once, from
  // the own man as he is when the window is made.
  FPictures = {c.PictureId("PellF002"), c.PictureId("PellF003"), c.PictureId("PellSman"), PortraitOfOwnMan(), 0};

  auto button = [&](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H, TNotifyEvent OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, Y, W, H);
    b->OnClick = std::move(OnClick);
    return b;
  };
  FCloseButton = button("cls002", 771, 12, 16, 16, [this] { HideWindow(); });
  FCloseButton->CursorKind = 9;
  FCheckoutButton = button("PellB001", 22, 377, 102, 28, [this] { Checkout(); });
  FClearButton = button("PellB002", 155, 377, 102, 28, [this] { ClearBasket(); });

  // Both pairs of arrows share one convention: tag 1 goes back and tag 2 goes forward, as
  // ScrollItemPage and ScrollSeriesTabs expect.
  auto arrow = [&](const char* Pic, int32_t Tag, int32_t X, int32_t Y, TIdEvent OnClick) {
    auto* b = MakeChild<TPell_AddButton>(this);
    b->Picture = c.PictureId(Pic);
    b->Id = Tag;
    b->SetBounds(X, Y, 20, 18);
    b->OnLeftClickId = std::move(OnClick);
    return b;
  };
  FItemLeft = arrow("PellB010L", 1, 444, 539, [this](int32_t Tag) { ScrollItemPage(Tag); });
  FItemRight = arrow("PellB010R", 2, 494, 539, [this](int32_t Tag) { ScrollItemPage(Tag); });
  FSeriesLeft = arrow("PellB010L", 1, 313, 118, [this](int32_t Tag) { ScrollSeriesTabs(Tag); });
  FSeriesRight = arrow("PellB010R", 2, 733, 118, [this](int32_t Tag) { ScrollSeriesTabs(Tag); });

  for (int32_t i = 0; i < 5; ++i) {
    auto* tab = MakeChild<TPell_TabButton>(this);
    tab->Picture = c.PictureId("PellB00" + std::to_string(i + 3));
    // The tab's id is the page number itself: 0 is the bulletin page and 1 to 4 are the first four
    // brackets.
    tab->Id = i;
    tab->SetBounds(309 + 93 * i, 78, 74, 23);
    tab->OnTabClickId = [this](int32_t Tab) { SelectBracketTab(Tab); };
    FBracketTabs[static_cast<size_t>(i)] = tab;
  }
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = MakeChild<TPell_StrBtn>(this);
    tab->SetBounds(332 + 100 * (k - 1), 118, 100, 20);
    // Tags run from 1 because SelectSeriesTab adds them to 4 * FSeriesTabPage to get a series
    // number that starts at 1.
    tab->Tag = k;
    tab->OnClick = [this](int32_t K) { SelectSeriesTab(K); };
    FSeriesTabs[static_cast<size_t>(k - 1)] = tab;
  }
  // Ten cells in two columns of five, filled downwards. Cell 7 is column 1, row 2, so its button
  // lies at x = 379 + 170 = 549 and y = 200 + 148 = 348.
  for (int32_t j = 0; j < kMallItemsPerPage; ++j) {
    const auto sj = static_cast<size_t>(j);
    auto* buy = MakeChild<TPell_AddButton>(this);
    buy->Picture = c.PictureId("PellB008");
    buy->Id = j;
    buy->SetBounds(379 + 170 * (j / 5), 200 + 74 * (j % 5), 86, 18);
    buy->OnLeftClickId = [this](int32_t J) { AskQuantity(J); };
    FBuyButtons[sj] = buy;
    auto* icon = MakeChild<TPell_ItemImage>(this);
    icon->SetBounds(329 + 170 * (j / 5), 180 + 74 * (j % 5), 40, 40);
    FItemIcons[sj] = icon;
    FPriceTexts[sj] = {"", 382 + 170 * (j / 5), 176 + 74 * (j % 5), kPriceWidth, 20, kPriceColour};
  }
  for (int32_t s = 0; s < kBasketSlots; ++s) {
    auto* icon = MakeChild<TPell_ItemImage>(this);
    // Basket slots are numbered from 1, the form RemoveFromBasket takes; the array index stays one
    // lower.
    icon->Id = s + 1;
    icon->SetBounds(28 + 40 * (s % 5), 417 + 40 * (s / 5), 42, 42);
    icon->OnItemClick = [this](int32_t Slot, int32_t) { RemoveFromBasket(Slot); };
    FBasketIcons[static_cast<size_t>(s)] = icon;
  }
  // Made with plain new and not through MakeChild, so the destructor deletes it.
  FBasketScroll = new TPell_Scroll(this, 1);
  FBasketScroll->UpButton->Picture = c.PictureId("PellB009U");
  FBasketScroll->UpButton->SetBounds(232, 417, 20, 18);
  FBasketScroll->DownButton->Picture = c.PictureId("PellB009D");
  FBasketScroll->DownButton->SetBounds(232, 556, 20, 18);
  FBasketScroll->Thumb->Picture = c.PictureId("Scr003");
  FBasketScroll->Thumb->SetBounds(228, 437, 20, 18);
  FBasketScroll->Thumb->MinPos = 440;
  FBasketScroll->Thumb->MaxPos = 532;
  // The page size is given in slots, while one step of Position moves the basket by a row of five
  // entries.
  FBasketScroll->SetPageSize(kBasketSlots);
  FBasketScroll->OnChange = [this] { ShowBasket(); };
  for (int32_t m = 0; m < 3; ++m) {
    auto* icon = MakeChild<TPell_ItemImage>(this);
    icon->SetBounds(712, 215 + 50 * m, 40, 40);
    FFeaturedIcons[static_cast<size_t>(m)] = icon;
  }
  for (int32_t m = 0; m < kMallBulletinsPerPage; ++m) {
    auto* bar = MakeChild<TPell_ShowBar>(this, c.PictureId("PellF004"));
    bar->SetBounds(314, 159 + 48 * m, 331, 43);
    bar->Tag = m;
    bar->OnClick = [this](int32_t M) { ShowBulletin(M); };
    FBulletinBars[static_cast<size_t>(m)] = bar;
  }
}

TPell_store::~TPell_store() {
  // The global is cleared only if it still points to this window, so that destroying another
  // instance leaves it alone.
  if (vr_PellStore == this) vr_PellStore = nullptr;
  delete FBasketScroll;
}

// -- Pages --------------------------------------------------------------------------------

void TPell_store::BuildPages() {
  // The flag stays false on the early return below, and SelectBracketTab then turns every tab
  // choice into page 0.
  FPagesBuilt = false;
  FPages.clear();
  if (MallCatalogue.empty()) {
    // A stand-in bracket keeps every page reference valid; without the
    // built flag only the bulletin page is shown.
    TPell_Series series;
    series.Items.resize(1);
    TPell_Bracket bracket;
    bracket.Series.push_back(series);
    MallCatalogue.assign(1, bracket);
    MallBulletins.assign(1, TPell_Bulletin{});
    MallBulletins[0].Lines.resize(1);
    FPages.resize(2);
    FPages[0].Pairs.resize(2);
    FPages[1].SeriesCount = 1;
    // Pair 0 is unused; pair 1 says last item page 0 and one item, which matches the single entry
    // put into the series above.
    FPages[1].Pairs = {{0, 0}, {0, 1}};
    return;
  }
  // The bulletins must be loaded first, since the index takes their number to work out the last
  // bulletin page.
  LoadBulletins(kBulletinFile);
  FPages = BuildMallPageIndex(MallCatalogue, MallBulletins.size());
  FPagesBuilt = true;
}

void TPell_store::LoadBulletins(const std::string& Path) {
  std::string text;
  // A missing file is accepted silently and an unreadable one is logged; in both cases
  // MallBulletins keeps what it held.
  if (!platform::FileExists(Path)) return;
  if (!platform::ReadFile(Path, text)) {
    WriteErrorLog("mall: bulletin file " + Path + " could not be read");
    return;
  }
  MallBulletins = ReadMallBulletins(text);
}

// FPage and FSeries count from 1 on bracket pages, the vectors from 0: page 2 with series 3 is
// MallCatalogue[1].Series[2]. The pointer leads into MallCatalogue, so use it at once and do not
// keep it across a change of the catalogue.
const TPell_Series* TPell_store::CurrentSeries() const {
  if (OnBulletinPage()) return nullptr;
  const auto b = static_cast<size_t>(FPage - 1);
  if (b >= MallCatalogue.size() || FSeries < 1) return nullptr;
  const std::vector<TPell_Series>& series = MallCatalogue[b].Series;
  const auto s = static_cast<size_t>(FSeries - 1);
  return s < series.size() ? &series[s] : nullptr;
}

// Reads the answer from the page index and falls back to 0 for a page or series the index lacks,
// so ScrollItemPage then stays on the first page.
int32_t TPell_store::LastItemPage() const {
  if (FPages.empty()) return 0;
  if (OnBulletinPage()) return FPages[0].Pairs.size() > 1 ? FPages[0].Pairs[1].LastItemPage : 0;
  if (static_cast<size_t>(FPage) >= FPages.size()) return 0;
  const FPell_Page& page = FPages[static_cast<size_t>(FPage)];
  if (FSeries < 1 || static_cast<size_t>(FSeries) >= page.Pairs.size()) return 0;
  return page.Pairs[static_cast<size_t>(FSeries)].LastItemPage;
}

// -- Opening ------------------------------------------------------------------------------

void TPell_store::Open() {
  if (vr_Commute) vr_Commute->QueueMessage(std::string{'\x31', '\x77'});
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, true);
    MenuHandler->SetModal(true, this);
    MenuHandler->SetFocus(this);
  } else {
    Visible = 1;
  }
  // Runs with or without a menu handler, so each opening starts on the bulletin page with an empty
  // basket.
  Refresh();
}

// Gives up the modal state and hides the window without destroying it. The last assignment also
// covers the case without a menu handler.
void TPell_store::HideWindow() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
  }
  Visible = 0;
}

void TPell_store::Refresh() {
  // SelectBracketTab returns at once when the tab equals FPage. Setting page 1 first makes the
  // call with 0 go through and rebuild the controls even if the bulletin page was shown last.
  FPage = 1;
  FSelectedTab = -1;
  SelectBracketTab(0);
  FBasketScroll->SetMax(0);
  FInfoTexts.fill(std::string());
  FInfoTexts[0] = GBK("姓名:") + (vr_Role1 ? vr_Role1->MyName() : std::string());
  // Only the label is kept here; Draw appends the current points on each drawing. Entry 10 is
  // likewise replaced there by the current weights.
  FInfoTexts[1] = GBK("游戏点数:");
  for (size_t i = 0; i < static_cast<size_t>(kAttributeCount); ++i)
    FInfoTexts[2 + i] = AttributeName(static_cast<int32_t>(i)) + ":" +
                        (vr_Role1 ? std::to_string(AttributeValue(*vr_Role1, i)) : std::string("0"));
  FInfoTexts[9] = GBK("(负重+购物重量)/负重Max:");
  FInfoTexts[10] = "/";
  if (vr_StageCtrl)
    for (size_t m = 0; m < FFeaturedIcons.size(); ++m) {
      const uint16_t id = vr_StageCtrl->FMallFeaturedItems[m];
      if (id == 0) continue;
      const TMallItemPos at = FindMallItem(id);
      // An id the catalogue lacks has no mall price to keep.
      const int32_t price = at.Found ? MallCatalogue[static_cast<size_t>(at.Bracket)]
                                           .Series[static_cast<size_t>(at.Series)]
                                           .Items[static_cast<size_t>(at.Item)]
                                           .Price
                                     : 0;
      // Like the catalogue's icons, the tooltip gives the item table's price
      // in taels; only the basket's icons show the mall's points.
      FFeaturedIcons[m]->SetItem(id, 0, ItemRecordOfId(id).FullDurability, price, TPell_ItemImage::kModeTablePrice);
      FFeaturedIcons[m]->Visible = 1;
    }
  // Kept as the base load: AddToBasket adds the basket's weight to it for the load check, and Draw
  // does so for the weight line.
  FCarriedWeight = vr_Role1 ? vr_Role1->CarriedWeight() : 0;
  ClearBasket();
}

// -- Navigation ---------------------------------------------------------------------------

void TPell_store::SelectBracketTab(int32_t Tab) {
  if (Tab == FPage) return;
  if (!FPagesBuilt) Tab = 0;
  FSeries = 1;
  FItemPage = 0;
  // The five bracket tabs always show the first five pages (the bulletins and
  // brackets 1 to 4).
  const int32_t page = Tab;
  const bool known = FPages.empty() ? page == 0 : static_cast<size_t>(page) < FPages.size();
  const int32_t chosen = known ? Tab : FSelectedTab;
  if (known) FPage = page;
  for (size_t i = 0; i < FBracketTabs.size(); ++i) FBracketTabs[i]->SetSelected(static_cast<int32_t>(i) == chosen);
  FSelectedTab = chosen;
  const bool bulletins = OnBulletinPage();
  for (size_t j = 0; j < FItemIcons.size(); ++j) {
    FItemIcons[j]->Visible = !bulletins;
    FBuyButtons[j]->Visible = !bulletins;
  }
  for (TPell_ShowBar* bar : FBulletinBars) bar->Visible = bulletins;
  // The tab page has to be set before SelectSeriesTab, which computes FSeries from it. With
  // FSeries at 1 this gives tab page 0 and tab 1.
  FSeriesTabPage = (FSeries - 1) / kMallSeriesTabs;
  ShowSeriesTabs();
  SelectSeriesTab(FSeries % kMallSeriesTabs);
}

// Shows up to four series names from the current tab page and hides the tabs left over. On tab
// page 1 the second tab shows Series[4 + 1], which is series number 6.
void TPell_store::ShowSeriesTabs() {
  const bool bracket = !OnBulletinPage() && static_cast<size_t>(FPage) < FPages.size();
  const int32_t last = bracket ? FPages[static_cast<size_t>(FPage)].LastSeriesPage : 0;
  FSeriesLeft->Visible = FSeriesTabPage != 0;
  // Besides its look this has a task: ScrollSeriesTabs sets no upper limit of its own, so hiding
  // the right arrow on the last tab page is what keeps the number in range.
  FSeriesRight->Visible = FSeriesTabPage != last;
  for (TPell_StrBtn* tab : FSeriesTabs) tab->Visible = 0;
  if (bracket && static_cast<size_t>(FPage - 1) < MallCatalogue.size()) {
    const std::vector<TPell_Series>& series = MallCatalogue[static_cast<size_t>(FPage - 1)].Series;
    for (int32_t i = 0; i < kMallSeriesTabs; ++i) {
      const auto s = static_cast<size_t>(kMallSeriesTabs * FSeriesTabPage + i);
      if (s >= series.size()) break;
      TPell_StrBtn* tab = FSeriesTabs[static_cast<size_t>(i)];
      tab->SetText(series[s].Name.str(), 0, 0);
      tab->Visible = 1;
    }
  }
  ShowItemPage();
}

// K is the tab's place from 1 to 4 on the current tab page: K = 2 on tab page 1 selects series 2 +
// 4 = 6. The item page goes back to 0, because the new series may have fewer pages.
void TPell_store::SelectSeriesTab(int32_t K) {
  FItemPage = 0;
  for (TPell_StrBtn* tab : FSeriesTabs) {
    tab->Pressed = tab->Tag == K;
    tab->Color = tab->Pressed ? 0xFFE0 : kMallWhite;
  }
  FSeries = K + kMallSeriesTabs * FSeriesTabPage;
  ShowItemPage();
}

void TPell_store::ScrollSeriesTabs(int32_t Tag) {
  if (Tag == 1 && FSeriesTabPage > 0) --FSeriesTabPage;
  if (Tag == 2) ++FSeriesTabPage;
  ShowSeriesTabs();
  // Selecting the first tab moves FSeries along with the tab page; otherwise it would still name a
  // series from the page just left.
  SelectSeriesTab(1);
}

void TPell_store::ScrollItemPage(int32_t Tag) {
  const int32_t old = FItemPage;
  if (Tag == 1) FItemPage = std::max(0, FItemPage - 1);
  if (Tag == 2) FItemPage = std::min(LastItemPage(), FItemPage + 1);
  // At either end the clamped page equals the old one, and the cells need no refill.
  if (FItemPage != old) ShowItemPage();
}

// Fills either the seven bulletin bars or the ten item cells, starting at FItemPage times the page
// size. Cells past the end of the list are emptied, so nothing from the previous page stays in
// them.
void TPell_store::ShowItemPage() {
  if (OnBulletinPage()) {
    for (int32_t m = 0; m < kMallBulletinsPerPage; ++m) {
      const auto b = static_cast<size_t>(kMallBulletinsPerPage * FItemPage + m);
      FBulletinBars[static_cast<size_t>(m)]->SetBarText(b < MallBulletins.size() ? MallBulletins[b].Title.str() : "");
    }
    return;
  }
  const TPell_Series* series = CurrentSeries();
  if (!series) return;
  for (int32_t j = 0; j < kMallItemsPerPage; ++j) {
    const auto sj = static_cast<size_t>(j);
    const auto i = static_cast<size_t>(kMallItemsPerPage * FItemPage + j);
    TPell_ItemImage* icon = FItemIcons[sj];
    if (i < series->Items.size() && series->Items[i].ItemId != 0) {
      const MallItemEntry& e = series->Items[i];
      icon->SetItem(e.ItemId, 0, ItemRecordOfId(e.ItemId).FullDurability, e.Price, TPell_ItemImage::kModeTablePrice);
      icon->Visible = 1;
      FPriceTexts[sj].Text = std::to_string(e.Price);
      // Centres the price, counting 8 pixels a digit: "1200" takes 32 of 88 pixels, so the offset
      // is 28.
      FPriceOffsets[sj] = (kPriceWidth - 8 * static_cast<int32_t>(FPriceTexts[sj].Text.size())) / 2;
    } else {
      icon->SetItem(0, 0, 0, 0, TPell_ItemImage::kModeTablePrice);
      icon->Visible = 0;
      // An empty text makes Draw skip this price.
      FPriceTexts[sj].Text.clear();
    }
  }
}

void TPell_store::ShowBulletin(int32_t M) {
  for (TPell_ShowBar* bar : FBulletinBars) bar->Pressed = bar->Tag == M;
  const auto b = static_cast<size_t>(kMallBulletinsPerPage * FItemPage + M);
  if (b >= MallBulletins.size()) return;
  std::vector<std::string> lines;
  for (const ShortString<39>& line : MallBulletins[b].Lines) {
    // The hint has a fixed number of line slots, so a longer bulletin is cut off there.
    if (lines.size() == TPell_ShowHint::kSlotCount) break;
    lines.push_back(line.str());
  }
  if (!lines.empty()) TPell_ShowHint::Show(lines, static_cast<int32_t>(lines.size()) - 1);
}

// -- Basket -------------------------------------------------------------------------------

void TPell_store::AskQuantity(int32_t J) {
  const TPell_Series* series = CurrentSeries();
  const auto i = static_cast<size_t>(kMallItemsPerPage * FItemPage + J);
  // ShowItemPage hides the icon of an empty cell but not its buy button, so a click may name a
  // cell without an item.
  if (!series || J < 0 || i >= series->Items.size() || series->Items[i].ItemId == 0) return;
  // The index counts through the whole series, not the page: cell 3 on item page 2 is entry 23.
  // AddToBasket reads it when the answer arrives.
  FAskedIndex = static_cast<int32_t>(i);
  if (!vr_TextInputForm) return;
  const std::string prompt = vd::Format(GBK("请输入要购买[%s]的数量，数量不能大于%d个"),
                                        ItemRecordOfId(series->Items[i].ItemId).Name.str(), kBasketMax);
  vr_TextInputForm->AskNumber(prompt, 0, [this](bool Ok, int32_t Value) { AddToBasket(Ok ? Value : -1); });
}

// Runs all checks before it changes anything, so a request is added whole or refused whole. With
// 45 units in the basket, 5 more fit and 6 are refused.
void TPell_store::AddToBasket(int32_t N) {
  const TPell_Series* series = CurrentSeries();
  if (N == -1 || FAskedIndex < 0 || !series || static_cast<size_t>(FAskedIndex) >= series->Items.size()) return;
  const MallItemEntry e = series->Items[static_cast<size_t>(FAskedIndex)];
  // The sums are done in 64 bits so that a large typed number cannot overflow the products below.
  const int64_t n = N;
  const int64_t weight = ItemRecordOfId(e.ItemId).Weight;
  if (FBasketCount + n > kBasketMax) return MallNotice(GBK("超出商城可购买上限！"));
  // Without a role the limits are 0, so a positive count of an item with weight or price is
  // refused. A load or cost that exactly meets the limit is accepted.
  const int64_t maxLoad = vr_Role1 ? vr_Role1->MaxLoad() : 0;
  if (maxLoad < n * weight + FBasketWeight + FCarriedWeight) return MallNotice(GBK("超出负重"));
  const int64_t points = vr_Role1 ? vr_Role1->FRemainPoints : 0;
  if (points < n * e.Price + FBasketPoints) return MallNotice(GBK("游戏点数不足"));
  if (e.LimitFlag == 1 && CountInBasket(e.ItemId) > 0) return MallNotice(GBK("已达限购物品上限了！"));
  // A count of 0 or below passes the checks and adds nothing.
  for (int64_t k = 0; k < n; ++k) {
    // Each unit gets its own entry with the price at this moment. The count and both totals must
    // change together with the entries.
    FBasket[static_cast<size_t>(FBasketCount++)] = {e.ItemId, 0, ItemRecordOfId(e.ItemId).FullDurability, e.Price};
    FBasketWeight += weight;
    FBasketPoints += e.Price;
  }
  // The highest position is the row of the last entry: 23 units give 22 / 5 = 4.
  FBasketScroll->SetMax(FBasketCount == 0 ? 0 : (FBasketCount - 1) / 5);
  ShowBasket();
}

// Looks at the first FBasketCount entries, the part in use.
int32_t TPell_store::CountInBasket(uint16_t ItemId) const {
  return static_cast<int32_t>(std::count_if(FBasket.begin(), FBasket.begin() + FBasketCount,
                                            [ItemId](const MallBasketEntry& e) { return e.ItemId == ItemId; }));
}

void TPell_store::ShowBasket() {
  for (int32_t s = 1; s <= kBasketSlots; ++s) {
    // Slot 3 at scroll position 2 shows entry 10 + 3 - 1 = 12.
    const int32_t e = 5 * FBasketScroll->Position + s - 1;
    TPell_ItemImage* icon = FBasketIcons[static_cast<size_t>(s - 1)];
    if (e < FBasketCount) {
      const MallBasketEntry& b = FBasket[static_cast<size_t>(e)];
      icon->SetItem(b.ItemId, 0, b.Durability, b.Price, TPell_ItemImage::kModeOwnPrice);
    } else {
      icon->SetItem(0, 0, 0, 0, TPell_ItemImage::kModeOwnPrice);
    }
  }
}

// Here n is the entry's number from 1, so the entry itself is at n - 1. With 6 units, removing
// number 2 moves entries 2 to 5 down to 1 to 4, and entry 5 is then cleared.
void TPell_store::RemoveFromBasket(int32_t S) {
  const int32_t n = 5 * FBasketScroll->Position + S;
  if (S < 1 || n > FBasketCount) return;
  // Copied before the shift overwrites it, because the weight is still looked up by its id
  // afterwards.
  const MallBasketEntry gone = FBasket[static_cast<size_t>(n - 1)];
  FBasketPoints -= gone.Price;
  std::copy(FBasket.begin() + n, FBasket.begin() + FBasketCount, FBasket.begin() + n - 1);
  --FBasketCount;
  FBasketWeight -= ItemRecordOfId(gone.ItemId).Weight;
  FBasket[static_cast<size_t>(FBasketCount)] = {};
  ShowBasket();
}

void TPell_store::ClearBasket() {
  FBasketScroll->SetMax(0);
  FBasketScroll->SetPosition(0);
  FBasketCount = 0;
  FBasketPoints = 0;
  FBasketWeight = 0;
  FBasket.fill({});
  // Runs last, when count and position are already 0, so that all slots are drawn empty.
  ShowBasket();
}

// Groups equal ids into one record of four bytes, id and count with the low byte first, in order
// of first appearance. Units 300, 500, 300 become 2C 01 02 00 and F4 01 01 00. An empty basket
// sends nothing and just closes the window.
void TPell_store::Checkout() {
  std::string text;
  for (int32_t i = 0; i < FBasketCount; ++i) {
    const uint16_t id = FBasket[static_cast<size_t>(i)].ItemId;
    if (id == 0) continue;
    uint16_t count = 0;
    for (int32_t k = i; k < FBasketCount; ++k) {
      MallBasketEntry& e = FBasket[static_cast<size_t>(k)];
      if (e.ItemId != id) continue;
      ++count;
      // Clearing a counted entry makes the outer loop skip it later, so no unit is counted twice.
      e = {};
    }
    for (uint16_t v : {id, count}) {
      text.push_back(static_cast<char>(v & 0xFF));
      text.push_back(static_cast<char>(v >> 8));
    }
  }
  if (!text.empty()) {
    // Kept in the window because the coupon answer comes through a callback, and CouponAnswer
    // sends the purchase from here.
    FPendingPurchase = text;
    if (vr_Role1 && vr_Role1->HasItemCount(kCouponItem, 0, 1) && vr_OKCancelForm)
      vr_OKCancelForm->ConfirmText(text, GBK("是否使用商城「八折」优待卷？"),
                                   [this](bool Ok, const std::string&) { CouponAnswer(Ok); });
    else
      SendPurchase(text);
  }
  HideWindow();
}

// Both answers send the purchase; yes only uses up a coupon first. The bag is searched again at
// this point, and a negative index means no coupon is used.
void TPell_store::CouponAnswer(bool Yes) {
  if (Yes && vr_Role1) {
    const int32_t at = ThirdBagIndexOf(*vr_Role1, kCouponItem);
    if (at >= 0) vr_Role1->UseBagEntry(3, at, 0);
  }
  SendPurchase(FPendingPurchase);
  FPendingPurchase.clear();
}

// The character '3' goes before the packed records. Without a message sender nothing is sent.
void TPell_store::SendPurchase(const std::string& Text) {
  if (vr_MsgSender) vr_MsgSender->SendCommand159(std::string(1, '3') + Text);
}

// -- Drawing ------------------------------------------------------------------------------

void TPell_store::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FPictures[3], Left + 34, Top + 32, true);
  c.DrawPicture(FPictures[1], Left + 664, Top + 158, true);
  if (OnBulletinPage()) c.DrawPicture(FPictures[0], Left + 305, Top + 147, true);
  c.DrawPicture(FPictures[2], Left + 605, Top + 365, true);
  for (size_t j = 0; j < FPriceTexts.size(); ++j) {
    const TPell_StrList& p = FPriceTexts[j];
    if (p.Text.empty()) continue;
    c.DrawText(0, Left + p.X + FPriceOffsets[j], Top + p.Y, 0, p.Color, 0, p.Width, 16, p.Text, true);
  }
  const int32_t points = vr_Role1 ? vr_Role1->FRemainPoints : 0;
  for (size_t i = 0; i < FInfoTexts.size(); ++i) {
    std::string text = FInfoTexts[i];
    if (i == 1) text += std::to_string(points);
    if (i == 10)
      text = std::to_string(FCarriedWeight + FBasketWeight) + "/" + std::to_string(vr_Role1 ? vr_Role1->MaxLoad() : 0);
    c.DrawText(0, Left + 25, Top + 121 + 20 * static_cast<int32_t>(i), 0, kMallWhite, 0, 200, 16, text, true);
  }
  // The title stands on the points line: row 1 of the texts above is at 121 + 20 = 141. The loop
  // ends at the first card found, so no second title is drawn over it.
  if (vr_Role1)
    for (const TMembership& m : kMemberships)
      if (vr_Role1->Bag5ItemByte(m.ItemId) != 0) {
        c.DrawText(0, Left + 150, Top + 141, 0, m.Colour, 0, 200, 16,
                   vd::Format(GBK("【%s】"), platform::Utf8ToGbk(m.Name)), true);
        break;
      }
  // Padding to 28 characters sets the basket's total flush right, as 28 characters of 8 pixels
  // fill the width of 224.
  c.DrawText(0, Left + 25, Top + 353, 0, kMallWhite, 0, 224, 16, vd::Format("%28s", std::to_string(FBasketPoints)),
             true);
  // Pages count from 0 inside and from 1 on screen, so an empty list reads 1/1.
  const std::string pages = std::to_string(FItemPage + 1) + "/" + std::to_string(LastItemPage() + 1);
  c.DrawText(0, Left + 324, Top + 540, 0, kPageColour, 0, 100, 16, pages, true);
}

void TPell_store::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
