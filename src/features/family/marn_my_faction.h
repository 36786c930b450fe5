#pragma once
// The windows of a player-founded school (sect): its feature values, its
// rules, the school window with the merge vote, the status and member
// window and the school notes.
//
// Placeholder: each window records what it was given (mode, texts, counts of
// showings); the school window closes itself through the window manager.
// TODO(organisation, faction, marriage and family forms): the school windows'
// pages, drawing and commands.
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/menu_handler.h"

class TMarn_MyFactionFeature : public Tvr_Form {
 public:
  TMarn_MyFactionFeature() { Visible = 0; }
  ~TMarn_MyFactionFeature() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadFeatures(int32_t Mode, const std::string& Values) {
    FMode = Mode;
    FValues = Values;
    ++FLoads;
  }
  int32_t FMode = 0;
  std::string FValues;
  int32_t FLoads = 0;
};

class TMarn_FactionRule : public Tvr_Form {
 public:
  // Mode 1: the head edits the rules; mode 2: the members read them.
  explicit TMarn_FactionRule(int32_t Mode) : FMode(Mode) { Visible = 0; }
  ~TMarn_FactionRule() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadRules(const std::string& Block) { FRules = Block; }
  int32_t FMode = 0;
  std::string FRules;
};

class TMarn_MyFactionForm : public Tvr_Form {
 public:
  static constexpr size_t kStatusBytes = 104;
  TMarn_MyFactionForm() { Visible = 0; }
  ~TMarn_MyFactionForm() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Hidden, taken from the window manager and freed after the current handler.
  void Close();
  // Set by the window's merge-vote command: the next status is the merge check.
  bool FMergeVote = false;
  std::string FStatus = std::string(kStatusBytes, '\0');
};

class TMarn_MyFactionMember : public Tvr_Form {
 public:
  // Mode 1: the head's page; mode 2: the members' page.
  explicit TMarn_MyFactionMember(int32_t Mode) : FMode(Mode) { Visible = 0; }
  ~TMarn_MyFactionMember() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowStatus(const std::string& Data) { FStatus = Data; }
  int32_t FMode = 0;
  std::string FStatus;
};

class TMarn_MyFactionRecord : public Tvr_Form {
 public:
  TMarn_MyFactionRecord() { Visible = 0; }
  ~TMarn_MyFactionRecord() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void LoadNotes(const std::string& Notes) { FNotes = Notes; }
  std::string FNotes;
};

// Each window while it is open (the rule window: the newest).
inline TMarn_MyFactionFeature* vr_MyFactionFeature = nullptr;
inline TMarn_FactionRule* vr_FactionRule = nullptr;
inline TMarn_MyFactionForm* vr_MyFactionForm = nullptr;
inline TMarn_MyFactionMember* vr_MyFactionMember = nullptr;
inline TMarn_MyFactionRecord* vr_MyFactionRecord = nullptr;

inline TMarn_MyFactionFeature::~TMarn_MyFactionFeature() {
  if (vr_MyFactionFeature == this) vr_MyFactionFeature = nullptr;
}

inline TMarn_FactionRule::~TMarn_FactionRule() {
  if (vr_FactionRule == this) vr_FactionRule = nullptr;
}

inline TMarn_MyFactionMember::~TMarn_MyFactionMember() {
  if (vr_MyFactionMember == this) vr_MyFactionMember = nullptr;
}

inline TMarn_MyFactionRecord::~TMarn_MyFactionRecord() {
  if (vr_MyFactionRecord == this) vr_MyFactionRecord = nullptr;
}
