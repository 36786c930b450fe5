#pragma once
// The alchemy furnace: the alchemy level and experience, the progress of the
// running refining, and the recipe list of the six grades of virtual
// treasures. Choosing a grade checks the level, a hired servant's money and
// the carried materials, asks how many times to refine and sends the refining
// request; every result starts the next refining while a count remains, and
// the scene update repeats the request when a refining takes too long.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;

class Ttolv_GoldStoveForm : public Tvr_Form {
 public:
  // The period after which AutoRepeat asks again (the fast timer's too).
  static constexpr uint32_t kRepeatMs = 300000;
  static constexpr uint32_t kFastRepeatMs = 1000;
  // The busy cursor of a refining.
  static constexpr int32_t kBusyCursor = 89;

  // 236 x 312 at (280, 120); the mode label from the alchemy mode.
  Ttolv_GoldStoveForm();
  ~Ttolv_GoldStoveForm() override;
  // The window, created and registered when there is none.
  static Ttolv_GoldStoveForm& Open();
  void ShowModal();
  void Close();

  // The recipe button: the six grades in the shared choice window.
  void OpenRecipeList();
  // Hover of line 0..5: the side picture and the product's materials.
  void ShowRecipeMaterials(int32_t Line);
  // Grade line 1..6 chosen.
  void ChooseRecipe(int32_t Grade);
  // The answer of the count prompt.
  void AnswerCount(bool OK, const std::string& Text);
  static bool IsDigits(const std::string& Text);
  void StartRefining();
  // Once per scene update.
  void AutoRepeat();
  void DrawLevelText();
  // The money a hired servant needs for grades 1..4 of the alchemy mode; 0
  // for any other grade or mode.
  static int32_t ServantMoney(int32_t Grade, int32_t Mode);
  // The product of a grade line in an alchemy mode; 0 for another mode.
  static int32_t ProductOf(int32_t Grade, int32_t Mode);
  // The refining result (189/36) after the bag took the items; the steps on
  // the window only while it exists.
  static void RefiningResult(uint16_t ProductId);
  // Stops the repetition: no refining start, cursor and action mode reset.
  static void StopCursor();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FRecipeButton = nullptr;
  // "gstove", "gstove1", "gstove2", "life05", "life06".
  std::array<int32_t, 5> FPictures{};
  TRect FLevelArea{};
  uint8_t FTextSlide = 0;
  std::string FModeLabel;  // GBK
  // The product chosen last (61532..61543).
  int32_t FProduct = 0;
  int32_t FPossibleCount = 0;
  // The start of the running refining period; 0 none.
  uint32_t FLastRequestTime = 0;
  // 1 while the repeat request may be sent.
  uint8_t FRepeatReady = 1;

 private:
  void TakeModeLabel();
};

// The furnace window; none while it is closed.
inline Ttolv_GoldStoveForm* vr_GoldStoveForm = nullptr;
