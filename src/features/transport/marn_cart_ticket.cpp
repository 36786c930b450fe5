/*
 * Runs a ticket purchase over three pop-up lists whose contents and choices depend on one another.
 * A line pick calls SelectLine, which refills the destinations and ticket kinds; a pick in either
 * of those calls UpdatePrice; BuyClick checks the choices in turn and sends the trip. A row of the
 * line list gets its meaning from LinesSoldAt for the same station, so the list must keep that
 * order. After Close the list pointers are null, and SelectLine, UpdatePrice and BuyClick return
 * at once when they find FLinePop so.
 */
#include "features/transport/marn_cart_ticket.h"

#include "data/item_table.h"
#include "data/transport_names.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_pops.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace {

void TicketNotice(const std::string& Text) {
  // Without a note form the text is dropped and the caller goes on.
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The text of row Row of a list, empty when the row holds none.
const std::string& RowText(const std::vector<std::string>& Rows, int32_t Row) {
  // A row of -1, or one beyond the list, gives this empty text, so Draw can pass FChosen
  // unchecked.
  static const std::string none;
  return Row >= 0 && static_cast<size_t>(Row) < Rows.size() ? Rows[static_cast<size_t>(Row)] : none;
}

}  // namespace

TMarn_CartTicket::TMarn_CartTicket() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(35, 80, 738, 351);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId(IsSimplifiedChinese(false) ? "ctg001s" : "ctg001");
  auto button = [&](const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H) {
    Tvr_Button* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Name);
    b->SetBounds(X, Y, W, H);
    return b;
  };
  FBuyButton = button("Ctg004", 211, 285, 97, 30);
  FBuyButton->OnClick = [this] { BuyClick(); };
  FCancelButton = button("Ctg005", 425, 285, 97, 30);
  FCancelButton->OnClick = [this] { Close(); };
  FLineDropButton = button("Ctg003", 203, 148, 25, 25);
  FLineDropButton->OnClick = [this] { FLinePop->PopupAt(0, 0); };
  FDestinationDropButton = button("Ctg003", 421, 148, 25, 25);
  FDestinationDropButton->OnClick = [this] { FDestinationPop->PopupAt(0, 0); };
  FPersonsDropButton = button("Ctg003", 634, 148, 25, 25);
  FPersonsDropButton->OnClick = [this] { FPersonsPop->PopupAt(0, 0); };

  FLinePop = new TMarn_CartTicketPop1();
  FLinePop->OnChoose = [this] { SelectLine(FStationId); };
  // The list refers to FDestinationNames itself, so SelectLine changes its texts by refilling that
  // vector and then passes on the new count.
  FDestinationPop = new TMarn_CartTicketPop2(FDestinationNames);
  FDestinationPop->OnChoose = [this] { UpdatePrice(); };
  FPersonsPop = new TMarn_CartTicketPop3();
  FPersonsPop->OnChoose = [this] { UpdatePrice(); };
  if (MenuHandler) {
    MenuHandler->RegisterForm(FLinePop);
    MenuHandler->RegisterForm(FDestinationPop);
    MenuHandler->RegisterForm(FPersonsPop);
  }
}

TMarn_CartTicket::~TMarn_CartTicket() {
  if (vr_MarnCartTicket == this) vr_MarnCartTicket = nullptr;
  // Lists that Close has not queued go with the window.
  delete FLinePop;
  delete FDestinationPop;
  delete FPersonsPop;
}

