#pragma once
// The background-music chooser: the player replaces the scene's music by one
// of six named pieces or returns to the scene's own. A click on a row plays
// it at once; OK asks for a confirmation and keeps the choice; Cancel and the
// close button play again what was playing before. The window is made by the
// music command, kept in vr_SetBackMusicForm while open and freed when it
// closes (after the handler that closed it has returned).
//
// The kept choice lives outside the window: the scene's music selection and
// the system menu's music switch play the kept piece while the flag is set,
// and the per-character music file stores both. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

// 0: every scene plays its own piece; otherwise the kept piece plays everywhere.
extern uint8_t BackMusicKept;
// The kept piece's name (at most 20 bytes).
extern std::string BackMusicName;

class TB_SetBackMusicForm : public Tvr_Form {
 public:
  static constexpr int32_t kRows = 7;
  static constexpr int32_t kSceneDefaultRow = 6;
  static constexpr size_t kKeptNameRoom = 20;

  // 295 x 326 at (300, 80) on "Cwugon2": close, OK and Cancel buttons and the
  // seven rows, their rectangles fixed here from the form's place.
  TB_SetBackMusicForm();
  ~TB_SetBackMusicForm() override;

  // Makes and registers the window when none exists.
  static void Open();
  // Focuses the window and makes it the modal one.
  static void ShowModal();

  // Preview of row 0..6: its piece plays at once.
  void Select(int32_t Row);
  // OK: nothing or the scene's row drops the kept piece; another row is asked about.
  void ConfirmChoice();
  // The confirmation's answer: OK keeps Row's piece and closes; Cancel drops
  // the kept piece and restores.
  void ConfirmAnswer(bool OK, int32_t Row);
  // Plays the kept piece (or the scene's default one) and closes.
  void Restore();
  void CancelClick() { Restore(); }
  // Ends the modality, unregisters the window and queues it to be freed;
  // the global is cleared at once.
  static void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Row 0..6's caption (GBK) and the piece it plays ("" for row 6, whose
  // piece is the scene's).
  static std::string RowCaption(int32_t Row);
  static std::string RowPiece(int32_t Row);
  // The scene's default piece by its music kind 1..4; "" for another kind.
  static std::string SceneDefaultPiece(int32_t MusicKind);

  int32_t FSelected = -1;
  std::array<TRect, kRows> FRowRects{};
  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
};

// The chooser while it is open.
extern TB_SetBackMusicForm* vr_SetBackMusicForm;
