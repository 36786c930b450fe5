// The shipyard's messages (code 186 subs 1 to 13 and 40): the new hull and
// its price, hire offers and answers, entering, the making positions, the
// stock list, the confirmations and leaving.
#include "features/sea/build_ship.h"

#include <algorithm>
#include <cstdio>

#include "base/file_log.h"
#include "features/sea/do_ship_item.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

// Null until ShipyardOnFirstUse creates the shipyard, and null again once PassShipyardMessage has
// freed it after leaving.
TMarn_BuildShip* vr_BuildShip = nullptr;

namespace build_ship_detail {

void YardNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The name of a known player; false when the id names none.
bool YardPlayerName(int32_t Id, std::string& Name) {
  // Name is left untouched when the player is not known, so callers must look at the result.
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  if (!p) return false;
  Name = p->GetName();
  return true;
}

// The command panel's pending value, read once and cleared.
int32_t TakePendingValue() {
  // A result of 0 can mean no panel as well as a pending value of 0.
  if (!vr_CommandForm) return 0;
  const int32_t v = vr_CommandForm->FPendingValue;
  vr_CommandForm->FPendingValue = 0;
  return v;
}

// What a new hull costs: money and materials (item id, count).
struct THullPrice {
  uint32_t Money;
  // Unused places are {0, 0}; their count of 0 makes the removing loop skip them.
  std::array<std::pair<uint16_t, int32_t>, 3> Materials;
};
// Indexed by hull kind minus 1: kind 3 costs 150000 and 20, 10 and 20 pieces of its three
// materials.
constexpr std::array<THullPrice, 6> kHullPrices = {{
    {50000, {{{44155, 10}, {0, 0}, {0, 0}}}},
    {80000, {{{44154, 20}, {0, 0}, {0, 0}}}},
    {150000, {{{44153, 20}, {44152, 10}, {44019, 20}}}},
    {200000, {{{44153, 30}, {44152, 20}, {44018, 20}}}},
    {500000, {{{44151, 30}, {44169, 10}, {44017, 30}}}},
    {800000, {{{44151, 40}, {44169, 20}, {44016, 30}}}},
}};

// One bag entry of a material (byte 200): a free one first, else one on the belt.
void RemoveOneMaterial(uint16_t ItemId) {
  if (!vr_Role1) return;
  // The second call runs when the first removed nothing, so one piece of material never costs two
  // entries.
  if (!vr_Role1->RemoveBagItem(ItemId, 0, 200, 0)) vr_Role1->RemoveBagItem(ItemId, 0, 200, 20);
}

// The hull layout: the single open slots and the two ranges, by hull kind.
struct THullLayout {
  // Filled up with zeros, which Enter skips, as slots count from 1.
  std::array<uint8_t, 10> Singles;
  uint8_t Group1From, Group1To, Group2From, Group2To;
};
// Indexed by hull kind minus 1. Kind 2 opens slots 2, 5, 9, 10 and 11, then 14 to 17 and 28 to 30.
constexpr std::array<THullLayout, 6> kHullLayouts = {{
    {{5, 10, 9}, 14, 17, 0, 0},
    {{2, 5, 10, 9, 11}, 14, 17, 28, 30},
    {{1, 4, 6, 10, 9, 11, 12}, 14, 19, 28, 33},
    {{1, 3, 4, 6, 10, 9, 11, 12}, 14, 22, 28, 33},
    {{1, 2, 3, 4, 5, 6, 10, 9, 11}, 14, 22, 28, 37},
    {{1, 3, 4, 5, 6, 10, 9, 11, 12}, 14, 23, 28, 38},
}};

// The fixed kind of part each hull slot takes.
int32_t FixedSlotKind(int32_t S) {
  // The tests build on one another, so their order matters: slot 8 fails the first two and gets
  // kind 1, slot 9 gets kind 4, and from 13 on it is 6.
  if (S <= 3) return 1;
  if (S <= 6) return 2;
  if (S <= 8) return 1;
  if (S == 9) return 4;
  if (S == 10) return 3;
  if (S <= 12) return 5;
  return 6;
}

void ShowControlBar(bool Show) {
  if (vr_ControlForm) vr_ControlForm->SetVisible(Show);
}

void SetSceneKind(uint8_t Kind) {
  if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = Kind;
}

}  // namespace build_ship_detail

