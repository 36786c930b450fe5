/*
 * Prepares the marriage windows for tests and builds the messages and requests that belong to
 * them. The free functions only compose byte strings; WeddingWorld passes a payload to the stage's
 * dispatcher as message 174, runs a frame and offers clicks on the windows that are open. The
 * option object, tooltip and command panel are shared with the program through globals, which the
 * destructor clears once the windows are gone.
 */
#include "support/wedding_world.h"

#include "features/family/marn_send_invitation.h"
#include "features/family/marn_wedding_forms.h"
#include "support/item_transfer_world.h"
#include "support/payload_builder.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace vdtest {

namespace {

constexpr const char* kWeddingPictures[] = {"mag001",  "mag001s", "mag002",  "mag002s", "mag008", "mag011", "mag011s",
                                            "Buy002",  "Buy003",  "tab001",  "tab002",  "tab003", "tab004", "tab001s",
                                            "tab002s", "tab003s", "tab004s", "scr001",  "scr002", "scr003", "ash002",
                                            "ivt005",  "tolv001", "ash011",  "npg001",  "npg002"};

template <class T>
void DropWeddingWindow(UiDriver& ui, T*& global) {
  // The global is cleared before the form is unregistered and deleted, so code that runs meanwhile
  // cannot reach the dying form through it. A window that was never opened is skipped.
  if (!global) return;
  T* form = global;
  global = nullptr;
  ui.menus().UnregisterForm(form);
  delete form;
}

}  // namespace

int32_t WeddingTime(int32_t month0, int32_t day, int32_t unit) {
  // A month has 30 days of 96 units, 2880 in all. Months count from 0 and days from 1: month 4,
  // day 28, unit 0 is 11520 + 27 * 96 = 14112.
  return month0 * 2880 + (day - 1) * 96 + unit;
}

std::string WeddingRecord(int32_t time, const std::string& name, const std::array<uint16_t, 3>& gifts) {
  PayloadBuilder b;
  // The text is cut to its 16-byte room but the length byte keeps the full size, so a 20-byte name
  // is stored as length 20 with 16 bytes of text. The record comes to 4 + 1 + 16 + 3 * 5 = 36
  // bytes.
  const std::string room = name.substr(0, 16);
  b.Int(time).Byte(static_cast<uint8_t>(name.size())).Raw(room).Fill(16 - room.size(), 0);
  for (uint16_t id : gifts) b.Word(id).Fill(3, 0);
  return b.Bytes();
}

std::string BookingsPayload(uint8_t subCode, int32_t baseTime,
                            const std::vector<std::pair<uint8_t, std::string>>& bookings) {
  PayloadBuilder b;
  b.Byte(subCode).Int(baseTime);
  // No count of bookings is written; the payload's length alone tells where the list ends.
  for (const auto& [code, record] : bookings) b.Byte(code).Raw(record);
  return b.Bytes();
}

std::string GiftChangePayload(const std::vector<WeddingGift>& gifts) {
  PayloadBuilder b;
  b.Byte(9);
  for (const WeddingGift& g : gifts) b.Word(g.id).Word(g.value).Byte(g.byte);
  return b.Bytes();
}

std::string GiftRequest(uint8_t subCode, const std::vector<WeddingGift>& gifts) {
  PayloadBuilder b;
  b.Byte(138).Byte(subCode);
  // The request has three slots in every case: one gift is followed by two zero slots, and a
  // fourth gift would be left out. GiftChangePayload, in contrast, writes as many as it is given.
  for (size_t m = 0; m < 3; ++m) {
    const WeddingGift g = m < gifts.size() ? gifts[m] : WeddingGift{};
    b.Word(g.id).Word(g.value).Byte(g.byte);
  }
  return b.Bytes();
}

std::string InvitationResultPayload(uint8_t result, const std::vector<std::string>& names) {
  PayloadBuilder b;
  b.Byte(4).Byte(result);
  for (const std::string& n : names) b.Byte(static_cast<uint8_t>(n.size())).Raw(n);
  return b.Bytes();
}

std::string InvitationRequest(const std::vector<std::string>& names) {
  PayloadBuilder b;
  b.Byte(138).Byte(4);
  for (const std::string& n : names) b.Byte(static_cast<uint8_t>(n.size())).Raw(n);
  return b.Bytes();
}

Item3Record MakeGiftItem(uint16_t id, uint8_t kind, uint8_t tradeClass) {
  Item3Record r = MakeKindItem(id, kind);
  r.TradeClass = tradeClass;
  return r;
}

WeddingWorld::WeddingWorld(const std::vector<Item3Record>& records) : items(records) {
  for (const char* name : kWeddingPictures) social.ui.canvas().AddPicture(name, 200, 200);
  // The name box takes the mouse over its picture only (drawn 10 pixels left of it).
  social.ui.canvas().AddPicture("crt007", 146, 20);
  social.world.stage.OwnId = kOwnId;
  vr_GameSet = &gameSet;
  vr_ItemInfoForm = &tooltip;
  // Made on the heap so that the destructor can delete it after the marriage windows but while the
  // window manager inside social still exists.
  panel = new Tvr_CommandForm();
  vr_CommandForm = panel;
}

WeddingWorld::~WeddingWorld() {
  UiDriver& ui = social.ui;
  DropWeddingWindow(ui, vr_BookWedding);
  DropWeddingWindow(ui, vr_WedGift);
  DropWeddingWindow(ui, vr_RcvInvit);
  DropWeddingWindow(ui, vr_AskMarry);
  DropWeddingWindow(ui, vr_ReadInvit);
  DropWeddingWindow(ui, vr_SendInvitation);
  // Lets the window manager work off its queues after the windows are dropped and before the panel
  // is deleted.
  ui.menus().ProcessQueues();
  vr_CommandForm = nullptr;
  delete panel;
  if (ui.menus().FModalForm) ui.menus().SetModal(false, ui.menus().FModalForm);
  vr_ItemInfoForm = nullptr;
  vr_GameSet = nullptr;
}

// An exception derived from std::exception counts as a refusal; the frame runs in either case.
bool WeddingWorld::Send(const std::string& payload) {
  bool taken = true;
  try {
    social.world.stage.DispatchMessage(174, payload);
  } catch (const std::exception&) {
    taken = false;
  }
  social.ui.Frame();
  return taken;
}

void WeddingWorld::SetHour(uint8_t hour) {
  social.world.scene.FHour = hour;
}

void WeddingWorld::ClickSlot(int32_t day, int32_t slot) {
  const TMarn_BookWedding& book = *vr_BookWedding;
  // Cells are 72 pixels apart across and 42 down, and the click lands inside the cell: day 2, slot
  // 1 is 104 + 144 + 32 = 280 right of and 124 + 42 + 20 = 186 below the window's corner. The
  // booking window must be open, as its global is dereferenced.
  social.ui.Click(book.Left + 104 + 72 * day + 32, book.Top + 124 + 42 * slot + 20);
}

void WeddingWorld::Answer(bool ok) {
  if (ok)
    social.confirm.OkClick();
  else
    social.confirm.CancelClick();
  social.ui.Frame();
}

void WeddingWorld::PutInBag(int bag, const std::vector<WeddingGift>& carried, uint8_t state) {
  std::vector<CarriedItem> entries;
  for (const WeddingGift& g : carried) entries.push_back({g.id, g.value, g.byte, state});
  PutInRoleBag(social.world.role, bag, entries);
}

}  // namespace vdtest
