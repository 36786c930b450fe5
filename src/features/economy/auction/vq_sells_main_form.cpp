/*
 * Shows the auction's channels and turns the player's presses into bids, sales and rank queries. A
 * bid runs from its button through AskBid and the number prompt to BidEntered, which sends it; a
 * sell button passes control to the selection window. Ranks are kept per channel as fixed-width
 * text in FRankLists and joined into FRankAll, which the pop-up reads through vr_SellsMainForm, so
 * its item count must be set again after a rebuild. CloseAuction takes the windows and the handle
 * down together.
 */
#include "features/economy/auction/vq_sells_main_form.h"

#include <algorithm>

#include "base/text_helpers.h"
#include "data/item_table.h"
#include "data/numeral_names.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/text_format.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"

namespace sells_main_detail {

constexpr uint16_t kAuctionYellow = 0xFFE0;
constexpr uint16_t kAuctionWhite = 0xFFFF;
constexpr uint16_t kAuctionRed = 0xF800;
constexpr uint16_t kAuctionCyan = 0x07FF;
constexpr int32_t kRankNameBytes = 22;
constexpr int32_t kBidStep = 100;
constexpr TRect kRankQueryRect{113, 460, 256, 475};

// Simplified Chinese uses a second set of pictures with an "s" appended: "Frm008" becomes
// "Frm008s".
std::string AuctionPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// The rank of a rank line (bytes 23..25), 0 when it holds no number.
int32_t RankOf(const std::string& Line) {
  if (Line.size() <= static_cast<size_t>(kRankNameBytes)) return 0;
  const std::string digits = TrimOuterSpaces(Line.substr(kRankNameBytes));
  int32_t n = 0;
  for (char ch : digits) {
    // A single character that is no digit, a minus sign included, turns the whole rank into 0,
    // which the callers treat as having no rank.
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

// The padding stays on, so a new rank can be appended at the right column; comparisons have to
// trim it first.
std::string NamePart(const std::string& Line) {
  return Line.substr(0, std::min(Line.size(), static_cast<size_t>(kRankNameBytes)));
}

}  // namespace sells_main_detail

using namespace sells_main_detail;

// -- The rank pop-up ----------------------------------------------------------------------

TMarn_MySellPop::TMarn_MySellPop() {
  SetBounds(327, 253, 250, 180);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("add012");
  SetupScrollBar();
}

void TMarn_MySellPop::SetupScrollBar() {
  TMarn_PopForm::SetupScrollBar();
  UseCarvedScrollBar(23, 10, 21, 27);
  Thumb->SetMinPos(27);
  // With the height of 180 the thumb stops at 144. Height is read here, so the constructor sets
  // the bounds before it calls this method.
  Thumb->SetMaxPos(Height - 36);
}

void TMarn_MySellPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The 200-pixel picture stretched to 250 by a second, overlapping piece.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 180, 180}, false);
  c.DrawPictureRect(Picture, Left + 180, Top, TRect{130, 0, 200, 180}, false);
  // The track is drawn in two pieces: 120 rows from Top + 27, then the picture's last 10 rows as
  // its lower end at Top + 147.
  c.DrawPictureRect(TrackPicture, Left + Width - 23, Top + 27, TRect{0, 0, 15, Height - 60}, true);
  c.DrawPictureRect(TrackPicture, Left + Width - 23, Top + Height - 33, TRect{0, 190, 15, 200}, true);
  // The lines belong to the main window; without one the pop-up shows its frame but no rows.
  const TVQ_SellsMainForm* owner = vr_SellsMainForm;
  for (int32_t r = 0; r < ShownRows && owner; ++r) {
    const int32_t line = TopRow + r;
    if (line < 0 || line >= static_cast<int32_t>(owner->FRankAll.size())) break;
    // Headers are recognised by line number, not by text. The -1 of a channel without lines never
    // matches, as line is at least 0 here.
    const bool header =
        std::find(owner->FHeaderLine.begin(), owner->FHeaderLine.end(), line) != owner->FHeaderLine.end();
    c.DrawText(0, Left + 12, Top + 26 + 20 * r, 0, header ? kAuctionCyan : kAuctionWhite, 0, 200, 15,
               owner->FRankAll[static_cast<size_t>(line)], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// -- The main window ----------------------------------------------------------------------

TVQ_SellsMainForm::TVQ_SellsMainForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  SetBounds(0, 0, 800, 548);
  Visible = 0;
  Picture = c.PictureId(AuctionPicture("Frm008"));
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(760, 17, 16, 20);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->OnClick = [] { CloseAuction(); };
  const int32_t bidX[4] = {116, 283, 449, 616};
  const int32_t sellX[4] = {193, 361, 526, 694};
  for (int32_t k = 0; k < 4; ++k) {
    auto* bid = MakeChild<Tvr_Button>(this);
    bid->SetBounds(bidX[k], 422, 60, 24);
    bid->Picture = c.PictureId(AuctionPicture("saf003"));
    // k is captured by value because the button outlives the loop; AskBid takes it 0-based as it
    // is.
    bid->OnClick = [k] {
      if (vr_SellsHandle) vr_SellsHandle->AskBid(k);
    };
    FBidButtons[static_cast<size_t>(k)] = bid;
    auto* sell = MakeChild<Tvr_Button>(this);
    sell->SetBounds(sellX[k], 422, 60, 24);
    sell->Picture = c.PictureId(AuctionPicture("saf004"));
    sell->OnClick = [k] {
      // The main window gives up being modal before OpenSaleSelection makes the selection window
      // modal. That window is made on the first press and used again afterwards.
      if (MenuHandler && vr_SellsMainForm) MenuHandler->SetModal(false, vr_SellsMainForm);
      if (!vr_SellsSelectObjForm) {
        vr_SellsSelectObjForm = new TVQ_SellsSelectObjForm();
        if (MenuHandler) MenuHandler->RegisterForm(vr_SellsSelectObjForm);
      }
      if (vr_SellsHandle) vr_SellsHandle->OpenSaleSelection(k);
    };
    FSellButtons[static_cast<size_t>(k)] = sell;
  }
  FPop = new TMarn_MySellPop();
  vr_MySellPop = FPop;
  if (MenuHandler) MenuHandler->RegisterForm(FPop);
}

TVQ_SellsMainForm::~TVQ_SellsMainForm() {
  // The pop-up is registered as a form of its own rather than made as a child, so this destructor
  // must take it out of the menu handler before deleting it.
  if (FPop) {
    if (MenuHandler) {
      MenuHandler->ForgetControl(FPop);
      MenuHandler->UnregisterForm(FPop);
    }
    if (vr_MySellPop == FPop) vr_MySellPop = nullptr;
    delete FPop;
  }
  // CloseAuction frees this window with a delay, and by then a new auction may have put its own
  // window into the global; the comparison leaves that one in place.
  if (vr_SellsMainForm == this) vr_SellsMainForm = nullptr;
}

void TVQ_SellsMainForm::ShowModal() {
  if (!MenuHandler) {
    Visible = 1;
    return;
  }
  MenuHandler->SetFormVisible(this, true);
  MenuHandler->SetModal(true, this);
  MenuHandler->SetFocus(this);
}

void TVQ_SellsMainForm::BidEntered(bool OK, int32_t Amount) {
  if (!OK || !vr_SellsHandle) return;
  // A negative amount counts as 0 and so ends in the "too low" notice.
  const int32_t bid = std::max(Amount, 0);
  const AuctionChannel& channel = vr_SellsHandle->FChannels[vr_SellsHandle->FChannel];
  // The comparison is strict: with a State of 50, a bid of 150 is refused and 151 is sent.
  if (int64_t{bid} > int64_t{channel.State} + kBidStep) {
    // FChannel is 0-based, while the message numbers the channels from 1.
    if (vr_MsgSender) vr_MsgSender->SendCmd54(vr_SellsHandle->FChannel + 1, bid, channel.State);
    return;
  }
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您的喊价太低了"), 0);
}

void TVQ_SellsMainForm::CloseAuction() {
  if (MenuHandler) {
    if (vr_SellsMainForm) MenuHandler->SetModal(false, vr_SellsMainForm);
    // An open number prompt goes too, since its answer would concern an auction that is gone.
    if (vr_TextInputForm) MenuHandler->SetFormVisible(vr_TextInputForm, false);
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd36_2();
  // Freed after the current handler: a close button may be the caller.
  auto drop = [](Tvr_GrBasic* Form) {
    // Accepts null, as the selection window exists only once a sell button was pressed. Without a
    // menu handler there is no queue, so the form is deleted at once.
    if (!Form) return;
    if (!MenuHandler) {
      delete Form;
      return;
    }
    if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, Form);
    MenuHandler->UnregisterForm(Form);
    Form->Visible = 0;
    MenuHandler->QueueFree(Form);
  };
  drop(vr_SellsSelectObjForm);
  // Each global is emptied as soon as its form is queued, so callbacks that run before the real
  // deletion find null instead of a dying window.
  vr_SellsSelectObjForm = nullptr;
  drop(vr_SellsMainForm);
  vr_SellsMainForm = nullptr;
  // Deleting the handle also returns a batch not yet sent to the bag, through ReleaseSales in its
  // destructor.
  delete vr_SellsHandle;
  vr_SellsHandle = nullptr;
}

std::string TVQ_SellsMainForm::RankLine(const std::string& Name, int32_t Rank) {
  // The name is padded to 22 bytes and the rank right-aligned in 3: "abc" with rank 4 gives "abc",
  // 19 spaces and "  4". NamePart and RankOf cut at byte 22, so the widths must stay the same.
  return vd::Format("%-22s%3s", Name.c_str(), std::to_string(Rank).c_str());
}

std::string TVQ_SellsMainForm::HeaderLine(int32_t Channel) {
  if (Channel < 1 || Channel > 4) return std::string();
  const std::string title = GBK("第") + NumeralNames()[static_cast<size_t>(Channel - 1)] + GBK("频道");
  return vd::Format("%-21s", title.c_str()) + GBK("顺位");
}

void TVQ_SellsMainForm::RebuildRankList() {
  FRankAll.clear();
  FHeaderLine.fill(-1);
  for (int32_t k = 1; k <= 4; ++k) {
    const std::vector<std::string>& lines = FRankLists[static_cast<size_t>(k - 1)];
    if (lines.empty()) continue;
    FHeaderLine[static_cast<size_t>(k - 1)] = static_cast<int16_t>(FRankAll.size());
    FRankAll.push_back(HeaderLine(k));
    FRankAll.insert(FRankAll.end(), lines.begin(), lines.end());
  }
}

void TVQ_SellsMainForm::ShowRankList() {
  RebuildRankList();
  FPop->SetItemCount(static_cast<int32_t>(FRankAll.size()));
  FPop->PopupAt(270, 410);
}

// Unlike ShowRankList this does not open the pop-up; it only brings its contents up to date.
void TVQ_SellsMainForm::RefreshRanks() {
  RebuildRankList();
  FPop->SetItemCount(static_cast<int32_t>(FRankAll.size()));
}

void TVQ_SellsMainForm::UpdateRanks(int32_t Channel, const std::string& Name) {
  // FHeaderLine comes from the last rebuild, so a channel whose lines were never put through
  // RebuildRankList is skipped.
  if (Channel < 1 || Channel > 4 || FHeaderLine[static_cast<size_t>(Channel - 1)] == -1) return;
  std::vector<std::string>& lines = FRankLists[static_cast<size_t>(Channel - 1)];
  if (!Name.empty()) {
    for (std::string& line : lines) {
      if (TrimOuterSpaces(NamePart(line)) != Name) continue;
      // Only the first line with this name is looked at; when its rank is 0 it stays as it is.
      if (RankOf(line) != 0) line = NamePart(line) + vd::Format("%3s", "1");
      break;
    }
    RefreshRanks();
    return;
  }
  if (lines.empty()) return;
  std::vector<bool> gone(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t old = RankOf(lines[i]);
    int32_t rank = old - 1;
    if (old >= 2 && old <= 6) {
      // The queue takes precedence over counting down: an old rank of 3 whose name is queued once,
      // at index 1, becomes 1. When the lookup gives 0, the rank is the old one less one, here 2.
      const int32_t queued = FindQueueRank(Channel, TrimOuterSpaces(NamePart(lines[i])));
      if (queued != 0) rank = queued;
    }
    // Judged by the old rank: a line falling from 1 to 0 now stays in the list and is removed at
    // the next move.
    gone[i] = old == 0;
    lines[i] = NamePart(lines[i]) + vd::Format("%3s", std::to_string(rank).c_str());
  }
  std::vector<std::string> kept;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!gone[i]) kept.push_back(lines[i]);
  // lines refers to the stored list, so this replaces it before RefreshRanks joins the lists
  // again. If nothing is left, the channel's header disappears too.
  lines = std::move(kept);
  RefreshRanks();
}

