#pragma once
// The light objects the board and dice games build their screens from: the
// picture button, the picture, the blinking text, the centred message box
// and the countdown. None of them is a window of the window manager: the
// owning game draws them from its own Draw and hands them the clicks that
// its MouseDown gets while one of them is the window manager's hover object
// (set by their Paint in the frame before).
//
// A button's click fires from inside the owner's Draw pass, 250 ms after the
// press; a click handler may end the game, so the host releases the game
// and the shared message box only after the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Tvr_MenuHandler;
class Tvr_Mem8bit;
class Tvr_MrgFile;

// A picture button: a horizontal strip of equal frames, each FWidth wide.
// Mode 0 fires at the press; mode 1 (push button) shows frame 0 normally and
// frame 1 pressed; mode 2 (hover button) frame 0 under the mouse, 1 elsewhere
// and 2 pressed. Modes 1 and 2 fire in the first Draw more than 250 ms after
// the press.
class TB_SGameBtn {
 public:
  static constexpr uint32_t kPressMs = 250;

  // With an archive, the frame strip is its entry EntryName (colour key 0);
  // without one, EntryName names a picture of the menu picture cache.
  TB_SGameBtn(Tvr_MrgFile* Archive, const std::string& EntryName);
  ~TB_SGameBtn();
  TB_SGameBtn(const TB_SGameBtn&) = delete;
  TB_SGameBtn& operator=(const TB_SGameBtn&) = delete;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // When visible: the hover flag (and the manager's hover object) from the
  // mouse point, then Draw.
  void Paint(Tvr_MenuHandler& WindowManager);
  // Press timing, frame choice and the frame into the back picture.
  void Draw();
  // The press of the owner's MouseDown (the point is not looked at).
  void MouseDown(uint32_t Shift, int32_t X, int32_t Y);
  // The button behind a hover object, nullptr when it is none.
  static TB_SGameBtn* FromObject(const void* Object);

  uint32_t FPressTick = 0;
  uint8_t FFrame = 0;
  int16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  uint8_t FPressed = 0;
  uint8_t FHovered = 0;
  std::unique_ptr<Tvr_Mem8bit> FSprite;
  int32_t FPictureId = -1;
  uint8_t FMode = 1;
  uint8_t FEnabled = 1;
  std::function<void()> OnClick;
  uint8_t FVisible = 1;

 private:
  void Fire();
};

// A picture drawn with colour key.
class TB_SGameImage {
 public:
  TB_SGameImage(Tvr_MrgFile* Archive, const std::string& EntryName);
  ~TB_SGameImage();
  TB_SGameImage(const TB_SGameImage&) = delete;
  TB_SGameImage& operator=(const TB_SGameImage&) = delete;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  void Draw();

  std::unique_ptr<Tvr_Mem8bit> FSprite;
  int16_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  uint8_t FVisible = 1;
};

// A text with the 16-pixel glyphs that can blink (FOnTime shown, FOffTime
// hidden).
class TB_SGameLabel {
 public:
  void SetBounds(int32_t X, int32_t Y, int32_t WrapWidth, int32_t LineHeight);
  void SetBlinking(bool On);
  void SetVisible(bool On);
  // The blink step, then the text while visible and in the shown phase.
  void Draw();

  uint8_t FPhaseOn = 1;
  uint8_t FVisible = 1;
  uint8_t FBlinking = 0;
  uint32_t FPhaseTick = 0;
  std::string FText;  // GBK
  int16_t FLeft = 0, FTop = 0;
  int16_t FWrapWidth = 0, FLineHeight = 0;
  uint32_t FOnTime = 500, FOffTime = 500;
  uint16_t FBackColor = 0, FForeColor = 0xFFFF;
};

// A laid-out line of the message box, or a text record of a game's panel:
// its text and its place (relative to the box for the box's lines).
struct TB_Str {
  std::string Text;  // GBK
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The message box of the board games, centred on the screen: style 0 has no
// button (a click on the box answers 1), style 1 yes and no, style 2 one
// confirm button. The answer goes to FOnAnswer with the caller's tag.
class TB_SGameMsgForm {
 public:
  static constexpr int32_t kWrapColumns = 20;
  using TAnswer = std::function<void(uint8_t Answer, int32_t Tag)>;

  TB_SGameMsgForm();
  ~TB_SGameMsgForm();
  TB_SGameMsgForm(const TB_SGameMsgForm&) = delete;
  TB_SGameMsgForm& operator=(const TB_SGameMsgForm&) = delete;

  // Opens the box with Text (GBK, wrapped at 20 columns); a new Show
  // replaces the open box's text, style, tag and callback.
  void Show(const std::string& Text, uint8_t Style, int32_t Tag, TAnswer OnAnswer);
  void Paint(Tvr_MenuHandler& WindowManager);
  void Draw();
  // A click while the box is the hover object: only style 0 answers it.
  void MouseDown(uint32_t Shift, int32_t X, int32_t Y);
  void YesClick();
  void NoClick();
  static TB_SGameMsgForm* FromObject(const void* Object);

  int32_t FBackPicId = -1;
  uint8_t FStyle = 0;
  std::vector<TB_Str> FLines;
  std::unique_ptr<TB_SGameBtn> FYesButton, FNoButton;
  int32_t FTag = 0;
  TAnswer FOnAnswer;
  int16_t FLeft = 302, FTop = 228, FWidth = 196, FHeight = 144;
  uint8_t FShown = 0;

 private:
  void Answer(uint8_t Value);
};

// A countdown in hundredths of a second that reloads from FDuration and
// fires OnTimeout with FTag when it runs out; the owner calls Tick once a
// frame.
class TB_Timer {
 public:
  void SetRunning(bool On);
  void SetRemaining(int32_t Hundredths);
  void SetDuration(int32_t Hundredths);
  // Each value must fit a byte (a range error otherwise).
  void SetDurationHMS(int32_t Hours, int32_t Minutes, int32_t Seconds, int32_t Hundredths);
  void Tick();

  uint32_t FLastTick = 0;
  uint8_t FRunning = 0;
  int32_t FRemaining = 0;
  int32_t FDuration = 0;
  int32_t FTag = 0;
  uint8_t FHours = 0, FMinutes = 0, FSeconds = 0, FHundredths = 0;
  std::function<void(int32_t Tag)> OnTimeout;

 private:
  void Split();
};

// The board games' shared message box, made by their constructors; the host
// releases it when Go or five-in-a-row ends.
inline TB_SGameMsgForm* vr_SGameMsgForm = nullptr;

// Hands a press of the owner's MouseDown to the light button or message box
// that is the window manager's hover object; false when it is neither.
bool PressLightObject(uint32_t Shift, int32_t X, int32_t Y);

// Draws a text record with the 16-pixel glyphs, transparent, with its height
// as line height and its width as wrap width.
void DrawGameText(const TB_Str& Line, int32_t X, int32_t Y, uint16_t ForeColor, uint8_t Style);
