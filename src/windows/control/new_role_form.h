#pragma once
// The new-character form of the new-character stage. It opens on the
// start-place map (the whole screen): a click picks the place whose circle
// holds the point, or keeps the first place. Then the form itself: name and
// nickname, sex, face and figure with their steps and thumbs, the birthday
// from the two pickers, and seven attributes raised from the server's base
// values with the free points through plus and minus buttons. Create checks
// the names and asks the server whether the name is free; the name-check
// reply takes the body of the create request from BuildCreatePayload.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_AddButton;
class Tvr_Button;
class Tvr_Editor;
class Tvr_ScrollButton;

class Tvr_NewRoleForm : public Tvr_Form {
 public:
  // In the map phase; ResetAttributes has run; both back buttons disabled.
  Tvr_NewRoleForm();

  int32_t GetCursorKind() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // The map phase's click; nothing after it.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // Free points by the server kind, every attribute back to its base value.
  void ResetAttributes();
  void AttributePlus(int32_t Index);
  void AttributeMinus(int32_t Index);

  void FacePrevClick();
  void FaceNextClick();
  void FaceThumbMoved();
  void PlaceFaceThumb();
  void FigurePrevClick();
  void FigureNextClick();
  void FigureThumbMoved();
  void PlaceFigureThumb();
  void MaleClick();
  void FemaleClick();

  // One new roll of the base attributes per reply.
  void RerollClick();
  // The name checks, then request 32; input waits for the reply.
  void CreateClick();
  // The body of the create request (start place, names, attributes, looks, birthday).
  std::string BuildCreatePayload() const;
  void MonthClick();
  void DayClick();

  // The start place whose circle holds the screen point (tested in table
  // order, distance strictly below the radius); -1 when none.
  static int32_t StartPlaceAt(int32_t X, int32_t Y);
  // The preview's animation step, run by Draw whenever more than 100 ms
  // have passed since the last one.
  void StepPreview(uint32_t Now);

  bool FMapPhase = true;
  uint16_t FStartPlace = 1305;
  std::array<int32_t, 7> FValues{};
  std::array<int32_t, 7> FBases{};
  std::array<std::string, 7> FValueTexts;
  int32_t FFreePoints = 0;
  std::string FFreePointsText;
  uint8_t FFace = 1;
  uint8_t FFigure = 1;
  uint8_t FOtherFace = 128;
  uint8_t FOtherFigure = 128;
  uint8_t FAction = 2;
  uint8_t FFrame = 0;
  uint32_t FActionTime = 0;
  bool FRollSent = false;
  bool FSent = false;

  // Children, owned by the form.
  Tvr_Editor* NameEdit = nullptr;
  Tvr_Editor* NickEdit = nullptr;
  std::array<Tvr_AddButton*, 7> PlusButtons{};
  std::array<Tvr_AddButton*, 7> MinusButtons{};
  Tvr_Button* MaleButton = nullptr;
  Tvr_Button* FemaleButton = nullptr;
  Tvr_Button* RollButton = nullptr;
  Tvr_Button* CreateButton = nullptr;
  Tvr_Button* FaceBackButton = nullptr;
  Tvr_Button* FaceForwardButton = nullptr;
  Tvr_ScrollButton* FaceThumb = nullptr;
  Tvr_Button* FigureBackButton = nullptr;
  Tvr_Button* FigureForwardButton = nullptr;
  Tvr_ScrollButton* FigureThumb = nullptr;
  Tvr_Button* MonthButton = nullptr;
  Tvr_Button* DayButton = nullptr;

  // The highest value a plus button reaches.
  static constexpr int32_t kAttributeCap = 30;
  static constexpr uint32_t kPreviewStepMs = 100;

 private:
  void BuildControls();
  void RenewTexts();
  void SetLookButtons(Tvr_Button* Back, Tvr_Button* Forward, int32_t Value, int32_t Low, int32_t High);
  void SetFaceButtons();
  void SetFigureButtons();
  void DrawMapPhase();
  void DrawForm();

  int32_t FMapPicture = -1;
  std::array<int32_t, 4> FPlacePictures{};
};

// The new-character form; none outside the new-character stage.
inline Tvr_NewRoleForm* vr_NewRoleForm = nullptr;
