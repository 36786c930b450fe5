/*
 * Drives the pet shark window and its attribute-point window, both reading the shark's data
 * through Record(). The buttons check that record or ask through a form, and requests go out
 * through SharkSend as a command byte with any data behind it. UseItem marks one item as pending
 * in the list and in the bag, and ItemResult later removes or releases it. The two pills first
 * pass through TPell_SharkPoint, whose Confirm sends the request and whose CloseWindow releases an
 * unconfirmed pill. FItems is a copy of the bag, so BuildItemList has to run before ShowItems when
 * the bag has changed.
 */
#include "features/economy/shark/pell_shark_menu.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/pell_add_button.h"
#include "ui/pell_ani.h"
#include "ui/pell_item_image.h"
#include "ui/pell_scroll.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace pet_shark {

// Hands out a reference, so ItemResult can raise counters in place. The fallback is zeroed on each
// call, so nothing written to it survives, and its satiety of 0 makes Train and PlayGame refuse.
std::array<uint8_t, 74>& Record() {
  static std::array<uint8_t, 74> none{};
  if (vr_StageCtrl) return vr_StageCtrl->PetSharkRecord;
  none.fill(0);
  return none;
}

// The first byte is the length and the text follows. The cap of 16 keeps the read within bytes 1
// to 16, just before kId at 17, whatever the length byte says.
std::string Name() {
  const auto& r = Record();
  const size_t n = std::min<size_t>(r[kName], kNameRoom);
  return std::string(reinterpret_cast<const char*>(r.data() + kName + 1), n);
}

// Low byte first: the bytes 0x2C, 0x01 give 44 + 256 = 300.
uint16_t Training() {
  const auto& r = Record();
  return static_cast<uint16_t>(r[kTraining] | r[kTraining + 1] << 8);
}

}  // namespace pet_shark

namespace shark_menu_detail {

using namespace pet_shark;

constexpr uint16_t kSharkWhite = 0xFFFF;

void SharkNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void SharkSend(const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendCommand159(Bytes);
}

// Five bytes, both words low byte first: id 54102 (0xD356) starts with 0x56, 0xD3. The brace list
// keeps zero bytes as part of the text.
std::string SharkItemText(uint16_t Id, uint16_t Value, uint8_t Byte) {
  return std::string{static_cast<char>(Id & 0xFF), static_cast<char>(Id >> 8), static_cast<char>(Value & 0xFF),
                     static_cast<char>(Value >> 8), static_cast<char>(Byte)};
}

// In the order of FValues, which Draw pairs by index; the point window uses the first four for its
// rows. The texts are UTF-8 and are converted to GBK when drawn.
const std::array<const char*, 7> kSharkStatLabels = {"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};

// Gives null for a missing role or an index outside the bag, so callers test the result before
// writing a state.
BagEntry* SharkBagEntry(int32_t Index) {
  if (!vr_Role1 || Index < 0 || Index >= Tvr_Role::kBagEntries) return nullptr;
  return &vr_Role1->FBags[2].Entries[static_cast<size_t>(Index)];
}

// Shows the point window, creating and registering it on first use.
TPell_SharkPoint& SharkPointWindow() {
  if (!vr_SharkPoint) {
    vr_SharkPoint = new TPell_SharkPoint();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SharkPoint);
  }
  return *vr_SharkPoint;
}

void SharkFocus(Tvr_Form* Form) {
  if (MenuHandler) {
    MenuHandler->SetFocus(Form);
    MenuHandler->SetModal(true, Form);
  } else {
    Form->SetVisible(true);
  }
}

}  // namespace shark_menu_detail

using namespace shark_menu_detail;

// -- Shark window ------------------------------------------------------------------------------

