/*
 * Runs the shipyard's bottom bar on top of the state held in vr_BuildShip. Buttons and arrow keys
 * change the yard's first row, row entries and group starts, then have the yard show its pictures
 * again. Paint calls Draw, which also serves the time bars: a finished bar is reported by the
 * captain or the hired maker, while other players just clear it. Tooltips and drag marks come
 * last, over everything else. The bar owns its channel pop-up, so the pop-up has to leave the menu
 * handler before it is deleted.
 */
#include "features/sea/marn_build_stock.h"

#include "features/sea/build_ship.h"
#include "features/sea/marn_channel_pop.h"
#include "features/sea/marn_dlg_button.h"
#include "features/sea/marn_main_sel_form.h"
#include "features/sea/sea_bar_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/note_form.h"
#include "ui/select_talker_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "windows/social/pet_window_kit.h"
#include "world/own/role.h"

namespace build_stock_detail {

constexpr uint16_t kStockKeyLeft = 37, kStockKeyUp = 38, kStockKeyRight = 39, kStockKeyDown = 40;

void ShowIfHidden(Tvr_GrBasic* Control) {
  if (Control && !Control->Visible) Control->SetVisible(true);
}

void HideIfShown(Tvr_GrBasic* Control) {
  if (Control && Control->Visible) Control->SetVisible(false);
}

// A hidden control does not count, so no key hint appears for a button that paging has taken away.
bool MouseOver(const Tvr_GrBasic* Control, int32_t X, int32_t Y) {
  return Control && Control->Visible && Control->ScreenRect().Contains(X, Y);
}

// Tooltip lines: 16-pixel font, 20 pixels apart.
void TipLine(int32_t X, int32_t Y, int32_t Line, const std::string& Text) {
  WidgetCanvas().DrawText(0, X, Y + 20 * Line, 0, 0xFFFF, 31, 200, 20, Text, false);
}

// The range or defence line of a part, empty for most parts.
std::string RangeLine(uint16_t PartId) {
  if (PartId == 20) return GBK("射程：长程");
  if (PartId == 21 || PartId == 22) return GBK("射程：中程");
  if (PartId == 23 || PartId == 24) return GBK("射程：短程");
  // Part ids 40 to 44 take supply names 2 to 6, for example 42 gives index 4. Id 45 names the
  // first and the last of that span.
  if (PartId >= 40 && PartId <= 44) return GBK("防御：") + SeaSupplyNames()[static_cast<size_t>(PartId - 38)];
  if (PartId == 45) return GBK("防御：") + SeaSupplyNames()[2] + "," + SeaSupplyNames()[6];
  return {};
}

// Name, durability and, with the table record, capacity, power and range;
// the line after the last.
int32_t PartTip(const TMarn_BuildPartRd& Part, int32_t X, int32_t Y) {
  TipLine(X, Y, 0, Part.Name);
  TipLine(X, Y, 1, GBK("耐久度：") + std::to_string(Part.Durability));
  int32_t line = 2;
  const TMarn_ShipItemRd* r = vr_BuildShip ? vr_BuildShip->PartRecord(Part.PartId) : nullptr;
  if (!r) return line;
  if (r->Capacity != 0) TipLine(X, Y, line++, GBK("置入量：") + std::to_string(r->Capacity));
  // The power line keeps its place even when there is nothing to say.
  if (r->Value != 0) TipLine(X, Y, line, GBK("影响动力：") + std::to_string(r->Value));
  ++line;
  const std::string range = RangeLine(Part.PartId);
  if (!range.empty()) TipLine(X, Y, line++, range);
  return line;
}

void KeyHint(int32_t X, int32_t Y, const std::string& Text) {
  WidgetCanvas().DrawText(1, X + 15, Y, 0, 2113, 0xFFE0, 400, 20, Text, false);
}

void SendPositionDone(uint8_t ShipNo, int32_t Position) {
  if (vr_MsgSender)
    vr_MsgSender->SendSeaCommand(4, std::string{static_cast<char>(ShipNo), static_cast<char>(Position)});
}

}  // namespace build_stock_detail

