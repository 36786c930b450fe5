/*
 * Asks the player one question per window and turns the answers into the opening of a table: a
 * window is built for one kind, checks its reply and hands over to the next kind through Close and
 * Open. The replies gather in the lobby behind vr_Casino, so later steps read the game kind and
 * chip type already kept there. Only a valid time value at the end sends the rules and then the
 * opening request. The game list of kind 1 needs no lobby and keeps its choice in the command
 * panel.
 */
#include "features/activities/marn_casino_menu.h"

#include <algorithm>

#include "base/settings.h"
#include "base/text_helpers.h"
#include "features/activities/marn_casino.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "text/dirty_word.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/marn_editor.h"
#include "ui/marn_memo.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr uint16_t kHallMenuRow = 0x001F;
constexpr uint16_t kHallMenuHoverFore = 0x07E0;
constexpr uint16_t kHallMenuHoverBack = 0xF800;
constexpr uint16_t kHallMenuListQuestion = 0x0540;
constexpr size_t kHallMemoRoom = 100;
constexpr size_t kHallPasswordRoom = 6;

Tvr_Button* HallMenuButton(Tvr_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, 48, 20);
  return b;
}

// The lobby's SetGame takes the kind from the command panel, so the game list leaves it there;
// later steps store 0 to empty it.
void HallKeptGame(int32_t Kind) {
  if (vr_CommandForm) vr_CommandForm->FHallGame = Kind;
}

int32_t HallGameKind() {
  return vr_Casino ? vr_Casino->FGameKind : 0;
}

}  // namespace

// Three layouts share this constructor: the tall list (1, 9, 11), the memo window (4) and a small
// box for the rest. The early returns matter: kinds 1, 2, 9 and 11 have no OK or Cancel button,
// and the handlers at the end go through both pointers.
TMarn_CasinoMenu::TMarn_CasinoMenu(int32_t Kind) : FKind(static_cast<uint8_t>(Kind)) {
  Visible = 0;
  // The parts are placed from the window's corner.
  SetBorder(0);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  CloseButton->KeepsWindow = 1;
  // Only the list kinds scroll.
  UpButton->Picture = DownButton->Picture = Thumb->Picture = -1;
  if (FKind == 1 || FKind == 9 || FKind == 11) {
    SetBounds(300, 110, 295, 326);
    FBackPicture = canvas.PictureId("cwugon2");
    CloseButton->SetBounds(250, 13, 16, 16);
    UpButton->Picture = canvas.PictureId("cwugon22");
    UpButton->SetBounds(250, 60, 15, 15);
    DownButton->Picture = canvas.PictureId("cwugon23");
    DownButton->SetBounds(250, Height - 46, 15, 15);
    Thumb->Picture = canvas.PictureId("cwugon24");
    Thumb->SetBounds(251, 78, 13, 13);
    Thumb->SetMaxPos(Height - 65);
    Thumb->SetMinPos(78);
    TrackPicture = canvas.PictureId("cwugon21");
    return;
  }
  if (FKind == 4) {
    SetBounds(380, 150, 353, 217);
    FBackPicture = canvas.PictureId("amuse21");
    FFieldPicture = canvas.PictureId("amuse22");
    FOkButton = HallMenuButton(this, "yes001", 110, 164);
    FCancelButton = HallMenuButton(this, "yes002", 179, 164);
    FMemo = MakeChild<TMarn_Memo>(this);
    FMemo->SetBounds(43, 56, 252, 100);
    FMemo->SetMaxLength(static_cast<int32_t>(kHallMemoRoom));
    FMemo->LineLimit = 30;
  } else {
    SetBounds(400, 160, 274, 184);
    FBackPicture = canvas.PictureId("cwugon1");
  }
  if (FKind == 2) {
    CloseButton->SetBounds(230, 10, 16, 16);
    return;
  }
  if (FKind != 4) {
    FFieldPicture = canvas.PictureId("yes003");
    FOkButton = HallMenuButton(this, "yes001", 67, 127);
    FCancelButton = HallMenuButton(this, "yes002", 157, 127);
    if (FKind == 3) {
      // The table password shows one '*' a byte and leaves no copy behind.
      FEditor = MakeChild<Tvr_PasswdEditor>(this);
      FEditor->SetBounds(60, 78, 136, 20);
      FEditor->SetMaxLength(static_cast<int32_t>(kHallPasswordRoom));
      vd::ReserveSecretRoom(*FEditor);
    } else {
      FEditor = MakeChild<TMarn_Editor>(this);
      FEditor->SetBounds(60, 78, 136, 20);
      // The limit follows the largest number: 6000000 needs 7 digits, 6000 needs 4 and a time
      // value up to 60 needs 2. It bounds only the length, so 9999 can be typed and is refused in
      // Confirm.
      const bool silver = vr_Casino && vr_Casino->FChipType == 1;
      FEditor->SetMaxLength(FKind == 13 ? (silver ? 7 : 4) : 2);
    }
    FEditor->SetFontColor(0xFFE0);
    FEditor->OnEnter = [this](uint16_t&, TShiftState) { Confirm(); };
  }
  FOkButton->OnClick = [this] { Confirm(); };
  FCancelButton->OnClick = [this] { Cancel(); };
}

