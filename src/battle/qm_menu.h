#pragma once
// The battle pop-up owner: a small self-drawn layer beside the window
// toolkit, drawn over the frame after the windows and the battle layer. Its
// one window is the talk window of NPC 46004 on map 2000, a list of four
// choices; a chosen row closes it 150 ms later and sends nothing.
// Made and freed with the display surfaces (battle/client/qm_talk_menu.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

class Tvr_PlainPic;

// A text list without a picture; the mouse point comes from the relay.
class TQM_ListBox {
 public:
  static constexpr int32_t kMaxItems = 9;

  void SetBounds(int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight);
  // Visible, no row under the mouse, none chosen.
  void Show();
  // The relay's point lies strictly inside the rectangle.
  bool HitTest() const;
  // The first row whose band holds the relay's point; -1 when none.
  int32_t RowAt() const;
  // Inside the rectangle: Chosen := the row; true when a row was hit.
  bool Click();
  void MouseMove();
  // Every row exactly (Width div 8) - 1 bytes: longer ones cut (never inside
  // a GBK character; the cut one is filled up again), shorter ones filled
  // with blanks.
  void FitItems();
  void Draw();

  bool Visible = false;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  int32_t NormalColor = 0xFFFF, HoverBackColor = 0, HoverColor = 0xF800;
  int32_t Count = 0;
  int32_t LineHeight = 0;
  std::array<std::string, kMaxItems> Items;  // GBK
  int32_t Hover = -1;
  int32_t Chosen = -1;
};

class TTalk {
 public:
  static constexpr uint16_t kNpc = 46004;
  static constexpr int32_t kMap = 2000;
  static constexpr uint64_t kCloseDelayMs = 150;

  // At (100, 100), 593 x 377, background "tlk002", the four choices; hidden.
  TTalk();
  // Only for NPC 46004 on map 2000: the window opens (again) with no row
  // highlighted and holds the window manager's mouse presses.
  void OpenForNpc(uint16_t ANpcId);
  // A row clicked inside the window starts the close.
  void Click();
  void MouseMove();
  void StartClose();
  // Closes on the first call more than 150 ms after the click.
  void CloseTimer();
  void Close();
  void Draw();

  bool Visible = false;
  uint16_t NpcId = 0;
  TRect SourceRect{};
  int32_t PictureId = -1;
  int32_t X = 100, Y = 100, Width = 593, Height = 377;
  std::string Caption;  // GBK
  bool Closing = false;
  uint64_t CloseTime = 0;  // monotonic ms
  std::unique_ptr<TQM_ListBox> List;
};

class TQM_Menu {
 public:
  TQM_Menu();
  ~TQM_Menu();
  TQM_Menu(const TQM_Menu&) = delete;
  TQM_Menu& operator=(const TQM_Menu&) = delete;

  void MouseDown();
  void MouseMove();
  // Once per drawn frame, after the windows and the battle layer.
  void Draw(Tvr_PlainPic& Surface);

  // True while the talk window is open.
  bool Open = false;
  std::unique_ptr<TTalk> Talk;
  int32_t FDrawCount = 0;
};

// The battle pop-up owner; exists while the display surfaces do.
inline TQM_Menu* vr_QMMenu = nullptr;