int32_t TVQ_SellsMainForm::FindQueueRank(int32_t Channel, const std::string& Name) {
  if (!vr_SellsHandle || Channel < 1 || Channel > 4) return 0;
  const AuctionChannel& c = vr_SellsHandle->FChannels[static_cast<size_t>(Channel - 1)];
  int32_t found = 0, matches = 0;
  for (int32_t j = 0; j < AuctionChannel::kQueue; ++j) {
    if (c.Queue[static_cast<size_t>(j)].Name != Name) continue;
    ++matches;
    found = j;
  }
  // Names are all there is to compare, so two equal ones cannot be told apart and count as not
  // found. A single match at index 0 gives the same result as none.
  return matches == 1 ? found : 0;
}

bool TVQ_SellsMainForm::InRankQuery(int32_t X, int32_t Y) {
  return X >= kRankQueryRect.Left && X <= kRankQueryRect.Right && Y >= kRankQueryRect.Top && Y <= kRankQueryRect.Bottom;
}

void TVQ_SellsMainForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!InRankQuery(X, Y)) return;
  if (vr_NowTime - FLastQuery > kRankQueryMs && vr_MsgSender) vr_MsgSender->SendCommand148(19, 0, 0, std::string());
  // Set by each press in the rectangle, sent or not, so pressing again restarts the wait: of
  // presses at 4000, 6000 and 8000 only the first sends a query.
  FLastQuery = vr_NowTime;
}

