#pragma once
// The mercenary window: the list of the own character's mercenaries and the
// actions on them, and during a battle the list form that picks one.
//
// Placeholder: the list it is given, the mode it was opened in and whether
// the battle list was shown; one instance made on first use.
// TODO(organisations, social, pets and contests windows): the window itself,
// its registration with the window manager, its actions and the list form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class Tqe_ListForm {
 public:
  // Fills the list with the mercenaries' names and shows it (modal).
  void ShowMercenaries(int32_t Mode) {
    FShownMode = Mode;
    ++FShowCount;
  }
  int32_t FShownMode = -1;
  uint32_t FShowCount = 0;
};

class Tqe_MercenaryForm : public Tvr_Form {
 public:
  struct TEntry {
    int32_t Id = 0;
    std::string Name;  // GBK, at most 10 bytes
    int32_t Level = 0;
    int32_t Exp = 0;
    int32_t Qi = 0;
    int32_t QiMax = 0;
    int32_t Mode = 0;
    int32_t Price = 0;  // in 两, hire mode only
  };
  // The one window, made on first use.
  static Tqe_MercenaryForm& Ensure() {
    if (!Instance()) Instance() = std::make_unique<Tqe_MercenaryForm>();
    return *Instance();
  }
  static std::unique_ptr<Tqe_MercenaryForm>& Instance() {
    static std::unique_ptr<Tqe_MercenaryForm> form;
    return form;
  }
  void ShowMode(int32_t Mode) {
    FMode = Mode;
    FVisible = true;
  }
  // Mode 2: the list of mercenaries on hire, shown when the server's list comes.
  void SetMode(int32_t Mode) { FMode = Mode; }
  std::vector<TEntry> FList;
  int32_t FMode = -1;
  bool FVisible = false;
  std::unique_ptr<Tqe_ListForm> FListForm;
};
