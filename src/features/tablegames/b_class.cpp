// The light objects of the board and dice games.
#include "features/tablegames/b_class.h"

#include <unordered_set>

#include "base/text_helpers.h"
#include "platform/geometry.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"

namespace b_class_detail {

// The live buttons and boxes, so that the window manager's untyped hover
// object can be told apart from a control or a map object.
std::unordered_set<const void*>& LiveButtons() {
  // The set is never deleted, so a button destroyed during program exit can still take itself out
  // of it.
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}
std::unordered_set<const void*>& LiveBoxes() {
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}

// A released object must not stay the manager's hover object.
void ForgetHover(const void* Object) {
  // Both pointers are checked separately, as either one may still hold the object after the mouse
  // has moved on.
  if (!MenuHandler) return;
  if (MenuHandler->FHoverObject == Object) MenuHandler->FHoverObject = nullptr;
  if (MenuHandler->FLastHover == Object) MenuHandler->FLastHover = nullptr;
}

std::unique_ptr<Tvr_Mem8bit> LoadStrip(Tvr_MrgFile* Archive, const std::string& EntryName) {
  // Without an archive the result is null, and a TB_SGameImage built that way draws nothing.
  return Archive ? Pell::LoadMrgPicture8(*Archive, EntryName) : nullptr;
}

bool PointIn(const Tvr_MenuHandler& M, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // The right and bottom edges are outside: Left 10 with Width 48 covers x 10 to 57.
  return M.FMouseX >= Left && M.FMouseX < Left + Width && M.FMouseY >= Top && M.FMouseY < Top + Height;
}

}  // namespace b_class_detail

// --- TB_SGameBtn ------------------------------------------------------------

TB_SGameBtn::TB_SGameBtn(Tvr_MrgFile* Archive, const std::string& EntryName) {
  using namespace b_class_detail;
  // One picture source is set per button. Draw tries FSprite first and falls back to FPictureId,
  // where -1 means no picture.
  if (Archive) {
    FSprite = LoadStrip(Archive, EntryName);
  } else {
    FPictureId = vr_CachePicDB ? vr_CachePicDB->GetPictureId(EntryName) : -1;
  }
  LiveButtons().insert(this);
}

TB_SGameBtn::~TB_SGameBtn() {
  b_class_detail::LiveButtons().erase(this);
  b_class_detail::ForgetHover(this);
}

TB_SGameBtn* TB_SGameBtn::FromObject(const void* Object) {
  // Compares the address with the live set and never reads through the pointer, so the hover
  // object may be of another type or already released.
  if (!Object || !b_class_detail::LiveButtons().contains(Object)) return nullptr;
  return static_cast<TB_SGameBtn*>(const_cast<void*>(Object));
}

void TB_SGameBtn::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = vd::Narrow<int16_t>(X);
  FTop = vd::Narrow<int16_t>(Y);
  FWidth = vd::Narrow<int16_t>(Width);
  FHeight = vd::Narrow<int16_t>(Height);
}

void TB_SGameBtn::Paint(Tvr_MenuHandler& WindowManager) {
  if (!FVisible) return;
  // Worked out anew in each Paint. Where objects overlap, the one painted last becomes the hover
  // object and gets the click.
  FHovered = 0;
  if (b_class_detail::PointIn(WindowManager, FLeft, FTop, FWidth, FHeight)) {
    WindowManager.FHoverObject = this;
    FHovered = 1;
  }
  Draw();
}

void TB_SGameBtn::Fire() {
  if (OnClick) OnClick();
}