// By the time a queued window is freed, Next may have put its successor into vr_CasinoMenu, so the
// global is emptied only when it still points here.
TMarn_CasinoMenu::~TMarn_CasinoMenu() {
  if (FKind == 3 && FEditor) vd::WipeEditor(*FEditor);
  if (vr_CasinoMenu == this) vr_CasinoMenu = nullptr;
}

void TMarn_CasinoMenu::Open(int32_t Kind) {
  if (vr_CasinoMenu) {
    // The open menu gives way without answering; its cursor stays aside.
    vr_CasinoMenu->FChosen = 1;
    vr_CasinoMenu->Close();
  }
  vr_CasinoMenu = new TMarn_CasinoMenu(Kind);
  if (MenuHandler) MenuHandler->RegisterForm(vr_CasinoMenu);
  vr_CasinoMenu->ShowMenu();
}

void TMarn_CasinoMenu::ShowMenu() {
  FItems.clear();
  if (FKind == 1) {
    // Game 3 is left out, so the third row is game 4. Choose closes this gap by adding 1 from
    // choice 3 on and must change together with this list.
    for (int32_t kind : {1, 2, 4, 5, 6}) FItems.push_back(TMarn_Casino::GameName(kind));
  } else if (FKind == 2) {
    FItems = {GBK("设定为公开台桌"), GBK("设定为私人台桌")};
  } else if (FKind == 9) {
    FItems = {TMarn_Casino::ChipName(1), TMarn_Casino::ChipName(2)};
  } else if (FKind == 11) {
    const int32_t chip = vr_Casino ? vr_Casino->FChipType : 0;
    for (int32_t rule = 1; rule <= 4; ++rule) FItems.push_back(TMarn_Casino::BetRuleText(HallGameKind(), chip, rule));
  }
  ItemCount = static_cast<int32_t>(FItems.size());
  VisibleRows = std::min(ItemCount, kListRows);
  TopRow = 0;
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
    if (FEditor) MenuHandler->SetFocus(FEditor);
    if (FMemo) MenuHandler->SetFocus(FMemo);
  }
  // Focusing shows every part: the ones this kind has not are hidden after.
  if (!IsListKind() || FKind == 2) {
    UpButton->SetVisible(false);
    DownButton->SetVisible(false);
    Thumb->SetVisible(false);
  }
  if (FEditor || FMemo) CloseButton->SetVisible(false);
}