TPell_SharkMenu::TPell_SharkMenu() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(133, 90, 534, 420);
  FBackground = c.PictureId("PellF005");
  FFeedPicture = c.PictureId("PellSF1");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(505, 13, 16, 16);
  FCloseButton->SetCursorKind(9);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseMenu(); };
  // The index ties each action to its picture, PellB011 to PellB016, and to its place: index 2
  // sits at 28 + 81 * 2 = 190. Reordering this list changes what a picture does.
  const std::array<TNotifyEvent, 6> actions = {[this] { Train(); },    [this] { Feed(); },
                                               [this] { PlayGame(); }, [this] { OpenPoints(); },
                                               [this] { Rename(); },   [this] { Abandon(); }};
  for (size_t b = 0; b < FButtons.size(); ++b) {
    Tvr_Button* button = MakeChild<Tvr_Button>(this);
    button->Picture = c.PictureId("PellB01" + std::to_string(b + 1));
    button->SetBounds(28 + 81 * static_cast<int32_t>(b), 367, 72, 28);
    button->OnClick = actions[b];
    FButtons[b] = button;
  }
  for (int32_t s = 0; s < kSlots; ++s) {
    TPell_ItemImage* icon = MakeChild<TPell_ItemImage>(this);
    icon->SetBounds(75 + 40 * (s % 4), 226 + 40 * (s / 4), 42, 42);
    // Ids count from 1, and UseItem takes the 1 off again. Icons stand four to a row: s = 5 lands
    // at x 115, y 266 with Id 6.
    icon->Id = s + 1;
    icon->OnItemRightClick = [this](int32_t Id, int32_t) { UseItem(Id); };
    FIcons[static_cast<size_t>(s)] = icon;
  }
  FScroll = new TPell_Scroll(this, 1);
  FScroll->UpButton->SetBounds(252, 217, 20, 18);
  FScroll->UpButton->Picture = c.PictureId("PellB017U");
  FScroll->DownButton->SetBounds(252, 332, 20, 18);
  FScroll->DownButton->Picture = c.PictureId("PellB017D");
  FScroll->Thumb->Picture = c.PictureId("Scr003");
  FScroll->Thumb->SetBounds(248, 235, 20, 18);
  FScroll->Thumb->MinPos = 240;
  FScroll->Thumb->MaxPos = 308;
  FScroll->SetPageSize(1);
  FScroll->OnChange = [this] { ShowItems(); };
  FFeedAni = TPell_Ani::CreateFromPicture(c.PictureId("PellSAni1"), 340, 260, 16, 1);
  FFeedAni->PlayMode = 2;
}

// Defined here because the header only declares TPell_Ani, and the unique_ptr needs the full type
// to delete it. The scroll is a raw pointer and has to be deleted by hand.
TPell_SharkMenu::~TPell_SharkMenu() {
  if (vr_SharkMenu == this) vr_SharkMenu = nullptr;
  delete FScroll;
}

void TPell_SharkMenu::Open() {
  SharkFocus(this);
  RefreshStats();
  static constexpr std::array<const char*, 4> kPictures = {"PellS2", "PellS3", "PellS1", "PellS4"};
  const uint8_t colour = Record()[kColour];
  // Colours 1 to 4 index the table, so 3 gives PellS1; any other value, such as the 0 of an empty
  // record, gives -1.
  FSharkPicture = colour >= 1 && colour <= 4 ? WidgetCanvas().PictureId(kPictures[colour - 1u]) : -1;
  BuildItemList();
  ShowItems();
}

// Draw shows these stored texts, not the record itself, so a changed value appears only after this
// has run again.
void TPell_SharkMenu::RefreshStats() {
  const auto& r = Record();
  for (size_t i = 0; i < 4; ++i) FValues[i] = std::to_string(r[kStats + i]);
  FValues[4] = std::to_string(Training());
  FValues[5] = std::to_string(r[kSatiety]);
  FValues[6] = std::to_string(r[kPoints]);
}

void TPell_SharkMenu::CloseMenu() {
  // Feed refuses while Playing is set, and the animation is ticked only in Paint, so the flag must
  // not stay set on a hidden window.
  if (FFeedAni) FFeedAni->Playing = false;
  Visible = 0;
  if (MenuHandler) MenuHandler->SetModal(false, this);
}

// Lists the shark items by rising id, and within one id in bag order, up to 100 entries. FPending
// is an index into the old list, so the bag entry behind it is noted before the clear and looked
// for again.
void TPell_SharkMenu::BuildItemList() {
  // An item still waiting for its answer (the window was closed and opened
  // again) stays pending: its bag entry is still marked.
  const int32_t pendingBag = FPending >= 0 && FPending < static_cast<int32_t>(FItems.size())
                                 ? FItems[static_cast<size_t>(FPending)].BagIndex
                                 : -1;
  FItems.clear();
  FPending = -1;
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    for (uint16_t id = kFirstItem; id <= kLastItem; ++id)
      for (int32_t i = 0; i < Tvr_Role::kBagEntries && FItems.size() < 100; ++i) {
        const BagEntry& e = bag.Entries[static_cast<size_t>(i)];
        if (e.ItemId != id) continue;
        const bool pending = i == pendingBag && e.State == kPendingState;
        if (pending) FPending = static_cast<int32_t>(FItems.size());
        FItems.push_back({e.ItemId, e.Value, e.Durability, pending ? kPendingState : uint8_t{0}, i});
      }
  }
  // One scroll step is a row of four: 13 items give (13 - 1) / 4 = 3, which brings entry 12 to the
  // first slot.
  FScroll->SetMax(FItems.empty() ? 0 : (static_cast<int32_t>(FItems.size()) - 1) / 4);
}

