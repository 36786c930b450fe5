/*
 * Hands out a ship's posts to the crew members in slots 2 to 7 and sends the result. Fill reads
 * the ship's parts and the crew's present posts from vr_CtrlBoat, and has to run before there is a
 * post to choose. A row's button then calls ChooseFor, the pop-up passes the clicked row to
 * PickPost, and RebuildFree works out which posts are still open. Posts are held as display texts,
 * which PostCode turns into the codes that Ok sends. Slot i indexes FChosen directly, while the
 * panel's crew arrays use i - 1.
 */
#include "features/sea/allot_work.h"

#include <algorithm>
#include <cstdlib>

#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_geometry.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"

namespace allot_work_detail {

std::string PostNumeral(int32_t N) {
  return N >= 1 && N <= 10 ? SeaNumerals()[static_cast<size_t>(N - 1)] : std::string();
}

// Standby is not a post: PostCode gives 0 for it, several members may hold it at once, and
// AssignmentPayload leaves it out.
std::string Standby() {
  return GBK("待命");
}

}  // namespace allot_work_detail

using namespace allot_work_detail;

// -- Post texts ---------------------------------------------------------------------------------------

std::string TMarn_AllotWork::PostText(uint8_t Code) {
  // Masts use codes 1 to 5, gun rooms 10 to 16 and repair rooms 20 to 26, so code 12 is gun room
  // 12 - 9 = 3. Codes in the gaps, 0 included, give an empty text.
  if (Code >= 1 && Code <= 5) return GBK("第") + PostNumeral(Code) + GBK("桅杆");
  if (Code >= 10 && Code <= 16) return GBK("第") + PostNumeral(Code - 9) + GBK("炮舱");
  if (Code >= 20 && Code <= 26) return GBK("第") + PostNumeral(Code - 19) + GBK("修复室");
  return {};
}

uint8_t TMarn_AllotWork::PostCode(const std::string& Text) {
  if (Text.size() < 6 || Text.compare(0, 2, GBK("第")) != 0) return 0;
  // Each Chinese character takes two bytes in GBK: the prefix fills bytes 0 and 1, the numeral 2
  // and 3, and the rest names the kind. The third gun room thus gives 3 + 9 = 12, reversing
  // PostText.
  const std::string numeral = Text.substr(2, 2), kind = Text.substr(4);
  const int32_t n = NumeralValue(numeral);
  if (n == 0) return 0;
  if (kind == GBK("桅杆")) return static_cast<uint8_t>(n);
  if (kind == GBK("炮舱")) return static_cast<uint8_t>(n + 9);
  if (kind == GBK("修复室")) return static_cast<uint8_t>(n + 19);
  return 0;
}

// -- Window -----------------------------------------------------------------------------------------------

TMarn_AllotWork::TMarn_AllotWork(uint8_t AMode) : FMode(AMode) {
  SetBounds(230, 25, 330, 489);
  SetBorder(0);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("seaf07");
  FRowPicture = c.PictureId("yes003");
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = c.PictureId("seaf11");
  ok->SetBounds(80, 387, 64, 28);
  ok->OnClick = [this] { Ok(); };
  auto* reset = MakeChild<Tvr_Button>(this);
  reset->Picture = c.PictureId("seaf12");
  reset->SetBounds(190, 387, 64, 28);
  reset->OnClick = [this] { Reset(); };
  if (FMode == 2) {
    auto* close = MakeChild<Tvr_CloseButton>(this);
    close->Picture = c.PictureId("seaf08");
    close->SetBounds(306, 1, 23, 23);
    close->KeepsWindow = 1;
    close->OnClick = [this] { Close(); };
  }
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  for (int32_t i = 2; i <= 7 && panel; ++i) {
    if (panel->FCrewIds[static_cast<size_t>(i - 1)] == 0) continue;
    auto* list = MakeChild<Tvr_AddButton>(this);
    list->Picture = c.PictureId("ivt005");
    list->SetBounds(264, 40 * i + 20, 17, 20);
    list->Id = i;
    list->OnAdd = [this](int32_t Slot) { ChooseFor(Slot); };
  }
  // The pop-up has no parent and is registered by hand, so the destructor has to unregister it and
  // delete it, after making sure it is no longer the open one.
  FPop = new TMarn_AllotWorkPop(this);
  if (MenuHandler) MenuHandler->RegisterForm(FPop);
  SetVisible(true);
}