void TB_SGameBtn::Draw() {
  if (!FVisible) return;
  if (FPressed) {
    // The limit itself still waits: 250 ms after the press nothing happens, at 251 ms the click
    // fires.
    if (vr_NowTime - FPressTick > kPressMs) {
      // Cleared before the handler runs, so one press fires once even if the handler leads to
      // another Draw.
      FPressed = 0;
      // The frame of the released state is chosen here, because the branch for an unpressed button
      // is not reached in this pass.
      FFrame = (FMode == 2 && !FHovered) ? 1 : 0;
      // The handler may end the game; nothing of the button is touched after it.
      const TRect source{FWidth * FFrame, 0, FWidth * (FFrame + 1), FHeight};
      if (FSprite) {
        BackBuffer.DrawPicRect(FLeft, FTop, *FSprite, source, 1);
      } else if (FPictureId >= 0 && vr_CachePicDB) {
        vr_CachePicDB->DrawRectToPic(FPictureId, BackBuffer, FLeft, FTop, source, true);
      }
      Fire();
      return;
    }
  } else {
    FFrame = 0;
    // A disabled hover button stays on frame 0 whether or not the mouse is over it.
    if (FMode == 2 && FEnabled) FFrame = FHovered ? 0 : 1;
  }
  // Frame 2 of a 48 pixel wide button is cut from x 96 to 144.
  const TRect source{FWidth * FFrame, 0, FWidth * (FFrame + 1), FHeight};
  if (FSprite) {
    BackBuffer.DrawPicRect(FLeft, FTop, *FSprite, source, 1);
  } else if (FPictureId >= 0 && vr_CachePicDB) {
    vr_CachePicDB->DrawRectToPic(FPictureId, BackBuffer, FLeft, FTop, source, true);
  }
}

void TB_SGameBtn::MouseDown(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (!FEnabled) return;
  // Mode 0 runs the handler inside this call, so the caller must not count on the button or its
  // game still being there afterwards.
  if (FMode == 0) {
    Fire();
    return;
  }
  FFrame = FMode == 1 ? 1 : 2;
  // Another press during the wait starts the 250 ms again.
  FPressTick = vr_NowTime;
  FPressed = 1;
}

// --- TB_SGameImage ----------------------------------------------------------

TB_SGameImage::TB_SGameImage(Tvr_MrgFile* Archive, const std::string& EntryName)
    : FSprite(b_class_detail::LoadStrip(Archive, EntryName)) {}

// Defined here, where Tvr_Mem8bit is a complete type; the header just declares it, and the
// unique_ptr needs the full type to delete it.
TB_SGameImage::~TB_SGameImage() = default;

void TB_SGameImage::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FLeft = vd::Narrow<int16_t>(X);
  FTop = vd::Narrow<int16_t>(Y);
  FWidth = vd::Narrow<int16_t>(Width);
  FHeight = vd::Narrow<int16_t>(Height);
}

void TB_SGameImage::Draw() {
  if (!FVisible || !FSprite) return;
  BackBuffer.DrawPicRect(FLeft, FTop, *FSprite, TRect{0, 0, FWidth, FHeight}, 1);
}

// --- TB_SGameLabel ----------------------------------------------------------

void TB_SGameLabel::SetBounds(int32_t X, int32_t Y, int32_t WrapWidth, int32_t LineHeight) {
  FLeft = vd::Narrow<int16_t>(X);
  FTop = vd::Narrow<int16_t>(Y);
  FWrapWidth = vd::Narrow<int16_t>(WrapWidth);
  FLineHeight = vd::Narrow<int16_t>(LineHeight);
}

void TB_SGameLabel::SetBlinking(bool On) {
  FBlinking = On ? 1 : 0;
  // Restarts the time of the current phase without changing FPhaseOn, so that phase gets its full
  // length from now.
  FPhaseTick = vr_NowTime;
}

void TB_SGameLabel::SetVisible(bool On) {
  FVisible = On ? 1 : 0;
  FPhaseTick = vr_NowTime;
}

void TB_SGameLabel::Draw() {
  // A tick before the phase start (the clock went back) waits.
  if (FBlinking && static_cast<int32_t>(vr_NowTime - FPhaseTick) >= 0) {
    const uint32_t since = vr_NowTime - FPhaseTick;
    // At most one phase change per Draw, even after a long pause, and the new phase is timed from
    // now. With an FOnTime of 500 the text disappears in the first Draw at 501 ms or later.
    if (FPhaseOn && since > FOnTime) {
      FPhaseOn = 0;
      FPhaseTick = vr_NowTime;
    } else if (!FPhaseOn && since > FOffTime) {
      FPhaseOn = 1;
      FPhaseTick = vr_NowTime;
    }
  }
  // Tested after the blink step, so the phases go on while the text is invisible.
  if (!FVisible || !FPhaseOn || !vr_Chinese) return;
  vr_Chinese->DrawTextOnPic16(FLeft, FTop, 1, FForeColor, FBackColor, FWrapWidth, FLineHeight, FText, BackBuffer, true);
}

// --- TB_SGameMsgForm --------------------------------------------------------

