#pragma once
// The pop-up list of the ten most recent whisper partners, oldest first. A
// click puts the partner's whole name into the whisper-target dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/pop_form.h"

class Tvr_TalkerPop : public Tvr_PopForm {
 public:
  struct TTalker {
    int32_t PlayerId = 0;
    std::string Name;  // GBK
  };
  static constexpr size_t kMaxTalkers = 10;

  Tvr_TalkerPop();

  // A partner already listed keeps its place and its first name; an
  // eleventh pushes the oldest out.
  void AddTalker(int32_t PlayerId, const std::string& Name);
  // Entry j's rectangle in screen pixels.
  TRect EntryRect(int32_t J) const;
  // The name as the list shows it: at most 11 bytes, never half a character.
  static std::string ShownName(const std::string& Name);

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::vector<TTalker> Talkers;
};

extern Tvr_TalkerPop* vr_TalkerPop;
