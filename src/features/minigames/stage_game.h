#pragma once
// What every stage mini-game keeps with its host, the scene controller.
//
// The host makes the game's object into the game's own global slot when the
// game starts and, from then on, calls the hooks of the game's row in its
// routing table: one tick per frame, one draw per frame into BackBuffer, the
// mouse and the keys. Points reach a game either on the screen or relative
// to the play area (the 640 x 480 rectangle at (74, 4)), as the row says.
//
// A game that is over sets vr_GameResult (or the values the host reads
// instead) and calls Tvr_SceneCtrl::EndStageGame once. The host then empties
// the slot and frees the object after the frame, so a game may end itself
// from inside its own tick, draw or mouse hook; it must not touch its slot
// afterwards.
//
// Every hook does nothing unless the game overrides it. A game that takes
// one form of an overloaded hook brings the others in with a using line.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"

class Tvr_Mem8bit;
class Tvr_MemSur;
class Tvr_MenuHandler;
class Tvr_PlainPic;

class TStageGame {
 public:
  TStageGame() = default;
  // The creation values of the host's table (level, mode, picture...).
  explicit TStageGame(std::vector<int32_t> Args) : FArgs(std::move(Args)) {}
  virtual ~TStageGame() = default;
  TStageGame(const TStageGame&) = delete;
  TStageGame& operator=(const TStageGame&) = delete;

  // The frame's tick, bare or with a point (the mouse on the play area, a
  // jumper's x), or with an aim point and the mouse point.
  virtual void Update() {}
  virtual void Update(int32_t /*X*/) {}
  virtual void Update(int32_t /*X*/, int32_t /*Y*/) {}
  virtual void Update(int32_t /*AX*/, int32_t /*AY*/, int32_t /*X*/, int32_t /*Y*/) {}
  // The frame's drawing, bare, with the mouse on the play area, or with the
  // window manager (the table games).
  virtual void Draw() {}
  virtual void Draw(int32_t /*X*/, int32_t /*Y*/) {}
  virtual void Draw(Tvr_MenuHandler* /*Manager*/) {}
  // The mouse: with button (0 left, 1 right) and shift state, with the point
  // alone, or with the point and the button.
  virtual void MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseDownAt(int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseDownAt(int32_t /*X*/, int32_t /*Y*/, int32_t /*Button*/) {}
  virtual void MouseMove(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseUp(int32_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseUpAt(int32_t /*X*/, int32_t /*Y*/) {}
  // The keys, as the input layer's virtual-key values.
  virtual void KeyDown(uint16_t& /*Key*/) {}
  virtual void KeyDown(uint16_t& /*Key*/, uint32_t /*Shift*/) {}
  virtual void KeyUp(uint16_t& /*Key*/, uint32_t /*Shift*/) {}
  // The start the host calls right after making some games (the jigsaws).
  virtual void Start() {}

  std::vector<int32_t> FArgs;
};

// The play area on the screen: (74, 4)-(714, 484).
inline constexpr TRect kStagePlayArea{74, 4, 714, 484};

// Fits a blit of the source rectangle Src at (X, Y) into the play area. Out
// becomes the part of Src to draw and (X, Y) the place to draw it; when
// nothing of it lies inside, Out is (0, 0, 0, 0) and X, Y stay as they are.
void ClipToPlayArea(int32_t& X, int32_t& Y, const TRect& Src, TRect& Out);

// The W x H picture decoded from the JPEG entry Entry of the archive Archive
// (under the data root); nullptr when the archive, the entry or its decoding
// is missing (logged), so that the game leaves the picture out.
std::unique_ptr<Tvr_PlainPic> LoadStageJpeg(const std::string& Archive, const std::string& Entry, int32_t W,
                                            int32_t H);

// The cell Src of Pic at (X, Y) of the frame's picture, keyed, cut to the
// play area; nothing without the picture.
void DrawPlayAreaCell(const Tvr_MemSur* Pic, int32_t X, int32_t Y, const TRect& Src);

// A solid rectangle (right and bottom edges left out) on Surface, cut to it:
// the games that draw onto the screen after the frame's copy. Colour is
// 5-6-5; on a 5-5-5 display it goes on in that form, as the copy does.
void FillSurfaceRect(Tvr_PlainPic& Surface, const TRect& Rect, uint16_t Colour);

// The four strips that frame the play area ("LRframe" and "UDframe" of
// pic\MarnGame.mrg), drawn over a game's picture.
class TStageFrameStrips {
 public:
  TStageFrameStrips();
  ~TStageFrameStrips();
  TStageFrameStrips(const TStageFrameStrips&) = delete;
  TStageFrameStrips& operator=(const TStageFrameStrips&) = delete;
  void Draw() const;

 private:
  std::unique_ptr<Tvr_Mem8bit> FUD, FLR;
};

// The report of an event game to the server (0x31 0x7C, the control bar's
// three event values as little-endian words, then Outcome).
std::string EventGameReport(uint8_t Outcome);