void TPell_SharkMenu::ShowItems() {
  for (int32_t s = 0; s < kSlots; ++s) {
    // Position counts rows, so position 2 and s = 5 show entry 13. Slots past the end are set to
    // item 0, or they would keep the icons of the former position.
    const size_t k = static_cast<size_t>(4 * FScroll->Position + s);
    TPell_ItemImage* icon = FIcons[static_cast<size_t>(s)];
    if (k < FItems.size() && FItems[k].ItemId != 0) {
      const TSharkItem& e = FItems[k];
      icon->SetItem(e.ItemId, e.Value, e.Byte, 0, e.State);
    } else {
      icon->SetItem(0, 0, 0, 0, 0);
    }
  }
}

// Needs a satiety of at least 10 and fewer than 10 trainings today. The daily counter is only read
// here, not raised.
void TPell_SharkMenu::Train() {
  const auto& r = Record();
  if (r[kSatiety] <= 9) return SharkNotice(GBK("鲨鱼肚子饿了，无法进行！"));
  if (r[kTrainingsToday] >= 10) return SharkNotice(GBK("鲨鱼今天已经很累了，不适宜再训练！"));
  if (MenuHandler) MenuHandler->QueueHide(this);
  SharkSend(std::string(1, 0x09));
  if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(57);
  CloseMenu();
}

// Follows the steps of Train with its own daily counter, command byte and stage game.
void TPell_SharkMenu::PlayGame() {
  const auto& r = Record();
  if (r[kSatiety] <= 9) return SharkNotice(GBK("鲨鱼肚子饿了，无法进行！"));
  if (r[kGamesToday] >= 10) return SharkNotice(GBK("鲨鱼今天已经很累了，不适宜再玩游戏！"));
  if (MenuHandler) MenuHandler->QueueHide(this);
  SharkSend(std::string(1, 0x0D));
  if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(58);
  CloseMenu();
}

void TPell_SharkMenu::Feed() {
  if (FFeedAni && FFeedAni->Playing) return;
  if (vr_ConfirmForm)
    vr_ConfirmForm->ConfirmText({}, GBK("喂食一次需花费10000两。"),
                                [this](bool Ok, const std::string&) { FeedAnswer(Ok); });
}

// Called when the confirm form answers. The animation starts together with the request and does
// not wait for a reply.
void TPell_SharkMenu::FeedAnswer(bool Ok) {
  if (!Ok) return;
  if (FFeedAni) FFeedAni->Play(Left + 97, Top + 80, 200, 0);
  SharkSend(std::string(1, 0x0C));
}

void TPell_SharkMenu::OpenPoints() { SharkPointWindow().ShowPoints(0, 0, {}); }

void TPell_SharkMenu::Rename() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入新的名字"),
                              [this](bool Ok, const std::string& Text) { RenameAnswer(Ok, Text); });
}

// Text follows the command byte without a length or terminator. The record is not changed here, so
// Draw goes on showing the old name until the record holds the new one.
void TPell_SharkMenu::RenameAnswer(bool Ok, const std::string& Text) {
  if (!Ok) return;
  if (vr_StageCtrl && vr_StageCtrl->HasDirtyWord(Text)) {
    if (vr_MessageForm) vr_MessageForm->ShowMessage(GBK("请输入正确名称"));
    return;
  }
  if (Text.empty()) return SharkNotice(GBK("输入错误"));
  SharkSend(std::string(1, 0x10) + Text);
}

void TPell_SharkMenu::Abandon() {
  if (vr_ConfirmForm)
    vr_ConfirmForm->ConfirmText({}, GBK("确定要抛弃鲨鱼"), [this](bool Ok, const std::string&) { AbandonAnswer(Ok); });
}