using namespace build_stock_detail;

TMarn_BuildStock::TMarn_BuildStock() {
  SetBounds(0, 480, 800, 120);
  SetBorder(0);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FNamePlatePic = canvas.PictureId("seaf33");
  FDiscardPic = canvas.PictureId("seaf31");
  FHoverPic = canvas.PictureId("seaf22");
  FSelectPic = canvas.PictureId("seaf23");
  FRequestButton = pet_window_kit::PictureButton(this, "seaf21", 3, 8, 55, 26, [] {
    // The yard is looked up at the click, not kept from construction. Requests go out just for the
    // captain, and not while the making window is open.
    TMarn_BuildShip* yard = vr_BuildShip;
    if (yard && !yard->FMakingOpen && yard->OwnIsCaptain() && vr_MsgSender)
      vr_MsgSender->SendSeaCommand(7, std::string(1, static_cast<char>(yard->FShipNo)));
  });
  FChatLine = AddSeaChatLine(*this, 246, 12);
  FChannelPopButton = pet_window_kit::PictureButton(this, "btn001", 153, 12, 20, 20, [this] {
    if (MenuHandler && FChannelPop) MenuHandler->OpenPopup(FChannelPop);
  });
  // Takes the chat line as an argument, so the chat line has to exist first.
  FChannelButton = MakeChild<TMarn_DlgButton>(this, FChatLine);
  FChannelButton->SetBounds(173, 13, 76, 20);
  FPageBackButton = pet_window_kit::PictureButton(this, "seaf29", 23, 74, 28, 28, [this] { PageBack(); });
  FPageForwardButton = pet_window_kit::PictureButton(this, "seaf30", 658, 74, 28, 28, [this] { PageForward(); });
  FPartBackButton = pet_window_kit::PictureButton(this, "seaf25", 62, 72, 10, 11, [this] { PartBack(); });
  FPartForwardButton = pet_window_kit::PictureButton(this, "seaf26", 62, 89, 10, 11, [this] { PartForward(); });
  // Child positions count from the bar's top at 480, so -88 puts these scroll buttons at 392 on
  // the screen, above the bar beside the hull.
  FGroup1BackButton = pet_window_kit::PictureButton(this, "seaf27", 136, -88, 16, 16, [this] { Group1Back(); });
  FGroup1ForwardButton = pet_window_kit::PictureButton(this, "seaf28", 552, -88, 16, 16, [this] { Group1Forward(); });
  FGroup2BackButton = pet_window_kit::PictureButton(this, "seaf27", 166, -32, 16, 16, [this] { Group2Back(); });
  FGroup2ForwardButton = pet_window_kit::PictureButton(this, "seaf28", 509, -32, 16, 16, [this] { Group2Forward(); });
  SetVisible(true);
  FShownEntry = 1;
  // Owner kind 1 places the pop-up for the shipyard and sends its choices to this bar's
  // ChooseChannel.
  FChannelPop = new TMarn_ChannelPop(1);
  if (MenuHandler) MenuHandler->RegisterForm(FChannelPop);
}

TMarn_BuildStock::~TMarn_BuildStock() {
  if (vr_BuildStock == this) vr_BuildStock = nullptr;
  // Null after Close, which has then freed the pop-up already; this branch serves a bar deleted
  // without Close.
  if (FChannelPop) {
    if (MenuHandler) MenuHandler->UnregisterForm(FChannelPop);
    delete FChannelPop;
  }
}

TRect TMarn_BuildStock::TimeBarRect(int32_t Position) {
  static constexpr int32_t kTops[4] = {136, 241, 346, 446};
  // Positions count from 1 and the table from 0, so the range is checked before indexing. Position
  // 2 gives top 241 and bottom 253.
  vd::CheckIndex(Position, 1, 4);
  return TRect{732, kTops[Position - 1], 732 + 62, kTops[Position - 1] + 12};
}

