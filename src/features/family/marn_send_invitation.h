#pragma once
// The wedding-invitation window: an invitation goes to one player whose name
// is typed or picked from the friends pop-up, or to the friends list at once,
// one friend per invitation card carried. Command 8014 makes a new one for
// each use.
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/social/tolv_search_fri_pop.h"

class Tvr_Button;
class Tvr_Editor;

// The friends pop-up of the invitation window: a click on a row hands the
// friend's list index to the window.
class TMarn_InvitPop : public Ttolv_SearchFriPop {
 public:
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

class TMarn_SendInvitation : public Tvr_Form {
 public:
  static constexpr uint16_t kInvitationCard = 40386;
  static constexpr size_t kNameRoom = 16;
  // Names one friends-list request carries at most.
  static constexpr int32_t kMostNames = 50;

  // The window, its controls and the friends pop-up (registered, closed).
  TMarn_SendInvitation();
  ~TMarn_SendInvitation() override;

  // Shown, with the name box focused, modal.
  void ShowModal();
  void EnterPressed();
  void OpenFriendList();
  // The friend of that list index into the name box.
  void PickFriend(int32_t Index);
  // The typed name: refused when blank, ignored when it is the own name.
  void SendClick();
  // One invitation to each of the first friends, as many as cards are carried.
  void SendToFriends();
  // The entries of the own third bag holding an invitation card.
  static int32_t CountInvitationCards();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  Tvr_Editor* FNameEdit = nullptr;
  Tvr_Button* FListButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  TMarn_InvitPop* FFriendPop = nullptr;
  int32_t FFramePicture = -1;

 private:
  bool OnFriendsLabel(int32_t X, int32_t Y) const;
};

inline TMarn_SendInvitation* vr_SendInvitation = nullptr;