// Modality ends only if this form still holds it, which leaves another modal window in charge. The
// window is queued for freeing instead of deleted because Close runs inside the click and key
// handlers of its own parts, and a delete would destroy the object whose code is still running.
void TMarn_CasinoMenu::Close() {
  if (vr_CasinoMenu == this) vr_CasinoMenu = nullptr;
  if (FKind == 1 && !FChosen) RestoreGameHallCursor();
  FItems.clear();
  if (FEditor && FKind == 3) vd::WipeEditor(*FEditor);
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

// Close comes first so that it empties the global and Open finds no menu to push aside; this
// object is only queued and can still finish the call.
void TMarn_CasinoMenu::Next(int32_t Kind) {
  Close();
  Open(Kind);
}

std::string TMarn_CasinoMenu::Question() const {
  switch (FKind) {
    case 1:
      return GBK("请选择游戏类别");
    case 3:
      return GBK("请输入该桌通行密码");
    case 4:
      return GBK("请输入桌长说明");
    case 5:
      return GBK("请输入下25手的总时间范围1分~15分");
    case 6:
      return GBK("请输入下10手的总时间范围1分~10分");
    case 7:
    case 8:
      return GBK("请输入此局出手秒数范围5秒~60秒");
    case 9:
      return GBK("请选择筹码为何？");
    case 10:
      return GBK("请输入此局出手秒数范围5秒~10秒");
    case 11:
      return GBK("请选择该桌下注大小");
    case 12:
      return GBK("请输入此局出手秒数范围10秒~20秒");
    case 13:
      if (vr_Casino && vr_Casino->FChipType == 1) return GBK("  请输入此局筹码      0~6000000两");
      return GBK("  请输入此局筹码       0~6000两");
    default:
      return {};
  }
}

// Both bounds are inclusive and repeat the numbers in Question's texts, so the two must change
// together. A kind without a number gets false, with Low and High untouched, and Confirm then
// ignores the call.
bool TMarn_CasinoMenu::NumberRange(int32_t& Low, int32_t& High) const {
  switch (FKind) {
    case 5:
      Low = 1, High = 15;
      return true;
    case 6:
      Low = 1, High = 10;
      return true;
    case 7:
    case 8:
      Low = 5, High = 60;
      return true;
    case 10:
      Low = 5, High = 10;
      return true;
    case 12:
      Low = 10, High = 20;
      return true;
    case 13:
      Low = 0, High = vr_Casino && vr_Casino->FChipType == 1 ? 6000000 : 6000;
      return true;
    default:
      return false;
  }
}

// Tests the spots where Paint draws the rows: 35 apart for kind 2, 25 apart for the other lists,
// so row 2 of the game list spans Top + 140 to Top + 155. A point between two rows gives -1. The
// result counts shown rows, and the caller adds TopRow.
int32_t TMarn_CasinoMenu::RowAt(int32_t X, int32_t Y) const {
  if (FKind == 2) {
    for (int32_t i = 0; i < 2; ++i)
      if (X >= Left + 81 && X <= Left + 200 && Y >= Top + 65 + 35 * i && Y <= Top + 81 + 35 * i) return i;
    return -1;
  }
  if (!IsListKind()) return -1;
  for (int32_t i = 0; i < VisibleRows; ++i)
    if (X >= Left + 100 && X <= Left + 200 && Y >= Top + 90 + 25 * i && Y <= Top + 105 + 25 * i) return i;
  return -1;
}

void TMarn_CasinoMenu::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!IsListKind()) return;
  FChoice = -1;
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // Choices count from 1 and include the scroll position: shown row 2 with TopRow 1 is choice 4.
  FChoice = FKind == 2 ? row + 1 : TopRow + row + 1;
  if (FChoice > static_cast<int32_t>(FItems.size())) {
    FChoice = -1;
    return;
  }
  Choose();
}