void TVQ_SellsMainForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, 0, 0, false);
  c.DrawText(0, 113, 460, 0, kAuctionYellow, 0, 182, 20, GBK("查询自拍物品的顺位"), true);
  // Without the handle there is no channel data; the background and the query text are still
  // drawn.
  if (!vr_SellsHandle) return;
  for (int32_t i = 0; i < TVQ_SellsHandle::kChannels; ++i) {
    const AuctionChannel& ch = vr_SellsHandle->FChannels[static_cast<size_t>(i)];
    c.DrawText(0, 113 + 167 * i, 162, 1, kAuctionWhite, 0, 182, 20, ch.ItemName, true);
    c.DrawText(0, 132 + 168 * i, 187, 0, 31, 0, 150, 20, std::to_string(ch.Count), true);
    c.DrawText(0, 123 + 170 * i, 213, 0, kAuctionWhite, 0, 150, 20, ch.HolderName, true);
    c.DrawText(0, 150 + 165 * i, 238, 0, kAuctionRed, 0, 150, 20, std::to_string(ch.State), true);
    const std::string price = std::to_string(ch.Price);
    // Right-aligned by counting 8 pixels per digit: in the first channel the price ends at x 258,
    // so "1234" starts at 226.
    c.DrawText(0, 108 + 167 * i + 150 - 8 * static_cast<int32_t>(price.size()), 262, 0, kAuctionYellow, 0, 150, 20,
               price, true);
    for (int32_t j = 0; j < AuctionChannel::kQueue; ++j)
      c.DrawText(0, 113 + 167 * i, 287 + 25 * j, 0, kAuctionWhite, 0, 182, 20, ch.Queue[static_cast<size_t>(j)].Name,
                 true);
  }
}

void TVQ_SellsMainForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Under the mouse the query text is drawn a second time, in red over the yellow one from Draw.
  if (InRankQuery(Manager.FMouseX, Manager.FMouseY))
    WidgetCanvas().DrawText(0, 113, 460, 0, kAuctionRed, 2016, 250, 20, GBK("查询自拍物品的顺位"), false);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  if (!vr_SellsHandle) return;
  // The cells belong to the handle and have no parent window, so they are painted here, after the
  // form and therefore above it. Channels without an item are left out.
  for (int32_t k = 0; k < TVQ_SellsHandle::kChannels; ++k)
    if (vr_SellsHandle->FChannels[static_cast<size_t>(k)].ItemId != 0)
      vr_SellsHandle->FChannelCells[static_cast<size_t>(k)]->Paint(Manager);
}