void TPell_SharkMenu::AbandonAnswer(bool Ok) {
  if (!Ok) return;
  SharkSend(std::string(1, 0x11));
  CloseMenu();
}

void TPell_SharkMenu::UseItem(int32_t Slot) {
  // Slot counts from 1: at position 2, slot 6 is entry 4 * 2 + 6 - 1 = 13.
  const int32_t k = 4 * FScroll->Position + Slot - 1;
  // One item waits for its answer at a time: the answer (sub-code 38) names
  // no item, so a second use would take the first one's answer.
  if (FPending >= 0) return;
  if (Slot < 1 || Slot > kSlots || k >= static_cast<int32_t>(FItems.size())) return;
  TSharkItem& e = FItems[static_cast<size_t>(k)];
  if (e.ItemId == 0) return;
  const std::string text = SharkItemText(e.ItemId, e.Value, e.Byte);
  const auto& r = Record();
  // The two pills only open the point window here, and its Confirm sends the request; other items
  // are sent at once. A refusal returns before the marking below, so the item stays usable. The
  // reset pill is refused at a count of 1, the redistribution pill from 10 on.
  if (e.ItemId == kResetPill) {
    if (r[kResetPills] == 1) return SharkNotice(GBK("你的鲨鱼已经服用过") + GBK("属性重整丹"));
    SharkPointWindow().ShowPoints(2, 0, text);
  } else if (e.ItemId == kRedistPill) {
    if (r[kRedistPills] > 9) return SharkNotice(GBK("你的鲨鱼已经吃过10颗鲨鱼乾坤丹..."));
    SharkPointWindow().ShowPoints(1, 1, text);
  } else {
    SharkSend(std::string(1, 0x1C) + text);
  }
  FPending = k;
  // Marked in the list and in the bag, because BuildItemList carries an item over as pending only
  // if its bag entry still has this state.
  e.State = kPendingState;
  if (BagEntry* b = SharkBagEntry(e.BagIndex)) b->State = kPendingState;
  ShowItems();
}

// Undoes the marking of UseItem in both places and allows the next use. With nothing pending it
// changes nothing.
void TPell_SharkMenu::ReleasePending() {
  if (FPending < 0 || FPending >= static_cast<int32_t>(FItems.size())) return;
  TSharkItem& e = FItems[static_cast<size_t>(FPending)];
  e.State = 0;
  if (BagEntry* b = SharkBagEntry(e.BagIndex)) b->State = 0;
  FPending = -1;
  ShowItems();
}

// A Result of 0 means the item was used, and 1 to 6 pick a refusal text, so 3 takes kRefusals[2].
// Higher values release the item without a notice.
void TPell_SharkMenu::ItemResult(uint8_t Result) {
  static const std::array<const char*, 6> kRefusals = {"目前鲨鱼还不饿",       "已经有强化丹的药效",
                                                       "已有服用大补丸",       "不可与敏捷丹同时使用",
                                                       "已有服用敏捷丹",       "不可与大补丸同时使用"};
  if (Result == 0) {
    if (FPending >= 0 && FPending < static_cast<int32_t>(FItems.size())) {
      const TSharkItem e = FItems[static_cast<size_t>(FPending)];
      if (vr_Role1) vr_Role1->RemoveBagItem(e.ItemId, e.Value, e.Byte, kPendingState);
      auto& r = Record();
      // Counted here so that the limits in UseItem hold for the next pill: once the reset count is
      // 1, another is refused.
      if (e.ItemId == kResetPill) ++r[kResetPills];
      if (e.ItemId == kRedistPill) ++r[kRedistPills];
    }
    // Cleared before the rebuild, which would otherwise look for the finished item again and could
    // carry it over as pending.
    FPending = -1;
    BuildItemList();
    ShowItems();
    return;
  }
  if (Result <= kRefusals.size()) SharkNotice(platform::Utf8ToGbk(kRefusals[Result - 1u]));
  ReleasePending();
}

void TPell_SharkMenu::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  c.DrawText(0, Left + 66, Top + 180, 0, kSharkWhite, 0, 200, 16, Name(), true);
  c.DrawPicture(FSharkPicture, Left + 139, Top + 45, true);
  for (size_t i = 0; i < FValues.size(); ++i)
    c.DrawText(0, Left + 309, Top + 189 + 23 * static_cast<int32_t>(i), 0, kSharkWhite, 0, 200, 16,
               platform::Utf8ToGbk(kSharkStatLabels[i]) + FValues[i], true);
  FScroll->DrawTrack();
}