void TMarn_CasinoMenu::Choose() {
  switch (FKind) {
    case 1: {
      // Mahjong is not offered: rows 3..5 are games 4..6.
      const int32_t kind = FChoice >= 3 ? FChoice + 1 : FChoice;
      TMarn_Casino::SendHall(22, TMarn_Casino::HallFields({kind, 1}));
      HallKeptGame(kind);
      // The list's own tidy-up ends with it (Close gives the cursor back):
      // the lobby puts the activity aside again when the table list opens it,
      // and nothing answers the request when no table list comes.
      Close();
      return;
    }
    case 2:
      if (vr_Casino) vr_Casino->FPublicChoice = static_cast<uint8_t>(FChoice);
      return Next(FChoice == 2 ? 3 : 4);
    case 9: {
      // The second chip type only shows a notice and leaves the list open, so FChoice is 1 below.
      if (FChoice == 2) {
        if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此功能尚未开放"), 0);
        return;
      }
      HallKeptGame(0);
      if (vr_Casino) vr_Casino->FChipType = static_cast<uint8_t>(FChoice);
      const int32_t game = HallGameKind();
      return Next(game == 5 || game == 6 ? 11 : 13);
    }
    case 11:
      HallKeptGame(0);
      if (vr_Casino) vr_Casino->FStake = FChoice;
      return Next(HallGameKind() == 5 ? 10 : 12);
    default:
      return;
  }
}

void TMarn_CasinoMenu::Confirm() {
  if (FKind == 3 && FEditor) {
    std::string text = TrimOuterSpaces(FEditor->Text);
    if (text.empty()) return;
    if (vr_Casino) {
      std::string& password = vr_Casino->FPassword;
      // The old password is overwritten before the new one goes in. The result is exactly six
      // bytes: four letters get two blanks behind them, and a longer text is cut without splitting
      // a two-byte character.
      SecureClear(password);
      password.assign(text, 0, vd::GbkCutPoint(text, kHallPasswordRoom));
      password.resize(kHallPasswordRoom, ' ');
    }
    SecureClear(text);
    return Next(4);
  }
  if (FKind == 4 && FMemo) {
    std::string joined;
    for (const std::string& line : FMemo->Lines) {
      const std::string trimmed = TrimOuterSpaces(line);
      joined += DirtyWordFilter ? DirtyWordFilter->FilterText(trimmed) : trimmed;
    }
    // The cut comes after the filter, so the stored text fits its 100 bytes whatever the filter
    // put in.
    joined.resize(vd::GbkCutPoint(joined, kHallMemoRoom));
    if (TrimOuterSpaces(joined).empty()) joined = GBK("桌长无讯息留言");
    if (vr_Casino) vr_Casino->FMemo = joined;
    return Next(HallGameKind() == 3 ? 7 : 9);
  }
  int32_t low = 0, high = 0;
  if (!FEditor || !NumberRange(low, high)) return;
  const std::string text = TrimOuterSpaces(FEditor->Text);
  if (text.empty()) return;
  // Nine digits fit a signed 32-bit integer even at 999999999, so the conversion cannot overflow
  // before the range is checked.
  if (!IsDigitsOnly(text) || text.size() > 9) return RefuseNumber();
  const int32_t value = TMarn_Editor::ValueOfText(text);
  if (value < low || value > high) return RefuseNumber();
  if (FKind == 13) {
    if (vr_Casino) vr_Casino->FStake = value;
    // Go, Chinese chess and five-in-a-row ask their time rule next.
    const int32_t game = HallGameKind();
    // Adding 4 picks the time step: game 1 goes to kind 5, game 2 to kind 6 and game 4 to kind 8.
    if (game == 1 || game == 2 || game == 4) return Next(game + 4);
    return Close();
  }
  ConfirmNumber(value);
}

void TMarn_CasinoMenu::RefuseNumber() {
  FEditor->Clear();
  if (auto* digits = dynamic_cast<TMarn_Editor*>(FEditor)) digits->Value = 0;
}