void TMarn_BuildStock::HideGroup2OnSmallHull() {
  if (!vr_BuildShip || vr_BuildShip->FHullKind != 1 || !vr_BuildStock) return;
  if (vr_BuildStock->FGroup2BackButton) vr_BuildStock->FGroup2BackButton->SetVisible(false);
  if (vr_BuildStock->FGroup2ForwardButton) vr_BuildStock->FGroup2ForwardButton->SetVisible(false);
}

void TMarn_BuildStock::FocusChat() {
  if (MenuHandler && FChatLine) MenuHandler->SetFocus(FChatLine);
}

void TMarn_BuildStock::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (vr_BuildShip) vr_BuildShip->StartDrag(X, Y);
}

// -- Paging ------------------------------------------------------------------------------

void TMarn_BuildStock::ShownEntryFollows() {
  TMarn_BuildShip* yard = vr_BuildShip;
  // Turns the selected cell into a stock row: with first row 3 and cell 2 selected, that is row 4.
  // Without a selection the shown number stays as it was.
  if (yard && yard->FSelectedCell != 0) FShownEntry = yard->RowEntry(yard->FFirstRow + yard->FSelectedCell - 1);
}

void TMarn_BuildStock::PageBack() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  // The first row runs from 1 to 6. Reaching an end leaves the button in place; the next press
  // there moves nothing and hides it, and a step the other way brings it back.
  if (yard->FFirstRow < 2) {
    FPageBackButton->SetVisible(false);
  } else {
    ShowIfHidden(FPageForwardButton);
    --yard->FFirstRow;
    yard->ShowRowPictures(yard->FFirstRow);
  }
  ShownEntryFollows();
}

void TMarn_BuildStock::PageForward() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  if (yard->FFirstRow > 5) {
    FPageForwardButton->SetVisible(false);
  } else {
    ShowIfHidden(FPageBackButton);
    ++yard->FFirstRow;
    yard->ShowRowPictures(yard->FFirstRow);
  }
  ShownEntryFollows();
}

void TMarn_BuildStock::PartBack() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0 || yard->FSelectedCell == 0) return;
  // A reference into the yard's own state: stepping it changes which entry the row shows, and
  // FShownEntry copies the result afterwards for the tooltip.
  uint8_t& entry = yard->RowEntry(yard->FFirstRow + yard->FSelectedCell - 1);
  if (entry < 2) {
    FPartBackButton->SetVisible(false);
  } else {
    ShowIfHidden(FPartForwardButton);
    --entry;
    yard->ShowRowPictures(yard->FFirstRow);
  }
  FShownEntry = entry;
}

void TMarn_BuildStock::PartForward() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0 || yard->FSelectedCell == 0) return;
  const int32_t row = yard->FFirstRow + yard->FSelectedCell - 1;
  uint8_t& entry = yard->RowEntry(row);
  // The limit is tested first so that no entry beyond kRowEntries is looked up. A part id of 0
  // marks an empty entry, so stepping stops at the last filled one before a gap.
  if (entry < TMarn_BuildShip::kRowEntries && yard->Stock(row, entry + 1).PartId != 0) {
    ShowIfHidden(FPartBackButton);
    ++entry;
    yard->ShowRowPictures(yard->FFirstRow);
  } else {
    HideIfShown(FPartForwardButton);
  }
  FShownEntry = entry;
}

void TMarn_BuildStock::Group1Back() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  // Group 1 starts at slot 13 at the lowest; the button is hidden by the press that finds it
  // there.
  if (yard->FGroup1First < 14) {
    FGroup1BackButton->SetVisible(false);
    return;
  }
  ShowIfHidden(FGroup1ForwardButton);
  yard->ShowGroup1(--yard->FGroup1First);
}

void TMarn_BuildStock::Group1Forward() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  // A step needs slot first + 5 to be open: from 13 that is slot 18. At 23 the first test ends the
  // matter, so slot 28, where group 2 begins, is not consulted.
  if (yard->FGroup1First >= 23 || !yard->Slot(yard->FGroup1First + 5).Open) {
    FGroup1ForwardButton->SetVisible(false);
    return;
  }
  ShowIfHidden(FGroup1BackButton);
  yard->ShowGroup1(++yard->FGroup1First);
}