using namespace build_ship_detail;

std::string ShipPartPictureName(char Prefix, uint16_t PartId) {
  // Part ids are bytes on the wire and in the table: three digits always hold them.
  vd::CheckIndex(PartId, 0, 999);
  // Prefix, three digits and the closing zero take 5 of the 8 bytes; the check above keeps longer
  // numbers out. Prefix B with part 7 gives "B007".
  char name[8];
  std::snprintf(name, sizeof name, "%c%03u", Prefix, static_cast<unsigned>(PartId));
  return name;
}

TMarn_BuildShip& ShipyardOnFirstUse() {
  if (!vr_BuildShip) vr_BuildShip = new TMarn_BuildShip();
  return *vr_BuildShip;
}

void PassShipyardMessage(const std::string& Payload) {
  // Messages that come before the shipyard is created are dropped.
  if (!vr_BuildShip) return;
  // The shipyard frees itself only once its message is done, whatever ended it.
  struct TFreeLeft {
    // Also runs while an exception leaves the handler. It reads the global afresh rather than
    // trusting a pointer from before the message, and clears it before deleting.
    ~TFreeLeft() {
      if (vr_BuildShip && vr_BuildShip->FLeft) {
        TMarn_BuildShip* yard = vr_BuildShip;
        vr_BuildShip = nullptr;
        delete yard;
      }
    }
  } freeLeft;
  vr_BuildShip->OnShipyardMessage(Payload);
}

TMarn_BuildShip::TMarn_BuildShip() {
  // Entries count from 1, so 1 is the first part of a row; 0 would fail the check in Stock.
  FRowEntries.fill(1);
  FItems = ReadShipItemFile();
}

TMarn_BuildShip::~TMarn_BuildShip() {
  if (vr_BuildShip == this) vr_BuildShip = nullptr;
}

int32_t TMarn_BuildShip::OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

bool TMarn_BuildShip::OwnIsCaptain() const {
  // -1 stands for no captain known.
  return FCaptainId != -1 && FCaptainId == OwnManId();
}

const TMarn_ShipItemRd* TMarn_BuildShip::PartRecord(uint16_t PartId) const {
  // Searched from the back, so the last of several records with one id counts.
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if (it->Id == PartId) return &*it;
  return nullptr;
}

std::string TMarn_BuildShip::PartName(uint16_t PartId) const {
  const TMarn_ShipItemRd* r = PartRecord(PartId);
  return r ? r->Name : std::string();
}

// 0 stands for a part the table does not know.
int32_t TMarn_BuildShip::PartKind(uint16_t PartId) const {
  const TMarn_ShipItemRd* r = PartRecord(PartId);
  return r ? r->SlotKind : 0;
}

// Slots, positions, rows and entries all count from 1 while the arrays count from 0; these
// accessors check the number and then take 1 off.
TMarn_BuildPartRd& TMarn_BuildShip::Slot(int32_t S) {
  vd::CheckIndex(S, 1, kSlots);
  return FSlots[static_cast<size_t>(S - 1)];
}

TMarn_BuildPartRd& TMarn_BuildShip::Position(int32_t P) {
  vd::CheckIndex(P, 1, kPositions);
  return FPositions[static_cast<size_t>(P - 1)];
}

TMarn_BuildPartRd& TMarn_BuildShip::Stock(int32_t Row, int32_t Entry) {
  vd::CheckIndex(Row, 1, kStockRows);
  vd::CheckIndex(Entry, 1, kRowEntries);
  return FStock[static_cast<size_t>(Row - 1)][static_cast<size_t>(Entry - 1)];
}

// Returns a reference, so the caller can both read and change which entry of the row is shown.
uint8_t& TMarn_BuildShip::RowEntry(int32_t Row) {
  vd::CheckIndex(Row, 1, kStockRows);
  return FRowEntries[static_cast<size_t>(Row - 1)];
}

// Cell 1 is the row at FFirstRow: with FFirstRow 4, cell 3 shows row 6, at the entry chosen for
// that row.
TMarn_BuildPartRd& TMarn_BuildShip::CellEntry(int32_t N) {
  const int32_t row = FFirstRow + N - 1;
  return Stock(row, RowEntry(row));
}

