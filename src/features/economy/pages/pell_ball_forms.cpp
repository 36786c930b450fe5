/*
 * Lets the player send the server a choice of one of twelve animals, and plays the draw that
 * follows. Both windows advance inside Paint by comparing stored ticks with vr_NowTime, so no
 * timer runs while they are not painted. In the choice window Paint finds the row under the mouse,
 * a click makes it the selection, and every way out goes through RequestClose, whose delay ends in
 * CloseWindow. In the band StartDraw stamps the spin, and Paint then calls Reveal and later Close.
 * The choice window is destroyed on closing, while the band is only hidden.
 */
#include "features/economy/pages/pell_ball_forms.h"

#include "app/game_set.h"
#include "data/item_table.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_scroll.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/weather_manager.h"

namespace ball_forms_detail {

constexpr uint32_t kBallCloseDelayMs = 250;

void BallNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool BallAnimatedDraws() { return vr_GameSet && vr_GameSet->Special(TSpecialOption::AnimatedBallDraws) != 0; }

// Nulling the pointer lets this run repeatedly, as Paint does on each frame with animated draws
// off, and tells StartDraw to build a new object.
void BallFreePieces() {
  delete PieceWeather;
  PieceWeather = nullptr;
}

}  // namespace ball_forms_detail

using namespace ball_forms_detail;

const std::string& ZodiacText(int32_t Animal) {
  static const std::array<std::string, 12> kTexts = {
      GBK("『鼠』来珍宝"), GBK("『牛』转乾坤"), GBK("『虎』虎生风"), GBK("玉『兔』呈祥"),
      GBK("祥『龙』献瑞"), GBK("灵『蛇』引财"), GBK("『马』到成功"), GBK("『羊』羊得意"),
      GBK("封『猴』晋爵"), GBK("金『鸡』报喜"), GBK("『狗』来富贵"), GBK("『猪』事大吉")};
  static const std::string none;
  // Animal 1 reads index 0 and 12 reads index 11. Other numbers get the static empty string, so
  // the returned reference stays valid in both cases.
  return Animal >= 1 && Animal <= 12 ? kTexts[static_cast<size_t>(Animal - 1)] : none;
}

// -- Self-closing window -------------------------------------------------------------------------

void TPell_CloseForm::RequestClose() {
  FCloseTick = vr_NowTime;
  FClosing = true;
}

void TPell_CloseForm::Paint(Tvr_MenuHandler& Manager) {
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // The first comparison guards the unsigned subtraction, which would wrap to a huge value if the
  // clock read less than the stamp. OnClose comes last because it can delete the form.
  if (FClosing && vr_NowTime >= FCloseTick && vr_NowTime - FCloseTick > kBallCloseDelayMs && OnClose) OnClose();
}

// -- Choice window -------------------------------------------------------------------------------

TPell_SelBallForm::TPell_SelBallForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(280, 50, 300, 400);
  FBackground = c.PictureId("ash004");
  FCaption = MakeChild<Tvr_Label>(this);
  FCaption->SetFontColor(2047);
  FCaption->SetBackColor(0);
  FCaption->SetFontSize(2);
  FCaption->MoveTo(102, 37);
  FCaption->SetCaption(GBK("请选生肖"));
  FScroll = new TPell_Scroll2(this, 1);
  FScroll->SetupVertical(260, 70, 10, 265);
  auto* close = MakeChild<Tvr_CloseButton>(this);
  close->Picture = c.PictureId("cls002");
  close->SetBounds(276, 6, 16, 16);
  close->KeepsWindow = 1;
  close->OnClick = [this] { RequestClose(); };
  auto* cancel = MakeChild<Tvr_Button>(this);
  cancel->Picture = c.PictureId("org008");
  cancel->SetBounds(155, 350, 48, 20);
  cancel->OnClick = [this] { RequestClose(); };
  auto* ok = MakeChild<Tvr_Button>(this);
  ok->Picture = c.PictureId("org007");
  ok->SetBounds(97, 350, 48, 20);
  ok->OnClick = [this] { Choose(); };
  OnClose = [this] { CloseWindow(); };
}

TPell_SelBallForm::~TPell_SelBallForm() {
  if (vr_PellSelBallForm == this) vr_PellSelBallForm = nullptr;
  // The scroll was made with plain new rather than MakeChild, so it is deleted here.
  delete FScroll;
}

void TPell_SelBallForm::ShowModal() {
  // Twelve animals less the eight visible rows leave four steps to scroll.
  FScroll->SetMax(4);
  FScroll->SetPageSize(kRows);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void TPell_SelBallForm::Choose() {
  if (vr_Commute)
    vr_Commute->QueueMessage(std::string{0x31, static_cast<char>(0xC0), 0x01, static_cast<char>(FSelected + 1)});
  RequestClose();
}

void TPell_SelBallForm::CloseWindow() {
  // The form can outlive this call while it waits in the free queue, so the flag is cleared to
  // keep a further Paint from calling OnClose again.
  FClosing = false;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  }
  if (vr_PellSelBallForm == this) vr_PellSelBallForm = nullptr;
  // With no handler to queue the free, the form deletes itself, so this must stay the last
  // statement.
  if (!MenuHandler) delete this;
}

