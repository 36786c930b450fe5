#pragma once
// The porter's storage window: what the hired porter takes to the bank or
// the safe box.
//
// Placeholder: made once and shown in a mode (the mode kept, the showing
// counted); its item cells, fee and requests are not built.
// TODO(professions): the porter's item cells, the fee quote and the storing
// requests.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Ttolv_SaveStuffForm : public Tvr_Form {
 public:
  Ttolv_SaveStuffForm() { Visible = 0; }
  ~Ttolv_SaveStuffForm() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal(int32_t Mode) {
    FMode = Mode;
    ++FShows;
    SetVisible(true);
  }
  int32_t FMode = 0;
  int32_t FShows = 0;
  // What the fee message (185/37) gives it: the fee, the item's name, and
  // the quantity and batch flag (quantities in multiples of 50) it keeps.
  int32_t FFee = 0;
  std::string FItemName;  // GBK
  int32_t FQuantity = 0;
  uint8_t FBatch = 0;
  // The answers to the store question and to the quantity prompt.
  // Placeholder: kept.
  // TODO(professions and services): the store request.
  void StoreAnswer(bool Ok, int32_t Tag) { FAnswers.push_back({1, Ok, Tag}); }
  void QuantityAnswer(bool Ok, int32_t Value) { FAnswers.push_back({2, Ok, Value}); }
  struct TAnswer {
    int32_t Kind;  // 1 store, 2 quantity
    bool Ok;
    int32_t Value;
  };
  std::vector<TAnswer> FAnswers;
};

// Set by the storage item cells before they ask for an item's storage fee:
// the fee then comes as a store question.
inline uint8_t DragStoreFlag = 0;

// The porter's window; none before it is first opened.
inline Ttolv_SaveStuffForm* vr_SaveStuffForm = nullptr;

inline Ttolv_SaveStuffForm::~Ttolv_SaveStuffForm() {
  if (vr_SaveStuffForm == this) vr_SaveStuffForm = nullptr;
}
