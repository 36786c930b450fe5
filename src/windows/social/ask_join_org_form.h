#pragma once
// An invitation to join an organisation: who invites, the organisation's
// name, officers, three numbers and its rules one at a time; accept or
// refuse answers the organisation table with the inviter's name.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/org_window_kit.h"

class Tvr_Button;
class Tvr_FixedLabel;
class Tvr_ModalButton;

// The organisation as an invitation carries it: 1807 bytes of fixed fields,
// each text a length byte and its room.
struct TOrgInviteRecord {
  static constexpr size_t kSize = 1807;
  static constexpr size_t kNameRoom = 20;
  static constexpr size_t kOfficerRoom = 16;
  static constexpr size_t kRuleRoom = 100;
  static constexpr int32_t kOfficers = 15;
  static constexpr int32_t kRules = 15;

  std::string Name;  // GBK
  std::array<std::string, kOfficers> Officers;
  int32_t NumberA = 0;
  int32_t NumberB = 0;
  int64_t NumberC = 0;
  std::array<std::string, kRules> Rules;

  // Reads the first 1807 bytes of Bytes; a length byte larger than its room
  // is cut to the room. False when Bytes is shorter than a record.
  bool Read(const std::string& Bytes);
};

class Tvr_AskJoinOrgForm : public Tvr_Form {
 public:
  Tvr_AskJoinOrgForm();
  ~Tvr_AskJoinOrgForm() override;

  // Text: the inviter's name, "@#@" and the record. A text without the
  // separator or with fewer than 1807 record bytes is refused (logged,
  // nothing shown, false). Else the window takes the focus and becomes modal.
  bool ShowInvitation(const std::string& Text, org_windows::TOrgAnswer Callback);

  void AcceptClick();
  void RefuseClick();
  void PrevRuleClick();
  void NextRuleClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  std::string FRecordBytes;  // the 1807 bytes as received
  TOrgInviteRecord FRecord;
  bool FReceived = false;
  std::string FInviter;  // GBK
  uint8_t FRuleNumber = 1;
  Tvr_FixedLabel* FNameLabel = nullptr;
  Tvr_ModalButton* FAcceptButton = nullptr;
  Tvr_ModalButton* FRefuseButton = nullptr;
  Tvr_Button* FPrevRuleButton = nullptr;
  Tvr_Button* FNextRuleButton = nullptr;
  org_windows::TOrgAnswer FCallback;

 private:
  void Answer(bool Ok);
};

// The invitation being shown; none while there is none.
inline Tvr_AskJoinOrgForm* vr_AskJoinOrgForm = nullptr;