TMarn_AllotWork::~TMarn_AllotWork() {
  if (vr_AllotWork == this) vr_AllotWork = nullptr;
  if (FPop) {
    if (MenuHandler) {
      if (MenuHandler->FOpenPopup == FPop) MenuHandler->OpenPopup(nullptr);
      MenuHandler->UnregisterForm(FPop);
    }
    delete FPop;
  }
}

void TMarn_AllotWork::Fill() {
  FAllPosts.clear();
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  if (panel) {
    int32_t lastCategory = -1, number = 0, guns = 0, rooms = 0;
    for (const std::string& id : panel->FPartList) {
      // The part id divided by ten is the category, and number counts within a run of equal
      // categories: ids 10, 11, 20 give masts 1 and 2, then gun room 1. Parts of one category must
      // stand together, or the numbering starts again at 1.
      const int32_t category = std::atoi(id.c_str()) / 10;
      number = category == lastCategory ? number + 1 : 1;
      lastCategory = category;
      if (category == 1)
        FAllPosts.push_back(GBK("第") + PostNumeral(number) + GBK("桅杆"));
      else if (category == 2 && ++guns <= 7)
        FAllPosts.push_back(GBK("第") + PostNumeral(number) + GBK("炮舱"));
      else if (category == 5 && ++rooms <= 7)
        FAllPosts.push_back(GBK("第") + PostNumeral(number) + GBK("修复室"));
    }
  }
  FAllPosts.push_back(Standby());
  for (int32_t i = 2; i <= 7; ++i)
    FChosen[static_cast<size_t>(i)] = panel ? PostText(panel->FCrewPosts[static_cast<size_t>(i - 1)]) : std::string();
  // A post a member already holds is not offered to another.
  RebuildFree();
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_AllotWork::RebuildFree() {
  // Built anew from FAllPosts each time, so a post that a member gives up returns to its old place
  // in the list.
  FFreePosts.clear();
  for (const std::string& post : FAllPosts) {
    bool taken = false;
    for (int32_t i = 2; i <= 7; ++i) taken = taken || (post != Standby() && FChosen[static_cast<size_t>(i)] == post);
    if (!taken) FFreePosts.push_back(post);
  }
}

void TMarn_AllotWork::ChooseFor(int32_t Slot) {
  if (Slot < 2 || Slot > 7 || !FPop) return;
  FChoosing = Slot;
  FPop->SetItemCount(static_cast<int32_t>(FFreePosts.size()));
  FPop->PopupAt(Left + 185, Top + 40 * (Slot - 2) + 120);
}

void TMarn_AllotWork::PickPost(int32_t Row) {
  if (FChoosing < 2 || FChoosing > 7 || Row < 0 || Row >= static_cast<int32_t>(FFreePosts.size())) return;
  // The text is copied before RebuildFree clears the list that Row points into. Old row numbers
  // mean nothing after that, hence the scroll back to the top.
  FChosen[static_cast<size_t>(FChoosing)] = FFreePosts[static_cast<size_t>(Row)];
  RebuildFree();
  if (FPop) {
    FPop->TopRow = 0;
    FPop->SetItemCount(static_cast<int32_t>(FFreePosts.size()));
    FPop->UpdateThumb();
  }
  if (MenuHandler && MenuHandler->FOpenPopup == FPop) MenuHandler->OpenPopup(nullptr);
}

void TMarn_AllotWork::Reset() {
  FFreePosts = FAllPosts;
  for (std::string& chosen : FChosen) chosen.clear();
}

std::string TMarn_AllotWork::AssignmentPayload() const {
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  if (!panel) return {};
  std::string payload;
  for (int32_t i = 2; i <= 7; ++i) {
    const int32_t id = panel->FCrewIds[static_cast<size_t>(i - 1)];
    const std::string& text = FChosen[static_cast<size_t>(i)];
    if (id == 0 || text.empty() || text == Standby()) continue;
    // A member's stored post may name a part that is not in the ship's list; such a text is
    // dropped instead of sent.
    if (std::find(FAllPosts.begin(), FAllPosts.end(), text) == FAllPosts.end()) continue;
    payload += Tvr_MsgSender::PackDWord(id) + static_cast<char>(PostCode(text));
  }
  bool mast = false, gun = false, room = false;
  const std::string ship = Tvr_MsgSender::PackDWord(panel->ShipId());
  // Of the open posts, the first of each kind is sent with the ship's id in place of a member's:
  // open codes 2, 3, 11 and 12 add records for 2 and 11. A record is five bytes, the id in four
  // and the code in one.
  for (const std::string& text : FFreePosts) {
    const uint8_t code = PostCode(text);
    bool* taken = code >= 1 && code <= 5 ? &mast : code >= 10 && code <= 16 ? &gun : code >= 20 ? &room : nullptr;
    if (!taken || *taken) continue;
    *taken = true;
    payload += ship + static_cast<char>(code);
  }
  return payload;
}

void TMarn_AllotWork::Ok() {
  // The assignment goes out before the question is asked, so the answer decides only what command
  // 18 carries.
  if (vr_MsgSender) vr_MsgSender->SendSeaCommand(15, AssignmentPayload());
  if (FMode == 2) {
    Close();
    return;
  }
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(0, GBK("确定要出海吗？"), [](bool OK, int32_t) {
    // The window may be gone by the time the answer comes, so the callback captures nothing and
    // asks the global.
    if (vr_AllotWork) vr_AllotWork->Close();
    if (vr_MsgSender) vr_MsgSender->SendSeaCommand(18, std::string(1, OK ? '\x01' : '\x02'));
  });
}

void TMarn_AllotWork::Close() {
  if (vr_AllotWork == this) vr_AllotWork = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_AllotWork::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(1, Left + 132, Top + 70, 0, 0xFFE0, 0, 400, 20, GBK("分配工作"), true);
  const TMarn_CtrlBoat* panel = vr_CtrlBoat;
  for (int32_t i = 2; i <= 7 && panel; ++i) {
    if (panel->FCrewIds[static_cast<size_t>(i - 1)] == 0) continue;
    c.DrawPictureRect(FRowPicture, Left + 185, Top + 40 * i + 15, TRect{0, 0, 70, 32}, true);
    c.DrawPictureRect(FRowPicture, Left + 255, Top + 40 * i + 15, TRect{127, 0, 158, 32}, true);
    c.DrawText(0, Left + 194, Top + 40 * i + 23, 0, 0xFFE0, 0, 400, 15, FChosen[static_cast<size_t>(i)], true);
    c.DrawText(0, Left + 55, Top + 40 * i + 25, 0, 0xFFFF, 0, 400, 15, panel->FCrewNames[static_cast<size_t>(i - 1)],
               true);
  }
}

// -- Post pop-up ---------------------------------------------------------------------------------------------

TMarn_AllotWorkPop::TMarn_AllotWorkPop(TMarn_AllotWork* AWindow) : TMarn_TextInputPop(nullptr), FWindow(AWindow) {
  SetBounds(185, 127, 101, 199);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("tolv001");
  UpButton->SetBounds(85, 4, 15, 15);
  DownButton->SetBounds(85, 180, 15, 15);
  Thumb->SetBounds(88, kThumbMin, 10, 10);
}

// Rows are 20 pixels high and start 22 below the top: a point 65 below it falls in r = 2 (62 to
// 82) and gives TopRow + 2. The result can lie past the last post, so PickPost checks it against
// the list.
int32_t TMarn_AllotWorkPop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = Top + 22 + 20 * r;
    if (TRect{Left + 4, top, Left + 85, top + 20}.Contains(X, Y)) return TopRow + r;
  }
  return -1;
}

