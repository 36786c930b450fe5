#pragma once
// The master's teaching window: the martial arts his apprentices may learn
// from him and the level he teaches each to.
//
// Placeholder: made once and shown (counted); its lists and requests are not
// built.
// TODO(professions): the teaching list, its tabs, the level input and the
// teaching requests.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Ttolv_WuGonTrain : public Tvr_Form {
 public:
  Ttolv_WuGonTrain() { Visible = 0; }
  ~Ttolv_WuGonTrain() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the teaching list (placeholder: shown and counted).
  void ShowTeachList() {
    ++FShows;
    SetVisible(true);
  }
  int32_t FShows = 0;
  // The rows its scroll bar covers (the teaching list's length).
  int32_t FScrollCount = 0;
};

// The teaching window; none before the master first opens it.
inline Ttolv_WuGonTrain* vr_WuGonTrain = nullptr;

// The apprentice's view of a master: his information text and teaching list.
// Placeholder: the text and the scroll range given to it.
// TODO(professions and services): the view's layout and requests.
class Ttolv_WuGonTrainInfo : public Tvr_Form {
 public:
  Ttolv_WuGonTrainInfo() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowMasterInfo(const std::string& Text) {
    FMasterInfo = Text;
    SetVisible(true);
  }
  std::string FMasterInfo;  // GBK
  int32_t FScrollCount = 0;
};

// The master view; none before it is first made.
inline Ttolv_WuGonTrainInfo* vr_WuGonTrainInfo = nullptr;

inline Ttolv_WuGonTrain::~Ttolv_WuGonTrain() {
  if (vr_WuGonTrain == this) vr_WuGonTrain = nullptr;
}