// Sets the picture's name but loads no picture, so the caller has to do that afterwards. MakerName
// keeps its old value.
void TMarn_BuildShip::FillPart(TMarn_BuildPartRd& Part, uint16_t PartId, uint8_t Durability) const {
  Part.PartId = PartId;
  Part.SlotKind = PartKind(PartId);
  Part.Name = PartName(PartId);
  Part.PicName = ShipPartPictureName('B', PartId);
  Part.Durability = Durability;
  Part.Present = 1;
  Part.Open = 1;
}

// Takes Count pieces of each listed material; a part unknown to the table costs nothing.
void TMarn_BuildShip::RemoveMaterials(uint16_t PartId) const {
  const TMarn_ShipItemRd* r = PartRecord(PartId);
  if (!r) return;
  for (const auto& m : r->Materials)
    if (m.ItemId != 0)
      for (int32_t k = 0; k < m.Count; ++k) RemoveOneMaterial(m.ItemId);
}

void TMarn_BuildShip::OnShipyardMessage(const std::string& Payload) {
  // One reader moves through the payload: the first byte picks the handler, which reads the rest.
  // The order of reads in a handler is the message's layout and must not change.
  TPayloadReader in(Payload);
  switch (in.Byte()) {
    case 1:
      NewHull(in);
      break;
    case 2:
      HireOffer(in);
      break;
    case 3:
      HireAnswer(in);
      break;
    case 4:
      Enter(in);
      break;
    case 5:
      MakingPositions(in);
      break;
    case 6:
      StockList(in);
      break;
    case 7:
      MakerStarts(in);
      break;
    case 8:
      MakerLeaves(in);
      break;
    case 9:
      PartFinished(in);
      break;
    case 10:
      Discarded(in);
      break;
    case 11:
      Fitted(in);
      break;
    case 12:
      // The captain's own client ignores this message; the others leave.
      if (!OwnIsCaptain()) Leave();
      break;
    case 13:
      Finished(in);
      break;
    case 40:
      TakenOff(in);
      break;
    default:
      break;
  }
}

void TMarn_BuildShip::NewHull(TPayloadReader& In) {
  In.Byte();
  FCaptainId = OwnManId();
  // The hull kind is not in the message: it is the value left pending in the command panel,
  // cleared by this read. A value that does not fit a byte becomes 0 and so buys nothing below.
  const int32_t kind = TakePendingValue();
  FHullKind = kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : 0;
  // The client mirrors what the server charged for the hull.
  if (FHullKind < 1 || FHullKind > 6 || !vr_Role1) return;
  const THullPrice& price = kHullPrices[static_cast<size_t>(FHullKind - 1)];
  // With too little money neither money nor materials are taken, so the two stay in step.
  if (vr_Role1->FMoney < price.Money) return;
  vr_Role1->SetAttribute(60, vr_Role1->FMoney - price.Money);
  // One call per piece: for hull kind 3 that is 20 + 10 + 20 = 50 calls.
  for (const auto& [item, count] : price.Materials)
    for (int32_t k = 0; k < count; ++k) RemoveOneMaterial(item);
}

void TMarn_BuildShip::HireOffer(TPayloadReader& In) {
  const int32_t captain = In.Count32();
  const uint8_t part = In.Byte();
  const uint32_t wage = In.UInt32();
  // This byte and the next are kept because AnswerOffer sends them back with the reply.
  FShipNo = In.Byte();
  FOfferByte = In.Byte();
  std::string name;
  if (!YardPlayerName(captain, name)) return;
  // Set before the question is answered, as AnswerOffer addresses its reply to this id; any answer
  // but yes resets it.
  FCaptainId = captain;
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(part,
                          name + GBK("愿意出价 ") + std::to_string(wage) + GBK("元") + GBK("聘雇你帮他制造") +
                              PartName(part) + GBK("，你是否答应？"),
                          [](bool OK, int32_t Part) {
                            // Goes through the global, not a captured this, since the shipyard may
                            // be gone when the answer comes.
                            if (vr_BuildShip) vr_BuildShip->AnswerOffer(OK, static_cast<uint16_t>(Part));
                          });
}