TB_SGameMsgForm::TB_SGameMsgForm()
    : FYesButton(std::make_unique<TB_SGameBtn>(nullptr, "Yes001")),
      FNoButton(std::make_unique<TB_SGameBtn>(nullptr, "Yes002")) {
  FBackPicId = vr_CachePicDB ? vr_CachePicDB->GetPictureId("add004") : -1;
  // The same places that style 1 sets for the default box: 302 + 30 = 332 and 302 + 113 = 415
  // across, 228 + 100 = 328 down.
  FYesButton->SetBounds(332, 328, 48, 20);
  FYesButton->OnClick = [this] { YesClick(); };
  FNoButton->SetBounds(415, 328, 48, 20);
  FNoButton->OnClick = [this] { NoClick(); };
  b_class_detail::LiveBoxes().insert(this);
}

TB_SGameMsgForm::~TB_SGameMsgForm() {
  b_class_detail::LiveBoxes().erase(this);
  b_class_detail::ForgetHover(this);
}

TB_SGameMsgForm* TB_SGameMsgForm::FromObject(const void* Object) {
  if (!Object || !b_class_detail::LiveBoxes().contains(Object)) return nullptr;
  return static_cast<TB_SGameMsgForm*>(const_cast<void*>(Object));
}

void TB_SGameMsgForm::Show(const std::string& Text, uint8_t Style, int32_t Tag, TAnswer OnAnswer) {
  // Show also works on a box that is already open; the former callback is dropped without an
  // answer.
  FShown = 1;
  FOnAnswer = std::move(OnAnswer);
  FTag = Tag;
  switch (Style) {
    case 0:
      FYesButton->FVisible = 0;
      FNoButton->FVisible = 0;
      break;
    case 1:
      FYesButton->FVisible = 1;
      FNoButton->FVisible = 1;
      FYesButton->SetBounds(FLeft + 30, FTop + 100, 48, 20);
      FNoButton->SetBounds(FLeft + 113, FTop + 100, 48, 20);
      break;
    case 2:
      FYesButton->FVisible = 1;
      // Centres the single button: (196 - 48) / 2 = 74.
      FYesButton->SetBounds(FLeft + 74, FTop + 100, 48, 20);
      FNoButton->FVisible = 0;
      break;
    // An unknown style leaves the buttons as the previous Show set them.
    default:
      break;
  }
  FStyle = Style;
  FLines.clear();
  std::string wrapped = Text;
  WrapTextColumns(wrapped, kWrapColumns);
  size_t start = 0;
  while (start < wrapped.size()) {
    size_t end = wrapped.find('\r', start);
    // The last line has no break after it and runs to the end of the text.
    if (end == std::string::npos) end = wrapped.size();
    TB_Str line;
    line.Text = wrapped.substr(start, end - start);
    const int32_t length = static_cast<int32_t>(line.Text.size());
    // Counts 8 pixels per byte, so a two-byte GBK character takes 16. A line of 10 bytes is 80
    // wide and starts at (196 - 80) / 2 = 58.
    line.X = (196 - 8 * length) / 2;
    line.Y = 20 * (static_cast<int32_t>(FLines.size()) + 1);
    line.Width = 8 * length;
    line.Height = 20;
    FLines.push_back(std::move(line));
    // Steps over the break. Two breaks in a row give an empty line, which keeps its 20 pixels of
    // height but is not drawn.
    start = end + 1;
  }
}

void TB_SGameMsgForm::Paint(Tvr_MenuHandler& WindowManager) {
  if (!FShown) return;
  // The box claims the hover first and its buttons are painted later, so over a button the button
  // replaces it and gets the click.
  if (b_class_detail::PointIn(WindowManager, FLeft, FTop, FWidth, FHeight)) WindowManager.FHoverObject = this;
  Draw();
  // A click handler may close the box or end the game: the buttons come from
  // the box that is still open.
  FYesButton->Paint(WindowManager);
  FNoButton->Paint(WindowManager);
}

void TB_SGameMsgForm::Draw() {
  if (FBackPicId >= 0 && vr_CachePicDB) vr_CachePicDB->DrawToPic(FBackPicId, BackBuffer, FLeft, FTop, true);
  // The lines are stored relative to the box and moved to its place on the screen here.
  for (const TB_Str& line : FLines) DrawGameText(line, FLeft + line.X, FTop + line.Y, 0x0841, 0);
}

void TB_SGameMsgForm::MouseDown(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
  if (FStyle == 0) Answer(1);
}

