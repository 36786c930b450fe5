#pragma once
// The running-light machine's prize lists: the player picks one prize of
// group A, three of group B and five of group C; confirming tells the server
// the nine prizes and lays them out on the machine's 22 cells (A once, each
// B twice, each C three times) in random order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

inline constexpr std::array<uint16_t, 24> LabaPrizeGroupA = {34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381,
                                                             34401, 34421, 34441, 34461, 34362, 34382, 34402, 34422,
                                                             34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463};
inline constexpr std::array<uint16_t, 14> LabaPrizeGroupB = {34350, 34310, 34330, 34230, 34270, 34290, 34250,
                                                             28292, 28286, 28296, 28303, 28308, 28307, 28301};
inline constexpr std::array<uint16_t, 32> LabaPrizeGroupC = {
    58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015, 45421, 45422, 45423, 45424, 45425, 45426,
    45427, 45428, 45429, 45430, 45431, 45432, 45433, 45434, 45435, 45436, 45437, 45438, 45439, 45440, 28285, 28173};
// How many prizes each group gives, and how many cells each of them fills.
inline constexpr std::array<uint8_t, 3> LabaGroupLimits = {1, 3, 5};
inline constexpr std::array<uint8_t, 3> LabaGroupCopies = {1, 2, 3};

class TSivo_Laba_Select2 : public Tvr_Form {
 public:
  static constexpr int32_t kGroups = 3;
  static constexpr int32_t kPageRows = 14;
  static constexpr int32_t kThumbMin = 78;

  // One group's list: its rows, picks and scroll state.
  struct TPrizeGroup {
    std::vector<std::string> List;  // GBK row texts
    std::vector<uint8_t> Picked;    // one flag per table entry
    int32_t Scroll = 0;
    int32_t Count = 0;
    int32_t ShownRows = 0;
    Tvr_Button* Up = nullptr;
    Tvr_Button* Down = nullptr;
    Tvr_ScrollButton* Thumb = nullptr;
  };

  // At (150, 60), 600 x 400 on "ash005" with the second frame style.
  TSivo_Laba_Select2();
  ~TSivo_Laba_Select2() override;

  // The item ids of group G (0..2).
  static const uint16_t* GroupIds(int32_t G, size_t& Count);

  // The rows anew from the item table (picks and scroll positions kept),
  // then focus and modality.
  void FillPrizeLists();
  // Nothing is sent; the window goes.
  void CloseWindow();
  // With every group full: request 0x31 0x3F with the nine ids, the 22
  // cells laid out in random order, and the window goes.
  void Confirm();
  void ScrollUp(int32_t G);
  void ScrollDown(int32_t G);
  void ThumbMoved(int32_t G);
  void PlaceThumb(int32_t G);
  // Shown row R of group G on the screen.
  TRect RowRect(int32_t G, int32_t R) const;
  int32_t PickedCount(int32_t G) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<TPrizeGroup, kGroups> FGroups;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  int32_t FTrackPicture = -1;

 private:
  int32_t ThumbMax() const { return Height - 50; }
};

// The prize lists; none while closed.
inline TSivo_Laba_Select2* vr_SivoLabaSelect2 = nullptr;

// A row of a prize list: red under the mouse, green when picked.
void DrawPrizeListRow(const TRect& Box, const std::string& Text, bool Picked, const Tvr_MenuHandler& Manager);
// Entry I of a list with Limit picks: a picked entry is unpicked, another
// picked while the list holds fewer than Limit; false when it is full.
bool TogglePrizePick(std::vector<uint8_t>& Picked, size_t I, int32_t Limit);

// The map object and the event NPC open the lists: made and registered when
// closed, then filled.
void OpenLabaPrizeLists();