void TMarn_BuildShip::AnswerOffer(bool OK, uint16_t PartId) {
  // Answers: 1 accepts, 2 refuses, 3 means willing but the part's needs are not met. A part
  // missing from the table has no needs to check and counts as 1.
  uint8_t answer = 2;
  if (OK) {
    const TMarn_ShipItemRd* r = PartRecord(PartId);
    answer = !r || ShipPartNeedsMet(*r) ? 1 : 3;
  }
  if (vr_MsgSender)
    vr_MsgSender->SendSeaCommand(3, Tvr_MsgSender::PackDWord(FCaptainId) + static_cast<char>(FShipNo) +
                                        static_cast<char>(answer) + static_cast<char>(FOfferByte));
  // Without a hire the captain must be forgotten, or Enter would keep him instead of taking the
  // pending value.
  if (answer != 1) FCaptainId = -1;
}

void TMarn_BuildShip::HireAnswer(TPayloadReader& In) {
  const uint8_t answer = In.Byte();
  const int32_t maker = In.Count32();
  std::string name;
  if (!YardPlayerName(maker, name)) return;
  // Answer 1 brings no notice.
  if (answer == 2) YardNotice(name + GBK("不答应"));
  if (answer == 3) YardNotice(name + GBK("条件不足"));
}

void TMarn_BuildShip::Enter(TPayloadReader& In) {
  FShipNo = In.Byte();
  FHullKind = In.Byte();
  FShipName = In.LText();
  // A captain known from NewHull or an accepted offer is kept, and the pending value is then left
  // unread.
  if (FCaptainId == -1) FCaptainId = TakePendingValue();
  // 1. The pictures and a clear state.
  SetUpPictures();
  // 2. The screen: the shipyard mode, the stock bar in place of the control bar.
  FGroup1First = kCabinSlot;
  FGroup2First = 28;
  FFirstRow = 1;
  SetSceneKind(5);
  ShowControlBar(false);
  if (!vr_BuildStock) {
    vr_BuildStock = new TMarn_BuildStock();
    if (MenuHandler) MenuHandler->RegisterForm(vr_BuildStock);
  }
  vr_BuildStock->FocusChat();
  TMarn_BuildStock::HideGroup2OnSmallHull();
  // 3. The open slots of the hull kind, each slot with its fixed kind.
  if (FHullKind < 1 || FHullKind > 6) throw vd::RangeError("shipyard: hull kind " + std::to_string(FHullKind));
  const THullLayout& layout = kHullLayouts[static_cast<size_t>(FHullKind - 1)];
  // Opens the slots of this hull kind alone; the kinds of part are set below for all slots, open
  // or not.
  for (uint8_t s : layout.Singles)
    if (s != 0) Slot(s).Open = 1;
  // A range that starts at 0 does not exist, as with the second group of hull kind 1. Without the
  // test Slot(0) would be asked for and fail its check.
  for (int32_t s = layout.Group1From; s != 0 && s <= layout.Group1To; ++s) Slot(s).Open = 1;
  for (int32_t s = layout.Group2From; s != 0 && s <= layout.Group2To; ++s) Slot(s).Open = 1;
  for (int32_t s = 1; s <= kSlots; ++s) Slot(s).SlotKind = FixedSlotKind(s);
  // 4. The parts already fitted.
  while (!In.AtEnd()) {
    // Three bytes per fitted part up to the end of the message. FillPart replaces the slot's fixed
    // kind with the part's own, so this has to follow the loop above.
    const uint8_t s = In.Byte();
    const uint8_t part = In.Byte();
    const uint8_t durability = In.Byte();
    FillPart(Slot(s), part, durability);
  }
  // 5. The cabin, then the pictures of the slots.
  TMarn_BuildPartRd& cabin = Slot(kCabinSlot);
  // Written after the fitted parts, so the cabin wins over anything they put in its slot.
  cabin.PartId = kCabinPart;
  cabin.PicName = "B070";
  cabin.Present = 1;
  cabin.Open = 0;
  LoadSlotPictures();
}