void TMarn_BuildStock::Group2Back() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  if (yard->FGroup2First < 29) {
    FGroup2BackButton->SetVisible(false);
    return;
  }
  ShowIfHidden(FGroup2ForwardButton);
  yard->ShowGroup2(--yard->FGroup2First);
}

void TMarn_BuildStock::Group2Forward() {
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard || yard->FDragState != 0) return;
  // The same rule with four slots: from 28 slot 32 must be open, and from 38 slot 42. The start
  // stops at 39.
  if (yard->FGroup2First >= 39 || !yard->Slot(yard->FGroup2First + 4).Open) {
    FGroup2ForwardButton->SetVisible(false);
    return;
  }
  ShowIfHidden(FGroup2BackButton);
  yard->ShowGroup2(++yard->FGroup2First);
}

void TMarn_BuildStock::ArrowKey(uint16_t Key) {
  if (Key == kStockKeyUp) PartBack();
  if (Key == kStockKeyDown) PartForward();
  if (Key == kStockKeyLeft) PageBack();
  if (Key == kStockKeyRight) PageForward();
}

// -- Chat line and channels ------------------------------------------------------------------

void TMarn_BuildStock::ChooseChannel(int32_t Index) {
  FChannelButton->SetChannel(Index);
  // Focus goes to the chat line first, so that for channel 1 the talker form's input can take it
  // over afterwards.
  FocusChat();
  if (Index == 1 && vr_SelectTalkerForm) vr_SelectTalkerForm->FocusInput();
}

void TMarn_BuildStock::SetTalkTargetByName(const std::string& Name) {
  // A name that is not accepted leaves channel and focus alone. The channel is set directly rather
  // than through ChooseChannel, which would move the focus to the talker form.
  if (!TakeSeaChatPartner(Name)) return;
  FChannelButton->SetChannel(1);
  FocusChat();
}

// -- Time bars -----------------------------------------------------------------------------------

void TMarn_BuildStock::StartTimeBar(int32_t Position) {
  const TRect at = TimeBarRect(Position);
  auto bar = std::make_unique<TMarn_TimeBar>();
  bar->Setup(3, TRect{0, 0, 48, 6}, at, 31, 21, 120);
  // Replaces a bar still running at this position. The sent flag is cleared with it, or a hired
  // maker's next completion would go unreported.
  FTimeBars[static_cast<size_t>(Position - 1)] = std::move(bar);
  FCompletionSent[static_cast<size_t>(Position - 1)] = 0;
}

void TMarn_BuildStock::FreeTimeBar(int32_t Position) {
  vd::CheckIndex(Position, 1, 4);
  FTimeBars[static_cast<size_t>(Position - 1)].reset();
  FCompletionSent[static_cast<size_t>(Position - 1)] = 0;
}

void TMarn_BuildStock::RunTimeBars() {
  TMarn_BuildShip* yard = vr_BuildShip;
  for (int32_t p = 1; p <= 4; ++p) {
    const size_t i = static_cast<size_t>(p - 1);
    if (!FTimeBars[i]) continue;
    FTimeBars[i]->Draw();
    // Without a yard a finished bar is kept, since its ship number and position are needed to
    // settle it.
    if (!FTimeBars[i]->FDone || !yard) continue;
    const auto clearStage = [yard, i] {
      yard->FStage[i] = 0;
      yard->FFigureFrame[i] = 0;
      yard->FStageTime[i] = 0;
    };
    // The captain does not wait for an answer: the report goes out, then the stage and the bar are
    // cleared at once, so the same completion is not sent again on the next frame.
    if (yard->OwnIsCaptain()) {
      SendPositionDone(yard->FShipNo, p);
      clearStage();
      if (yard->FOwnPosition == p) yard->FOwnPosition = 0;
      FreeTimeBar(p);
    } else if (vr_Role1 && !yard->Position(p).MakerName.empty() && yard->Position(p).MakerName == vr_Role1->MyName()) {
      // A hired maker reports once, then waits for the shipyard's message on the position.
      if (!FCompletionSent[i]) SendPositionDone(yard->FShipNo, p);
      FCompletionSent[i] = 1;
      return;
    } else {
      // Neither captain nor maker of this position: the stage is cleared on this screen and
      // nothing is sent.
      clearStage();
      FreeTimeBar(p);
    }
  }
}