void TPell_SharkMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
  // Drawn after PaintWindow so that it lies on top. The animation advances one Tick per paint.
  if (FFeedAni && FFeedAni->Playing) {
    WidgetCanvas().DrawPicture(FFeedPicture, Left + 92, Top + 75, true);
    FFeedAni->Tick();
  }
}

// -- Attribute-point window ---------------------------------------------------------------------

TPell_SharkPoint::TPell_SharkPoint() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(250, 150, 254, 240);
  FBackground = c.PictureId("ash002");
  // Each row number goes to AddPoint or RemovePoint as the button's Id. Draw places its texts at
  // the same heights, 65 + 20 * row, so both have to change together.
  for (int32_t row = 0; row < 4; ++row) {
    auto* plus = MakeChild<TPell_AddButton>(this);
    plus->Picture = c.PictureId("new005");
    plus->SetBounds(116, 65 + 20 * row, 15, 15);
    plus->Id = row;
    plus->OnLeftClickId = [this](int32_t Row) { AddPoint(Row); };
    auto* minus = MakeChild<TPell_AddButton>(this);
    minus->Picture = c.PictureId("new006");
    minus->SetBounds(136, 65 + 20 * row, 15, 15);
    minus->Id = row;
    minus->OnLeftClickId = [this](int32_t Row) { RemovePoint(Row); };
  }
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(225, 13, 16, 16);
  close->SetCursorKind(9);
  close->KeepsWindow = 1;
  close->OnClick = [this] { CloseWindow(); };
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = c.PictureId("yes001");
  ok->SetBounds(70, 200, 48, 20);
  ok->OnClick = [this] { Confirm(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = c.PictureId("yes002");
  FCancelButton->SetBounds(140, 200, 48, 20);
  FCancelButton->OnClick = [this] { CloseWindow(); };
}

// Copies the record into FStart and FWork; the buttons change only FWork and FFree, so leaving
// drops the edits. The pill modes start with no free point, so one row has to give a point before
// another can gain it.
void TPell_SharkPoint::ShowPoints(int32_t Mode, int32_t Limit, const std::string& PillText) {
  static constexpr std::array<const char*, 3> kTitles = {"调整属性", "鲨鱼乾坤丹", "属性重整丹"};
  SharkFocus(this);
  FMode = Mode;
  // Reset on each opening, or an earlier confirmation would make CloseWindow leave a cancelled
  // pill pending.
  FConfirmed = false;
  const auto& r = Record();
  for (size_t i = 0; i < 4; ++i) FStart[i] = r[kStats + i];
  FStart[4] = r[kPoints];
  FWork = FStart;
  FPillText = PillText;
  FFree = Mode == 0 ? FStart[4] : 0;
  if (Mode == 1) FLimit = Limit;
  FTitle = Mode >= 0 && Mode <= 2 ? platform::Utf8ToGbk(kTitles[static_cast<size_t>(Mode)]) : std::string();
}

void TPell_SharkPoint::AddPoint(int32_t Row) {
  if (Row < 0 || Row > 3) return;
  const int32_t o = FStart[static_cast<size_t>(Row)];
  int32_t& w = FWork[static_cast<size_t>(Row)];
  // The tests see the value before the step. In mode 2 a row that began at 50 still goes from 60
  // to 61, as 5 * 60 is not above 6 * 50, and is refused at 61.
  if (FFree <= 0 || w >= 100) return;
  // Bounds of the reset pill, in integers: w > 1.2 o as 5w > 6o, w > 1.4 o as 5w > 7o.
  if (FMode == 2 && ((o > 30 && 5 * w > 6 * o) || (o <= 30 && 5 * w > 7 * o)))
    return SharkNotice(GBK("已达调整限制"));
  --FFree;
  ++w;
}

// Moves one point from the row to FFree, under limits that depend on the mode. In mode 2 a row
// that began at 50 stops at 40, where 5 * 40 reaches 4 * 50.
void TPell_SharkPoint::RemovePoint(int32_t Row) {
  if (Row < 0 || Row > 3) return;
  const int32_t o = FStart[static_cast<size_t>(Row)];
  int32_t& w = FWork[static_cast<size_t>(Row)];
  if (w <= 20) return SharkNotice(GBK("已达属性下限"));
  if (FMode == 1) {
    // No more than FLimit points may be free at once. A row above its start may give points back
    // without CanLower, which only guards going below the start.
    if (FFree >= FLimit) return;
    if (w <= o && !CanLower()) return;
  }
  // w <= 0.8 o as 5w <= 4o, w <= 0.6 o as 5w <= 3o.
  if (FMode == 2 && ((o > 30 && 5 * w <= 4 * o) || (o <= 30 && 5 * w <= 3 * o)))
    return SharkNotice(GBK("已达调整限制"));
  // Mode 0 takes back only points added since the window opened.
  if (FMode == 0 && w <= o) return;
  ++FFree;
  --w;
}

// A moved point counts twice in the sum, once where it left and once where it went, hence the
// half. With a limit of 1, nothing moved gives (2 + 0) / 2 = 1 and passes; after 50 to 49 and 30
// to 31 the sum is 2, the result 2, and it fails.
bool TPell_SharkPoint::CanLower() const {
  int32_t moved = 0;
  for (size_t i = 0; i < FWork.size(); ++i) moved += std::abs(FWork[i] - FStart[i]);
  return FLimit >= (2 + moved) / 2;
}

void TPell_SharkPoint::Confirm() {
  if (FMode == 0) {
    // No row can fall below its start in mode 0, so an unchanged FFree means nothing was spent,
    // and the window closes without a message.
    if (FFree != FStart[4]) {
      FWork[4] = FFree;
      std::string bytes(1, 0x12);
      for (size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(FWork[i]));
      bytes.push_back(static_cast<char>(FFree));
      SharkSend(bytes);
      FConfirmed = true;
    }
  } else if (FMode == 1 || FMode == 2) {
    // Points taken off must all be placed again before sending. The message is the command byte,
    // the five bytes of the pill and four attributes, ten bytes in all.
    if (FFree != 0) return SharkNotice(GBK("尚有点数未分配！"));
    std::string bytes = std::string(1, 0x1D) + FPillText;
    for (size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(FWork[i]));
    SharkSend(bytes);
    // Set before CloseWindow, which then leaves the pill pending until ItemResult settles it.
    FConfirmed = true;
  } else {
    FConfirmed = true;
  }
  CloseWindow();
}

void TPell_SharkPoint::CloseWindow() {
  Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->QueueHide(this);
  }
  if (!vr_SharkMenu) return;
  // Focus goes back to the shark window only while it is still open; otherwise this would bring up
  // a closed window.
  if (vr_SharkMenu->Visible) SharkFocus(vr_SharkMenu);
  // An unconfirmed pill comes back also when the shark window was closed
  // meanwhile (the shark gone, 172/17 or 21): kept marked, it would stay out
  // of the list and, as the item waiting for its answer, block every later use.
  if (!FConfirmed) vr_SharkMenu->ReleasePending();
}