void TMarn_AllotWorkPop::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 80, 199}, true);
  c.DrawPictureRect(Picture, Left + 80, Top, TRect{119, 0, 140, 199}, true);
  c.DrawPictureRect(TrackPicture, Left + 88, Top + 20, TRect{0, 0, 10, 150}, true);
  c.DrawPictureRect(TrackPicture, Left + 88, Top + 170, TRect{0, 286, 10, 296}, true);
  if (!FWindow) return;
  const int32_t hover = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t e = TopRow + r;
    if (e < 0 || e >= static_cast<int32_t>(FWindow->FFreePosts.size())) break;
    const std::string& post = FWindow->FFreePosts[static_cast<size_t>(e)];
    const bool hot = e == hover;
    c.DrawText(0, Left + 5, Top + 22 + 20 * r, 0, hot ? 0xFFFF : 0, hot ? 0xF800 : 0, 128, 15, post, !hot);
    const uint8_t code = TMarn_AllotWork::PostCode(post);
    if (hot && code >= 10 && code <= 16 && vr_CtrlBoat) {
      // Gun room codes start at 10, so code 12 shows the third entry of FGunParts; the size test
      // covers a room with no part listed.
      const size_t n = code - 10u;
      const auto& guns = vr_CtrlBoat->FGunParts;
      if (n < guns.size())
        c.DrawText(0, Left + 75, Top + 22 + 20 * r, 0, 0xFFE0, 0, 200, 15, vr_CtrlBoat->PartName(guns[n]), true);
    }
  }
}

void TMarn_AllotWorkPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0 && FWindow) FWindow->PickPost(row);
}