void TMarn_BuildStock::Close() {
  for (int32_t p = 1; p <= 4; ++p) FreeTimeBar(p);
  if (FChannelPop) {
    if (MenuHandler) {
      // The handler must let go of the pop-up before the delete below, or it would keep a pointer
      // to freed memory.
      if (MenuHandler->FOpenPopup == FChannelPop) MenuHandler->OpenPopup(nullptr);
      MenuHandler->UnregisterForm(FChannelPop);
    }
    delete FChannelPop;
    // Keeps the destructor, which runs later, from deleting the pop-up a second time.
    FChannelPop = nullptr;
  }
  if (vr_BuildStock == this) vr_BuildStock = nullptr;
  LeaveSeaWindow(*this);
}

// The form may be gone on return, as it is deleted at once when there is no menu handler. Callers
// therefore make this their last use of it.
void LeaveSeaWindow(Tvr_Form& Form) {
  if (!MenuHandler) {
    delete &Form;
    return;
  }
  if (MenuHandler->FModalForm == &Form) MenuHandler->SetModal(false, &Form);
  MenuHandler->UnregisterForm(&Form);
  MenuHandler->QueueFree(&Form);
}

void SeaNotice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

void SeaMessageBox(const std::string& Text) {
  if (vr_MessageForm) vr_MessageForm->ShowMessage(Text);
}

// -- Drawing -------------------------------------------------------------------------------------

void TMarn_BuildStock::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  TMarn_BuildShip* yard = vr_BuildShip;
  if (FChatLine->Visible) {
    canvas.DrawPicture(FNamePlatePic, Left + 152, Top + 10, true);
    if (yard && yard->FHullKind >= 1 && yard->FHullKind <= 8) {
      const std::string& name = HullKindNames()[static_cast<size_t>(yard->FHullKind - 1)];
      // Centres the name in a field 112 pixels wide, at 8 pixels per GBK byte: 6 bytes start at
      // 142 + (112 - 48) / 2 = 174. The ship's name below is centred the same way in 138 pixels.
      canvas.DrawText(1, 142 + (112 - 8 * static_cast<int32_t>(name.size())) / 2, 342, 0, 21, 0, 400, 20, name, true);
    }
  }
  if (yard) {
    const std::string& ship = yard->FShipName;
    canvas.DrawText(1, 75 + (138 - 8 * static_cast<int32_t>(ship.size())) / 2, 19, 0, 0xFFE0, 0, 400, 20, ship, true);
  }
  RunTimeBars();
  // Read afresh, so that the names below do not rest on a pointer taken before the time bars sent
  // their reports.
  yard = vr_BuildShip;
  if (!yard) return;
  for (int32_t p = 1; p <= 4; ++p) {
    // The maker's name goes at 105 * p + 43: for position 1 that is 148, right where its time bar
    // ends (136 + 12).
    const TMarn_BuildPartRd& pos = yard->Position(p);
    if (pos.Present && !pos.MakerName.empty())
      canvas.DrawText(0, 730, 105 * p + 43, 0, 0xFFFF, 1344, 128, 16, pos.MakerName, false);
  }
}

