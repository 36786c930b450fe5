// The emote panel of the card and tile tables.
#include "features/tablegames/pell_feeling.h"

#include "features/tablegames/pell_game_btn.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"
#include "ui/pell_functions.h"

namespace pell_feeling_detail {

// Draws a small panel of emote buttons and plays emotes as animated bubbles beside the four seats
// of a table. Bubbles and animations are loaded only for kind 1; with another kind the panel and
// its buttons still work, but a request to show an emote ends without effect. A click is only
// handed to the owner's callback, while emotes from the server arrive as a payload that is
// resolved to seats and started on the global panel. Starting an emote merely sets its animation
// going; the paint pass then draws the bubble and advances the animation until it stops playing.
constexpr const char* kArchive = "pic\\PellGame.mrg";

struct TSeatPlace {
  int32_t BubbleX, BubbleY;
  int32_t DX, DY;  // where the animations sit in the seat's bubble
};
constexpr std::array<TSeatPlace, TPell_Feeling::kSeats> kSeatPlaces{
    {{418, 287, 8, 0}, {566, 231, 2, 0}, {495, 110, 2, 10}, {347, 130, 8, 10}}};

struct TEmoteAni {
  const char* Entry;
  int32_t Frames;
  uint8_t Mode;
};

// Emote must be at least 1, since it indexes the table unchecked. 1..4 are moving pictures and
// 5..8 single-frame captions, so 5 loads "Str_felling1", or "Str_felling1s" in simplified Chinese.
// The language is settled here, when the animation is built.
std::unique_ptr<TPell_Ani> MakeAni(int32_t Emote) {
  static constexpr std::array<TEmoteAni, 4> kMoving{
      {{"A_feeling1", 20, 2}, {"A_feeling2", 30, 2}, {"A_feeling3", 20, 2}, {"A_feeling4", 20, 2}}};
  std::string entry;
  int32_t frames = 1;
  uint8_t mode = 3;
  if (Emote <= 4) {
    const TEmoteAni& a = kMoving[static_cast<size_t>(Emote - 1)];
    entry = a.Entry;
    frames = a.Frames;
    mode = a.Mode;
  } else if (Emote <= 8) {
    entry = "Str_felling" + std::to_string(Emote - 4) + (IsSimplifiedChinese(false) ? "s" : "");
  } else {
    entry = "A_pass";
  }
  auto ani = std::make_unique<TPell_Ani>(kArchive, entry, frames, 1);
  ani->PlayMode = mode;
  return ani;
}

}  // namespace pell_feeling_detail

TPell_Feeling::TPell_Feeling(uint8_t AKind) : FKind(AKind) {
  using namespace pell_feeling_detail;
  FPanel = Pell::LoadMrgPicture8(kArchive, "F_feeling");
  // The panel picture is loaded before this test because every kind draws it.
  if (FKind != 1) return;
  for (int32_t s = 0; s < kSeats; ++s) {
    const TSeatPlace& place = kSeatPlaces[static_cast<size_t>(s)];
    FBubblePos[static_cast<size_t>(s)] = {place.BubbleX, place.BubbleY};
    FBubbles[static_cast<size_t>(s)] = Pell::LoadMrgPicture8(kArchive, "F_Tk" + std::to_string(s + 1));
    for (int32_t e = 1; e <= kEmotes; ++e) FAnis[static_cast<size_t>(s)][static_cast<size_t>(e - 1)] = MakeAni(e);
  }
}

TPell_Feeling::~TPell_Feeling() = default;

std::string TPell_Feeling::Phrase(int32_t Id) {
  switch (Id) {
    case 1:
      return GBK("好冷");
    case 2:
      return GBK("动作好慢");
    case 3:
      return GBK("神啊！救救我");
    case 4:
      return GBK("哈哈  舍我其谁");
    case 5:
      return GBK("牌是你养的喔");
    case 6:
      return GBK("拿去买药");
    case 7:
      return GBK("山水有相逢啦");
    case 8:
      return GBK("骗吃骗吃");
    default:
      return std::string();
  }
}

// Places the buttons four to a row, 25 pixels apart. Button 6 lands in column 1, row 1, at (X +
// 28, Y + 29), and takes its picture from rows 100..120 of the strip. The callbacks capture this,
// so the panel must keep its address while the buttons exist.
void TPell_Feeling::CreateButtons(int32_t X, int32_t Y) {
  FPanelX = X;
  FPanelY = Y;
  auto archive = Tvr_MrgFile::OpenOrEmpty(pell_feeling_detail::kArchive);
  for (int32_t i = 1; i <= kButtons; ++i) {
    auto button = std::make_unique<TPell_GameBtn>(*archive, "Btn_feeling", Rect(0, 20 * (i - 1), 20, 20 * i), true);
    button->SetBounds(X + 3 + 25 * ((i - 1) % 4), Y + 4 + 25 * ((i - 1) / 4), 20, 20);
    button->FMode = 2;
    button->FId = i;
    button->OnClick = [this](int32_t Id) { ButtonClick(Id); };
    button->OnHover = [this](int32_t Id) { DrawHint(Id); };
    button->FHoverEnabled = 1;
    FButtons[static_cast<size_t>(i - 1)] = std::move(button);
  }
}