// Resets positions, slots, stock, scrolling and dragging. The captain, hull kind, ship number and
// ship name survive, so a caller that wants them gone must clear them itself.
void TMarn_BuildShip::ClearState() {
  FPositions.fill(TMarn_BuildPartRd{});
  FSlots.fill(TMarn_BuildPartRd{});
  for (auto& row : FStock) row.fill(TMarn_BuildPartRd{});
  FRowEntries.fill(1);
  FFirstRow = 1;
  FGroup1First = kCabinSlot;
  FGroup2First = 28;
  FStage.fill(0);
  FStageTime.fill(0);
  FFigureFrame.fill(0);
  FFigureTime.fill(0);
  FSelectedCell = 0;
  FOwnPosition = 0;
  FDragState = 0;
  FDisplaced = TMarn_BuildPartRd{};
  FDisplacedFlag = 0;
}

void TMarn_BuildShip::StockList(TPayloadReader& In) {
  struct TEntry {
    std::string Text;
    uint8_t Part, Durability;
  };
  std::vector<TEntry> entries;
  while (!In.AtEnd()) {
    const uint8_t part = In.Byte();
    const uint8_t durability = In.Byte();
    entries.push_back({std::to_string(part) + "#" + std::to_string(durability), part, durability});
  }
  // The list sorts as texts ("10#5" before "9#5"); digits and "#" have no case.
  std::stable_sort(entries.begin(), entries.end(), [](const TEntry& A, const TEntry& B) { return A.Text < B.Text; });
  // Built aside, so a refused list leaves the stock as it was.
  auto stock = std::make_unique<decltype(FStock)>();
  std::array<uint8_t, kStockRows> rowEntries{};
  rowEntries.fill(1);
  // A row starts at each change of category; the category before the list is 0.
  int32_t row = 0, entry = 0, category = 0;
  for (const TEntry& e : entries) {
    // The category is the part id divided by 10. Parts 10, 12 and 21 give row 1 with two entries
    // and row 2 with one.
    if (e.Part / 10 != category) {
      category = e.Part / 10;
      if (++row > kStockRows) throw vd::RangeError("shipyard stock: more than 12 categories");
      rowEntries[static_cast<size_t>(row - 1)] = 1;
      entry = 0;
    }
    // A first part below 10 has category 0, the starting value, so no row was opened for it; the
    // index row - 1 would be -1.
    if (row == 0) throw vd::RangeError("shipyard stock: a part of category 0 first");
    if (++entry > kRowEntries) throw vd::RangeError("shipyard stock: more than 50 parts of a category");
    FillPart((*stock)[static_cast<size_t>(row - 1)][static_cast<size_t>(entry - 1)], e.Part, e.Durability);
  }
  FStock = std::move(*stock);
  FRowEntries = rowEntries;
  // Fifty parts fill the stock; a longer list cannot leave it open either.
  if (entries.size() >= 50) FStockNotFull = 0;
  // Every row is back at its first entry and FFirstRow returns to 1 below, so cell c shows entry 1
  // of row c. An empty row gets the empty picture.
  for (int32_t c = 1; c <= kCells; ++c) {
    const TMarn_BuildPartRd& first = Stock(c, 1);
    LoadPicture(FCellPics[static_cast<size_t>(c - 1)], first.PartId ? first.PicName : std::string("Empty03"));
  }
  FFirstRow = 1;
}

void TMarn_BuildShip::FillPosition(int32_t P, int32_t ManId, uint16_t PartId) {
  vd::CheckIndex(P, 1, kPositions);
  TMarn_BuildPartRd& pos = Position(P);
  // Remembers the position worked by the captain; ClearPosition sets it back to 0.
  if (ManId == FCaptainId) FOwnPosition = static_cast<uint8_t>(P);
  std::string name;
  pos.MakerName = YardPlayerName(ManId, name) ? name : std::string();
  pos.PartId = PartId;
  pos.SlotKind = PartKind(PartId);
  pos.Name = PartName(PartId);
  pos.PicName = ShipPartPictureName('B', PartId);
  pos.Present = 1;
  pos.Open = 1;
  // The part's tens pick the maker's figure: part 64 is category 6 and gives P004, part 23 gives
  // P003.
  const int32_t category = PartId / 10;
  LoadPicture(FFigurePics[static_cast<size_t>(P - 1)], category == 1 || category == 6 ? "P004" : "P003");
  LoadPositionPicture(P);
}