void TMarn_BuildStock::PaintTips(int32_t X, int32_t Y) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Paint has checked vr_BuildShip before calling; this must not be called without a yard. The
  // lookups give 0 for no hit, and the first hit of position, cell and hull rectangle gets the
  // tip.
  TMarn_BuildShip& yard = *vr_BuildShip;
  if (const int32_t p = TMarn_BuildShip::PositionAt(X, Y)) {
    const TMarn_BuildPartRd& pos = yard.Position(p);
    canvas.DrawText(0, X - 8 * static_cast<int32_t>(pos.Name.size()), Y - 20, 0, 0xFFFF, 31, 400, 20, pos.Name,
                    pos.Name.empty());
    if (!pos.Present) {
      const TRect at = TMarn_BuildShip::PositionRect(p);
      canvas.DrawPicture(FHoverPic, at.Left, at.Top, true);
    }
  } else if (const int32_t c = TMarn_BuildShip::CellAt(X, Y)) {
    const TMarn_BuildPartRd& entry = yard.CellEntry(c);
    if (entry.PartId != 0) {
      const TRect at = TMarn_BuildShip::CellRect(c);
      canvas.DrawPicture(FHoverPic, at.Left, at.Top, true);
      const int32_t line = PartTip(entry, X + 15, Y - 40);
      if (c == yard.FSelectedCell)
        canvas.DrawText(0, X + 15, Y - 40 + 20 * line, 0, 0xFFFF, 1344, 24, 20, std::to_string(FShownEntry), false);
    }
  } else if (const int32_t n = TMarn_BuildShip::HullRectAt(X, Y)) {
    // A rectangle is a fixed place on the screen; which slot it stands for is asked of the yard
    // each time, as the groups scroll.
    const TMarn_BuildPartRd& slot = yard.Slot(yard.SlotOfRect(n));
    // The cabin holds its part too: it is framed like any filled slot.
    if (slot.PartId != 0) {
      const TRect at = TMarn_BuildShip::HullRect(n);
      canvas.DrawPicture(FHoverPic, at.Left, at.Top, true);
    }
    if (yard.RectShowsCabin(n))
      TipLine(X + 15, Y - 40, 0, GBK("舰长室"));
    else if (slot.PartId != 0)
      PartTip(slot, X + 15, Y - 40);
  }
}

void TMarn_BuildStock::Paint(Tvr_MenuHandler& Manager) {
  // Leaves before Draw, so this path does not advance or report time bars while the bar is hidden.
  if (!Visible) return;
  Draw();
  TMarn_BuildShip* yard = vr_BuildShip;
  if (!yard) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t x = Manager.FMouseX, y = Manager.FMouseY;
  if (TMarn_BuildShip::DiscardRect().Contains(x, y)) {
    // The picture marks the target while a part is held; the label below appears on plain hovering
    // too.
    if (yard->FDragState != 0) canvas.DrawPicture(FDiscardPic, Left + 716, Top + 60, true);
    canvas.DrawText(1, 748, 564, 0, 2113, 0xFFE0, 400, 20, GBK("丢弃"), false);
  }
  if (yard->FSelectedCell != 0) {
    const TRect at = TMarn_BuildShip::CellRect(yard->FSelectedCell);
    canvas.DrawPicture(FSelectPic, at.Left, at.Top, true);
  }
  if (GetBoundsRect().Contains(x, y)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  if (!yard->FMakingOpen && yard->FDragState == 0) PaintTips(x, y);
  if (MouseOver(FPartBackButton, x, y)) KeyHint(x, y, GBK("快键 按「↑」"));
  if (MouseOver(FPartForwardButton, x, y)) KeyHint(x, y, GBK("快键 按「↓」"));
  if (MouseOver(FPageBackButton, x, y)) KeyHint(x, y, GBK("快键 按「←」"));
  if (MouseOver(FPageForwardButton, x, y)) KeyHint(x, y, GBK("快键 按「→」"));
  if (yard->FDragState != 0) {
    // States above kHeldHull carry the rectangle a part was lifted from: kHeldHull + 3 means
    // rectangle 3, which stays framed during the drag.
    if (yard->FDragState > TMarn_BuildShip::kHeldHull) {
      const TRect at = TMarn_BuildShip::HullRect(yard->FDragState - TMarn_BuildShip::kHeldHull);
      canvas.DrawPicture(FSelectPic, at.Left, at.Top, true);
    }
    canvas.DrawPicture(FHoverPic, x - 30, y - 30, true);
  }
}