// The end of the wizard. Value has passed NumberRange, so it is at most 60 and fits the byte. The
// rules go out before the opening request; without a lobby nothing is sent.
void TMarn_CasinoMenu::ConfirmNumber(int32_t Value) {
  if (TMarn_Casino* hall = vr_Casino) {
    hall->FTimeValue = static_cast<uint8_t>(Value);
    // Overwrites what an earlier private choice may have left, so a public table is opened with
    // six blanks.
    if (hall->FPublicChoice == 1) hall->FPassword.assign(kHallPasswordRoom, ' ');
    const int32_t table = hall->FOwnTable;
    // Here FStake is a rule from 1 to 4 and fits one byte; in the other branch it may reach
    // 6000000 and is packed as four bytes.
    if (FKind == 10 || FKind == 12) {
      TMarn_Casino::SendHall(FKind == 10 ? 182 : 188, TMarn_Casino::HallFields({table, hall->FStake, hall->FChipType}));
    } else {
      std::string fields = TMarn_Casino::HallFields({hall->FGameKind, table, hall->FChipType});
      fields += Tvr_MsgSender::PackDWord(hall->FStake);
      TMarn_Casino::SendHall(193, fields);
    }
    hall->SendOpenTable();
    // From now on a click on a free table offers these answers again instead of the wizard, while
    // the cleared FIdle stops further table clicks.
    hall->FSettingsStored = 1;
    hall->FIdle = 0;
  }
  Close();
}

void TMarn_CasinoMenu::Cancel() {
  if (vr_Casino) vr_Casino->FOwnTable = 0;
  Close();
}

void TMarn_CasinoMenu::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(FBackPicture, Left, Top, true);
  const std::string question = Question();
  const int32_t wrap = FKind == 1 ? 116 : 148;
  if (FKind == 1 || FKind == 9 || FKind == 11) {
    canvas.DrawPicture(TrackPicture, Left + 258, Top + 85, true);
    const int32_t qx = FKind == 1 ? Left + 84 : Left + 64, qy = FKind == 1 ? Top + 45 : Top + 50;
    canvas.DrawText(0, qx, qy, 0, kHallMenuListQuestion, 0, wrap, 20, question, true);
    return;
  }
  if (FKind == 2) return;
  int32_t fx = Left + 60, fy = Top + 80, qx = Left + 64, qy = Top + 30;
  if (FKind == 3) qy = Top + 50;
  if (FKind == 4) fx = Left + 46, fy = Top + 56, qx = Left + 120, qy = Top + 30;
  canvas.DrawPicture(FFieldPicture, fx, fy, true);
  canvas.DrawText(0, qx, qy, 0, kHallMenuRow, 0, wrap, 20, question, true);
}

// Hover and click both go through RowAt, so the lit row is the one a click would take.
void TMarn_CasinoMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  if (FKind == 2) {
    for (int32_t i = 0; i < 2 && i < static_cast<int32_t>(FItems.size()); ++i) {
      const bool on = hover == i;
      canvas.DrawText(0, Left + 81, Top + 65 + 35 * i, 0, on ? kHallMenuHoverFore : kHallMenuRow,
                      on ? kHallMenuHoverBack : 0, 116, 20, FItems[static_cast<size_t>(i)], !on);
    }
  } else if (IsListKind()) {
    for (int32_t i = 0; i < VisibleRows; ++i) {
      const int32_t row = TopRow + i;
      if (row >= static_cast<int32_t>(FItems.size())) break;
      const std::string& text = FItems[static_cast<size_t>(row)];
      // Centres the text at 8 pixels a byte, a two-byte character taking 16: six bytes in a window
      // 295 wide start at (295 - 48 - 16) / 2 = 115.
      const int32_t x = Left + (Width - 8 * static_cast<int32_t>(text.size()) - 16) / 2;
      const bool on = hover == i;
      canvas.DrawText(0, x, Top + 90 + 25 * i, 0, on ? kHallMenuHoverFore : kHallMenuRow, on ? kHallMenuHoverBack : 0,
                      FKind == 1 ? 116 : 232, 20, text, !on);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