void TPell_Feeling::DrawPanel() {
  if (FPanel && BackBuffer.Pixels) BackBuffer.DrawPic(FPanelX, FPanelY, *FPanel, 1);
}

void TPell_Feeling::Paint(Tvr_MenuHandler& Manager) {
  DrawPanel();
  for (auto& button : FButtons)
    if (button) button->Paint(Manager);
  for (int32_t s = 0; s < kSeats; ++s) {
    for (auto& ani : FAnis[static_cast<size_t>(s)]) {
      if (!ani || !ani->Playing) continue;
      const auto& pos = FBubblePos[static_cast<size_t>(s)];
      // The bubble goes down before Tick so that it lies beneath its animation. Tick runs even
      // without a back buffer, so playback still advances.
      if (const Tvr_Mem8bit* bubble = FBubbles[static_cast<size_t>(s)].get(); bubble && BackBuffer.Pixels)
        BackBuffer.DrawPic(pos[0], pos[1], *bubble, 1);
      ani->Tick();
    }
  }
}

bool TPell_Feeling::SeatPlaying(int32_t Seat) const {
  if (Seat < 1 || Seat > kSeats) return false;
  for (const auto& ani : FAnis[static_cast<size_t>(Seat - 1)])
    if (ani && ani->Playing) return true;
  return false;
}

// Out-of-range seats or emotes and unloaded animations are dropped before the last-emote fields
// change. An emote already playing at the seat is not stopped.
void TPell_Feeling::ShowEmote(int32_t Seat, int32_t Emote) {
  using namespace pell_feeling_detail;
  if (Seat < 1 || Seat > kSeats || Emote < 1 || Emote > kEmotes) return;
  TPell_Ani* ani = FAnis[static_cast<size_t>(Seat - 1)][static_cast<size_t>(Emote - 1)].get();
  if (!ani) return;
  FLastSeat = static_cast<uint8_t>(Seat);
  FLastEmote = static_cast<uint8_t>(Emote);
  FLastTick = vr_NowTime;
  const auto& pos = FBubblePos[static_cast<size_t>(Seat - 1)];
  const TSeatPlace& place = kSeatPlaces[static_cast<size_t>(Seat - 1)];
  // Seat 3 with emote 1 gives (497, 120) here, and the animation starts at (501, 130).
  const int32_t bx = pos[0] + place.DX, by = pos[1] + place.DY;
  if (Emote <= 2) {
    FLastX = bx + 4, FLastY = by + 10;
    ani->Play(FLastX, FLastY, 100, 3000);
  } else if (Emote <= 4) {
    FLastX = bx + 52, FLastY = by + 5;
    ani->Play(FLastX, FLastY, 100, 3000);
  } else if (Emote <= 8) {
    FLastX = bx + 11, FLastY = by + 13;
    ani->Play(FLastX, FLastY, 3000, 3000);
  } else {
    FLastX = bx + 27, FLastY = by - 13;
    ani->Play(FLastX, FLastY, 100, 1000);
  }
}

void TPell_Feeling::ButtonClick(int32_t Id) {
  if (OnEmote) OnEmote(Id);
}

void TPell_Feeling::DrawHint(int32_t Id) {
  if (Id < 1 || Id > kButtons || !FButtons[static_cast<size_t>(Id - 1)] || !vr_Chinese || !BackBuffer.Pixels) return;
  const TPell_GameBtn& button = *FButtons[static_cast<size_t>(Id - 1)];
  const std::string text = Phrase(Id);
  // The width counts 8 pixels per GBK byte, 16 per Chinese character. Phrase 1 has 4 bytes, so w
  // is 36 and the hint starts 8 pixels left of a 20-pixel button, before clamping to the 800x600
  // screen.
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  int32_t x = button.FLeft - (w - button.FWidth) / 2, y = button.FTop - 20;
  if (x + w > 800)
    x = 800 - w;
  else if (x < 0)
    x = 0;
  if (y + 19 > 600)
    y = 581;
  else if (y < 0)
    y = 0;
  vr_Chinese->DrawTextOnPic16(x + 2, y + 2, 0, 0x0841, 0xFFE0, w, 19, text, BackBuffer, false);
}

// Reads blocks of five bytes, a player id and an emote. An unseated player (negative seat) or the
// own seat 1 ends the whole message, so later blocks are not shown.
void ShowSeatEmotes(const std::string& Payload, const std::function<int32_t(int32_t Id)>& SeatOf) {
  TPayloadReader in(Payload);
  in.Need(5);
  while (in.Has(5)) {
    const int32_t seat = SeatOf(in.Int32());
    const uint8_t emote = in.Byte();
    if (seat < 0 || seat == 1) return;
    if (vr_PellFeeling) vr_PellFeeling->ShowEmote(seat, emote);
  }
}