void TMarn_BuildShip::MakingPositions(TPayloadReader& In) {
  // Six bytes per position: number, maker id, part. Positions not named in the message keep what
  // they hold.
  while (!In.AtEnd()) {
    const uint8_t p = In.Byte();
    const int32_t man = In.Count32();
    const uint8_t part = In.Byte();
    FillPosition(p, man, part);
  }
  for (int32_t p = 1; p <= kPositions; ++p) LoadPositionPicture(p);
}

void TMarn_BuildShip::MakerStarts(TPayloadReader& In) {
  const int32_t man = In.Count32();
  const uint8_t p = In.Byte();
  const uint8_t part = In.Byte();
  FillPosition(p, man, part);
  // The time bar is shown to the captain and to the maker himself; others just see the position
  // filled.
  if ((OwnIsCaptain() || man == OwnManId()) && vr_BuildStock) vr_BuildStock->StartTimeBar(p);
}

void TMarn_BuildShip::ClearPosition(int32_t P) {
  // Position checks P first, which also covers the plain array accesses below.
  Position(P) = TMarn_BuildPartRd{};
  FStage[static_cast<size_t>(P - 1)] = 0;
  FFigureFrame[static_cast<size_t>(P - 1)] = 0;
  FStageTime[static_cast<size_t>(P - 1)] = 0;
  if (FOwnPosition == P) FOwnPosition = 0;
}

void TMarn_BuildShip::MakerLeaves(TPayloadReader& In) {
  const int32_t man = In.Count32();
  const uint8_t p = In.Byte();
  vd::CheckIndex(p, 1, kPositions);
  if (vr_BuildStock) vr_BuildStock->FreeTimeBar(p);
  if (man == OwnManId()) {
    // LeaveAsMaker clears all positions, so there is nothing left for ClearPosition to do.
    LeaveAsMaker();
    return;
  }
  ClearPosition(p);
}

void TMarn_BuildShip::PartFinished(TPayloadReader& In) {
  const int32_t man = In.Count32();
  const uint8_t p = In.Byte();
  const uint8_t durability = In.Byte();
  vd::CheckIndex(p, 1, kPositions);
  const bool own = man == OwnManId();
  // A copy, because the position is wiped further down and the durability and maker name are
  // changed for the stock.
  TMarn_BuildPartRd part = Position(p);
  if (vr_BuildStock) vr_BuildStock->FreeTimeBar(p);
  if (own && man != FCaptainId) {
    // The own hired maker is done: his materials went into the part.
    RemoveMaterials(part.PartId);
    LeaveAsMaker();
    return;
  }
  part.Durability = durability;
  part.MakerName.clear();
  StorePart(part, false);
  // Reached with own set when the captain made the part himself; his materials are used up as a
  // hired maker's are.
  if (own) RemoveMaterials(part.PartId);
  ClearPosition(p);
}

void TMarn_BuildShip::Discarded(TPayloadReader& In) {
  const uint32_t refund = In.UInt32();
  const uint8_t s = In.Byte();
  const uint8_t part = In.Byte();
  const uint8_t durability = In.Byte();
  // Slot 0 means the part came from the stock. Any other number is checked before the refund, so a
  // bad one changes nothing.
  if (s != 0) vd::CheckIndex(s, 1, kSlots);
  // Added in 64 bits, so the sum cannot wrap. A refund that would bring the money to 6000000 or
  // more is not booked at all, not even in part: 5999000 plus 1000 leaves 5999000.
  if (OwnIsCaptain() && vr_Role1 && uint64_t{vr_Role1->FMoney} + refund < 6000000)
    vr_Role1->SetAttribute(60, int64_t{vr_Role1->FMoney} + refund);
  if (s != 0) {
    ClearSlotPart(s);
  } else {
    int32_t row = 0, entry = 0;
    // The stock entry is found by part and durability; without a match the stock stays as it is.
    if (FindStock(part, durability, row, entry)) RemoveStockEntry(row, entry);
  }
  YardNotice(GBK("船长已成功丢弃") + PartName(part));
}