void TMarn_CartTicket::ShowForStation(int32_t Station) {
  FStationId = static_cast<uint8_t>(Station);
  FLinePop->FItems.clear();
  for (uint8_t line : cart_lines::LinesSoldAt(Station)) FLinePop->FItems.push_back(LineName(line));
  FStationName = StationName(Station);
  // size() counts bytes, taken as 8 pixels apiece: a 6-byte name gives (167 - 48) / 2 = 59.
  FNameOffset = (167 - 8 * static_cast<int32_t>(FStationName.size())) / 2;
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

int32_t TMarn_CartTicket::ChosenLine() const {
  const auto sold = cart_lines::LinesSoldAt(FStationId);
  const int32_t row = FLinePop->FChosen;
  return row >= 0 && static_cast<size_t>(row) < sold.size() ? sold[static_cast<size_t>(row)] : 0;
}

int32_t TMarn_CartTicket::StationPosition(int32_t Line) const {
  return cart_lines::PositionOnLine(Line, FStationId);
}

void TMarn_CartTicket::SelectLine(int32_t Station) {
  if (!FLinePop) return;  // closed, awaiting its free
  const auto sold = cart_lines::LinesSoldAt(Station);
  const int32_t row = FLinePop->FChosen;
  if (row < 0 || static_cast<size_t>(row) >= sold.size()) return;
  const int32_t line = sold[static_cast<size_t>(row)];
  const int32_t here = cart_lines::PositionOnLine(line, Station);
  if (here == 0) {
    TicketNotice(GBK("本站无售此路线的票"));
    // Undoes the click, which had already moved FChosen. Returning here leaves the earlier
    // destinations and price in place.
    FLinePop->FChosen = FLinePop->FPrevious;
    return;
  }
  // The old index belongs to the names about to be replaced, and a price of 0 keeps Draw from
  // showing the old fare.
  FDestinationPop->FChosen = -1;
  FPrice = 0;
  FLineKind = cart_lines::IsPort(Station) ? Station : row;
  FPersonsPop->FItems = {GBK("个人票")};
  // Row 1 stands for the group ticket in UpdatePrice and BuyClick, so the order of these two
  // entries matters; lines above 4 offer the single ticket alone.
  if (line <= 4) FPersonsPop->FItems.push_back(GBK("七人团体票"));
  FDestinationNames.clear();
  // The stops after this one are offered: at position 3 of 10 the list holds positions 4 to 10,
  // and row 0 is the next stop.
  for (int32_t k = here + 1; k <= cart_lines::LastPosition(line); ++k)
    FDestinationNames.push_back(StopName(line, k - 1));
  FDestinationPop->SetItemCount(static_cast<int32_t>(FDestinationNames.size()));
}

void TMarn_CartTicket::UpdatePrice() {
  if (!FLinePop) return;
  const int32_t d = FDestinationPop->FChosen;
  const int32_t kind = FPersonsPop->FChosen;
  const int32_t line = ChosenLine();
  if (d < 0 || kind < 0 || line == 0) return;
  // Thirty-two bits as the price field holds them: a huge fare wraps.
  const uint32_t unit =
      static_cast<uint32_t>(ItemRecordOfId(static_cast<uint16_t>(cart_lines::kFirstTicketItem + line)).Price);
  // Row d lies d + 1 stops ahead. With a unit price of 10, row 2 costs 30 and its group ticket
  // 210.
  uint32_t price = unit * static_cast<uint32_t>(d + 1);
  if (kind == 1) price *= 7;
  FPrice = static_cast<int32_t>(price);
}

void TMarn_CartTicket::BuyClick() {
  if (!FLinePop) return;
  const int32_t d = FDestinationPop->FChosen;
  const int32_t kind = FPersonsPop->FChosen;
  // With no role the money counts as 0, so a price above 0 is refused.
  const uint32_t money = vr_Role1 ? vr_Role1->FMoney : 0;
  if (FLinePop->FChosen < 0) {
    TicketNotice(GBK("请选择路线"));
  } else if (d < 0) {
    TicketNotice(GBK("请选择讫站"));
  } else if (kind < 0) {
    TicketNotice(GBK("请选择人数"));
  } else if (static_cast<uint32_t>(FPrice) > money) {
    TicketNotice(GBK("钱不够"));
  } else if (const int32_t line = ChosenLine(); line != 0 && vr_MsgSender) {
    const int32_t from = StationPosition(line);
    // Reverses the list built in SelectLine: boarding at position 3 with row 2 chosen gives
    // position 6, the third name.
    const int32_t to = from + d + 1;
    const int32_t persons = kind == 1 ? 7 : 1;
    // The braces make a string of five single bytes: 5, the line, the two positions and the number
    // of persons.
    vr_MsgSender->SendCommand153(std::string{5, static_cast<char>(line), static_cast<char>(from), static_cast<char>(to),
                                             static_cast<char>(persons)});
  }
  Close();
}

void TMarn_CartTicket::Close() {
  if (vr_MarnCartTicket == this) vr_MarnCartTicket = nullptr;
  if (!MenuHandler) return;
  for (Tvr_GrBasic* list : {static_cast<Tvr_GrBasic*>(FLinePop), static_cast<Tvr_GrBasic*>(FDestinationPop),
                            static_cast<Tvr_GrBasic*>(FPersonsPop)})
    if (list) MenuHandler->QueueFree(list);
  // Cleared so that the destructor does not delete the queued lists again.
  FLinePop = nullptr;
  FDestinationPop = nullptr;
  FPersonsPop = nullptr;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // The free queue unregisters it after the frame.
  MenuHandler->QueueFree(this);
}

void TMarn_CartTicket::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  auto text = [&](int32_t X, int32_t Y, uint16_t Fore, int32_t Wrap, const std::string& T) {
    c.DrawText(0, Left + X, Top + Y, 0, Fore, 0, Wrap, 20, T, true);
  };
  // The list pointers are null between Close and the free, hence the tests here and below. With no
  // destination chosen the route text ends after its arrow.
  const std::string& destination = RowText(FDestinationNames, FDestinationPop ? FDestinationPop->FChosen : -1);
  text(284 + FNameOffset, 70, 0xFFFF, 144, FStationName);
  if (FLinePop) text(76, 153, 0x07FF, 144, RowText(FLinePop->FItems, FLinePop->FChosen));
  text(300, 153, 0xFFFF, 144, destination);
  if (FPersonsPop) text(511, 153, 0xFFE0, 144, RowText(FPersonsPop->FItems, FPersonsPop->FChosen));
  text(294, 248, 0xFFFF, 300, FStationName + " -> " + destination);
  if (FPrice != 0) text(302, 216, 0xFFFF, 144, std::to_string(FPrice));
}

void TMarn_CartTicket::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}