void TPell_SharkPoint::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackground, Left, Top, true);
  // Centres the title at 12 pixels a byte: the four characters of mode 0 are 8 GBK bytes, so x is
  // (254 - 96) / 2 = 79.
  const int32_t titleX = (Width - 12 * static_cast<int32_t>(FTitle.size())) / 2;
  c.DrawText(2, Left + titleX, Top + 20, 0, 31, 0, 240, 24, FTitle, true);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = Top + 65 + 20 * i;
    c.DrawText(0, Left + 18, y, 0, 0x0841, 0, 80, 16, platform::Utf8ToGbk(kSharkStatLabels[static_cast<size_t>(i)]), true);
    // The left number is the value at opening, the right one the edited value.
    c.DrawText(0, Left + 88, y, 0, 31, 0, 40, 16, std::to_string(FStart[static_cast<size_t>(i)]), true);
    c.DrawText(0, Left + 168, y, 0, 31, 0, 40, 16, std::to_string(FWork[static_cast<size_t>(i)]), true);
  }
  c.DrawText(0, Left + 18, Top + 145, 0, 0x0841, 0, 80, 16, GBK("点数:"), true);
  c.DrawText(0, Left + 68, Top + 145, 0, 31, 0, 40, 16, std::to_string(FFree), true);
}

void TPell_SharkPoint::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  PaintWindow(Manager);
}