void TB_SGameMsgForm::YesClick() {
  Answer(1);
}

void TB_SGameMsgForm::NoClick() {
  Answer(0);
}

void TB_SGameMsgForm::Answer(uint8_t Value) {
  // Closed before the callback, so a callback that calls Show again leaves the box open.
  FShown = 0;
  // The callback may open the box again with a new callback: call a copy.
  const TAnswer answer = FOnAnswer;
  if (answer) answer(Value, FTag);
}

void DrawGameText(const TB_Str& Line, int32_t X, int32_t Y, uint16_t ForeColor, uint8_t Style) {
  if (!vr_Chinese || Line.Text.empty()) return;
  vr_Chinese->DrawTextOnPic16(X, Y, Style, ForeColor, 0, Line.Width, Line.Height, Line.Text, BackBuffer, true);
}

// --- TB_Timer ---------------------------------------------------------------

void TB_Timer::SetRunning(bool On) {
  FRunning = On ? 1 : 0;
  // Starting counts from now, so the time the timer stood still is not taken off.
  if (On) FLastTick = vr_NowTime;
}

void TB_Timer::SetRemaining(int32_t Hundredths) {
  FRemaining = Hundredths;
  // Tick rebuilds FRemaining from the split fields; without this step the next Tick would bring
  // back the old value.
  Split();
}

void TB_Timer::SetDuration(int32_t Hundredths) {
  SetRemaining(Hundredths);
  FDuration = Hundredths;
}

void TB_Timer::SetDurationHMS(int32_t Hours, int32_t Minutes, int32_t Seconds, int32_t Hundredths) {
  // The parts are stored as given, without carrying: 90 seconds stay 90 in FSeconds, and the split
  // of the next counted Tick turns them into 1 minute 30.
  FHours = vd::Narrow<uint8_t>(Hours);
  FMinutes = vd::Narrow<uint8_t>(Minutes);
  FSeconds = vd::Narrow<uint8_t>(Seconds);
  FHundredths = vd::Narrow<uint8_t>(Hundredths);
  FRemaining = ((FHours * 60 + FMinutes) * 60 + FSeconds) * 100 + FHundredths;
  FDuration = FRemaining;
}

void TB_Timer::Tick() {
  // The signed difference makes a clock that went back wait instead of counting as a huge elapsed
  // time.
  if (!FRunning || static_cast<int32_t>(vr_NowTime - FLastTick) < 0) return;
  FRemaining = ((FHours * 60 + FMinutes) * 60 + FSeconds) * 100 + FHundredths;
  const int32_t elapsed = static_cast<int32_t>((vr_NowTime - FLastTick) / 10);
  FLastTick = vr_NowTime;
  // Reaching exactly 0 is not yet a time-out: with 5 hundredths left, 5 elapsed leave 0, and a
  // later step has to exceed that.
  if (elapsed > FRemaining) {
    // Reloaded before the callback, with FRunning still set, so the countdown repeats unless
    // somebody stops it. Time beyond the end is not carried into the new round.
    FRemaining = FDuration;
    Split();
    // Comes last because the handler may change the timer or hand it over for release.
    if (OnTimeout) OnTimeout(FTag);
    return;
  }
  FRemaining -= elapsed;
  Split();
}

void TB_Timer::Split() {
  // A negative rest is shown as zero in the fields.
  const int32_t r = FRemaining < 0 ? 0 : FRemaining;
  // An hour has 360000 hundredths, a minute 6000. 9050 splits into 0 hours, 1 minute, 30 seconds
  // and 50 hundredths.
  FHours = static_cast<uint8_t>(r / 360000);
  FMinutes = static_cast<uint8_t>(r / 6000 % 60);
  FSeconds = static_cast<uint8_t>(r / 100 % 60);
  FHundredths = static_cast<uint8_t>(r % 100);
}

bool PressLightObject(uint32_t Shift, int32_t X, int32_t Y) {
  void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (TB_SGameBtn* button = TB_SGameBtn::FromObject(hover)) {
    button->MouseDown(Shift, X, Y);
    return true;
  }
  if (TB_SGameMsgForm* box = TB_SGameMsgForm::FromObject(hover)) {
    box->MouseDown(Shift, X, Y);
    // True even when the box ignores the click, as with style 1, so the click does not go through
    // to the board behind it.
    return true;
  }
  return false;
}