void TMarn_BuildShip::ClearSlotPart(int32_t S) {
  TMarn_BuildPartRd& slot = Slot(S);
  // Whether the slot is open and which kind it takes must outlive the part, so both are carried
  // over the reset.
  const uint8_t open = slot.Open;
  const int32_t kind = slot.SlotKind;
  slot = TMarn_BuildPartRd{};
  slot.Open = open;
  slot.SlotKind = kind;
  ShowSlot(S);
}

void TMarn_BuildShip::Fitted(TPayloadReader& In) {
  const uint8_t s = In.Byte();
  const uint8_t part = In.Byte();
  const uint8_t durability = In.Byte();
  vd::CheckIndex(s, 1, kSlots);
  int32_t row = 0, entry = 0;
  // The fitted part leaves the stock before the displaced one enters it.
  if (FindStock(part, durability, row, entry)) RemoveStockEntry(row, entry);
  if (FDisplacedFlag) StorePart(FDisplaced, true);
  TMarn_BuildPartRd& slot = Slot(s);
  slot.PartId = part;
  slot.Durability = durability;
  slot.Name = PartName(part);
  slot.PicName = ShipPartPictureName('B', part);
  slot.Present = 1;
  // Five slots of this group are shown from FGroup1First on. A slot outside them becomes the first
  // one shown, but at most 23, so that 23 to 27 fill the view: from 14, slot 20 scrolls to 20 and
  // slot 25 to 23.
  if (s >= 13 && s <= 27 && (s < FGroup1First || s >= FGroup1First + 5))
    FGroup1First = static_cast<uint8_t>(s < FGroup1First || s <= 23 ? s : 23);
  // The same for the second group with four slots shown and 39 as the last start: from 28, slot 33
  // scrolls to 33.
  if (s >= 28 && (s < FGroup2First || s >= FGroup2First + 4))
    FGroup2First = static_cast<uint8_t>(s < FGroup2First || s <= 39 ? s : 39);
  ShowSlot(s);
  FDragState = 0;
}

void TMarn_BuildShip::TakenOff(TPayloadReader& In) {
  const uint8_t s = In.Byte();
  const uint8_t result = In.Byte();
  vd::CheckIndex(s, 1, kSlots);
  if (result == 1) {
    // The slot is emptied before the part taken from it is stored, so it is not in both places.
    ClearSlotPart(s);
    if (FDisplacedFlag) StorePart(FDisplaced, true);
  } else if (result == 2) {
    YardNotice(GBK("仓库已满"));
    // The part stays in its slot: no later confirmation may store a copy of it.
    FDisplaced = TMarn_BuildPartRd{};
    FDisplacedFlag = 0;
  }
}

void TMarn_BuildShip::Finished(TPayloadReader& In) {
  const uint8_t result = In.Byte();
  if (result == 1)
    YardNotice(GBK("恭喜你建造「") + FShipName + GBK("」号，大功告成"));
  else
    YardNotice(GBK("建造「") + FShipName + GBK("」号，尚未完成，加油！"));
  // Leaves the shipyard whatever the result; the notice comes first.
  Leave();
}

// Unlike Leave, does not set FLeft or free the pictures: the shipyard object stays and can take
// the next hire offer.
void TMarn_BuildShip::LeaveAsMaker() {
  ClearState();
  // The hire is over: the captain who hired him is not the captain of the
  // next shipyard he enters (his own ship's rebuild takes the pending value).
  FCaptainId = -1;
  if (vr_DoShipItem) vr_DoShipItem->Close();
  if (vr_BuildStock) vr_BuildStock->Close();
  SetSceneKind(1);
  ShowControlBar(true);
}

void TMarn_BuildShip::Leave() {
  if (vr_DoShipItem) vr_DoShipItem->Close();
  if (vr_BuildStock) vr_BuildStock->Close();
  FreePictures();
  SetSceneKind(1);
  ShowControlBar(true);
  // Just a mark: the handler that called this is still running on the object, so
  // PassShipyardMessage deletes it afterwards.
  FLeft = 1;
}

void TMarn_BuildShip::OpenMaking() {
  // One making window at a time; a second call leaves the open one as it is.
  if (vr_DoShipItem) return;
  vr_DoShipItem = new TMarn_DoShipItem();
  if (MenuHandler) MenuHandler->RegisterForm(vr_DoShipItem);
  FMakingOpen = 1;
  vr_DoShipItem->Fill();
}
