#pragma once
// The escort agency: parcel, cart and guard jobs and the valuables run.
//
// Placeholder: the job kind it was made with and the calls it was given
// (FCalls, "Name"); CanCarryValuables answers FCanCarry. The visit's state,
// its deposit item, job list and waiting goods as the messages fill them;
// ShowJobs lists the jobs in a new job window.
// TODO(economy and NPC services): the job lists, item window, talk menus,
// requests and the valuables rules with their notice.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/call_record.h"
#include "ui/form.h"
#include "ui/gr_basic.h"

class TVQ_BodyGaurdHandle : public Tvr_Form {
 public:
  // 1 item form, 2 job list, 3 job kinds, 4 hand-in.
  explicit TVQ_BodyGaurdHandle(int32_t JobKind) : FJobKind(JobKind) {}
  void OpenItemForm() { vd::RecordCall(FCalls, "OpenItemForm"); }
  void SendJobListRequest() { vd::RecordCall(FCalls, "SendJobListRequest"); }
  // The talk menu: parcel, cart, guard, cancel.
  void AskJobKind() { vd::RecordCall(FCalls, "AskJobKind"); }
  void AskValuableJobKind() { vd::RecordCall(FCalls, "AskValuableJobKind"); }
  void HandInJob() { vd::RecordCall(FCalls, "HandInJob"); }
  // False when the own character may not carry valuables now (the handle
  // tells the player why). Placeholder: the answer is FCanCarry.
  static bool CanCarryValuables() { return FCanCarry; }
  inline static bool FCanCarry = true;
  int32_t FJobKind = 0;
  std::vector<std::string> FCalls;
  // The escort cart state of the man with that id (0 and 6: goods under way,
  // which a robber may take); -1 when he escorts nothing. Placeholder: the
  // states the escort messages would keep, by man id, in FCartStates.
  static int32_t EscortCartState(int32_t ManId) {
    for (const auto& [id, state] : FCartStates)
      if (id == ManId) return state;
    return -1;
  }
  static bool IsRobbableCart(int32_t ManId) {
    const int32_t state = EscortCartState(ManId);
    return state == 0 || state == 6;
  }
  // Robbing an escort takes at least this much combat experience.
  static constexpr uint32_t kRobberyExperience = 100000;
  static bool HasRobberyExperience(uint32_t CombatExp) { return CombatExp >= kRobberyExperience; }
  inline static std::vector<std::pair<int32_t, int32_t>> FCartStates;

  // -- What the escort messages fill --------------------------------------------
  struct TGoodsEntry {
    uint8_t NameLength = 0;
    std::string Name;  // GBK
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
  };
  uint8_t FState = 0;  // 1 while the waiting goods are listed
  // The item the player deposited for a job.
  uint16_t FDepositId = 0;
  uint16_t FDepositValue = 0;
  uint8_t FDepositByte = 0;
  std::vector<int32_t> FJobs;  // rewards
  std::vector<TGoodsEntry> FGoods;
  // A new job window (the older one goes to the window manager to be freed)
  // with one line a job; the talk window hidden; shown modally.
  void ShowJobs();
};

// The escort agency's job list window.
// Placeholder: its lines.
// TODO(economy and NPC services): the rows, the choice and its request.
class TVQ_BodyGaurdListCanSendForm : public Tvr_Form {
 public:
  TVQ_BodyGaurdListCanSendForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  std::vector<std::string> FLines;
};
inline TVQ_BodyGaurdListCanSendForm* vr_BodyGaurdListCanSendForm = nullptr;

// The escort agency's list box of waiting goods.
// Placeholder: its lines and their count.
class TVQ_BodyGaurdListBox : public Tvr_GrBasic {
 public:
  explicit TVQ_BodyGaurdListBox(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {}
  void Draw() override {}
  void Paint(Tvr_MenuHandler& /*Manager*/) override {}
  void Clear() { FLines.clear(); }
  void AddLine(const std::string& Text) {
    FLines.push_back(Text);
    ++FLineCount;
  }
  std::vector<std::string> FLines;
  int32_t FLineCount = 0;
};

// The waiting-goods window; code 73 makes a new one each time.
// Placeholder: the goods-display flag and the list box.
// TODO(economy and NPC services): the choice of several goods and the claim.
class TVQ_BodyGaurdReciveObjForm : public Tvr_Form {
 public:
  TVQ_BodyGaurdReciveObjForm() {
    Visible = 0;
    ListBox = MakeChild<TVQ_BodyGaurdListBox>(this);
  }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  uint8_t FShowGoods = 0;
  TVQ_BodyGaurdListBox* ListBox = nullptr;
};
inline TVQ_BodyGaurdReciveObjForm* vr_BodyGaurdReciveObjForm = nullptr;

// The escort agency; none before its NPC is used.
inline TVQ_BodyGaurdHandle* vr_BodyGaurdHandle = nullptr;