void TPell_SelBallForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // FHover comes from the latest Paint. A click outside the rows finds -1 and keeps the earlier
  // selection.
  if (FHover != -1) FSelected = FHover;
}

void TPell_SelBallForm::Draw() {
  WidgetCanvas().DrawPicture(FBackground, Left, Top, true);
  FScroll->DrawTrack();
}

void TPell_SelBallForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  FHover = -1;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = FScroll->First; i <= FScroll->Last && i < 12; ++i) {
    // Rows are placed by their offset from the first visible one: with First at 4, animal index 11
    // has k = 7 and is drawn at Top + 295.
    const int32_t k = i - FScroll->First;
    const int32_t x = Left + 70, y = Top + 85 + 30 * k;
    const bool under = Manager.FMouseX >= x && Manager.FMouseX < Left + 214 && Manager.FMouseY >= y &&
                       Manager.FMouseY < Top + 115 + 30 * k;
    if (under) FHover = i;
    // Hover takes precedence over selection, so a selected row under the mouse is drawn in the
    // hover colours.
    const int32_t fore = under ? 31 : i == FSelected ? 0xF800 : 31;
    c.DrawText(2, x, y, 0, fore, under ? 0xF800 : 0, 144, 30, ZodiacText(i + 1), !under);
  }
  TPell_CloseForm::Paint(Manager);
}

// -- Draw band -----------------------------------------------------------------------------------

TPell_BallForm::TPell_BallForm() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  SetBounds(0, 0, 800, 101);
  FBand = c.PictureId("Band");
  FSpinBall = c.PictureId("Ball_Luc");
  FDoneBall = c.PictureId("Ball_Bac");
}

void TPell_BallForm::StartDraw(uint8_t Animal) {
  if (!PieceWeather) {
    PieceWeather = new TB_WeatherManager();
    PieceWeather->SetWeather(10, 2);
  }
  FAnimalPicture = -1;
  // Clearing the reveal stamp and the animal picture drops what is left of an earlier draw, which
  // could otherwise close the new one early.
  FRevealTick = 0;
  FBallPicture = FSpinBall;
  FSpinTick = vr_NowTime;
  FAnimal = Animal;
  if (MenuHandler)
    MenuHandler->QueueShow(this);
  else
    Visible = 1;
}

void TPell_BallForm::Reveal() {
  FBallPicture = FDoneBall;
  FAnimalPicture = WidgetCanvas().PictureId("Year_" + std::to_string(FAnimal));
  FRevealTick = vr_NowTime;
  // With animated draws off Paint draws no pictures, so the result is told as a notice instead.
  if (BallAnimatedDraws()) {
    if (PieceWeather) PieceWeather->Burst(1, 325, 287);
  } else {
    BallNotice(GBK("元宵生肖猜猜乐:【") + ZodiacText(FAnimal) + GBK("】！"));
  }
  // Bit 0 marks a prize still to be announced. Clearing only that bit afterwards gives one notice
  // per mark and keeps the other bits.
  if (Tvr_Man* own = Tvr_Role::OwnMan(); own && (own->FBallNotice & 1) != 0) {
    const Item3Record* prize = FindItemRecord(kPrizeItem);
    BallNotice(GBK("恭喜获得") + (prize ? prize->Name.str() : std::string()));
    own->FBallNotice &= static_cast<uint8_t>(~1u);
  }
}

void TPell_BallForm::Close() {
  BallFreePieces();
  if (vr_PellBallForm) {
    if (MenuHandler) {
      MenuHandler->SetModal(false, vr_PellBallForm);
      MenuHandler->QueueHide(vr_PellBallForm);
    } else {
      vr_PellBallForm->Visible = 0;
    }
  }
}

void TPell_BallForm::Paint(Tvr_MenuHandler&) {
  if (!Visible) return;
  if (BallAnimatedDraws()) {
    Tvr_WidgetCanvas& c = WidgetCanvas();
    c.DrawPicture(FBand, Left, Top, true);
    c.DrawPicture(FBallPicture, Left + 223, Top + 50, true);
    if (FAnimalPicture >= 0) c.DrawPicture(FAnimalPicture, Left + 331, Top + 115, true);
  } else {
    // Only the pictures depend on the option. The timing below still runs, so the result notice
    // and the closing come either way.
    BallFreePieces();
  }
  // A stamp of 0 means the phase is not running. With a spin stamped at 10000, the first Paint
  // after 13000 reveals the animal, and the band closes more than 3000 ms after that.
  if (FSpinTick != 0 && vr_NowTime - FSpinTick > kSpinMs) {
    Reveal();
    FSpinTick = 0;
  }
  if (FRevealTick != 0 && vr_NowTime - FRevealTick > kRevealMs) {
    FRevealTick = 0;
    Close();
  }
}
