// The command panel's answers to the prompts of items (fireworks, wishes,
// the hunt, the doll cart), the auction query with its look-up history, the
// player-founded sect's member prompts and the self-made martial art, with
// the small tests they share.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/look_up_items.h"
#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/activities/skills/main_wugon.h"
#include "features/tablegames/pell_msg_form.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/command_form_targets_world.h"
#include "world/scene/scene_ctrl.h"

namespace cmd_item_answers {

using namespace cmd_targets;

constexpr size_t kSectNameBytes = 16;
constexpr size_t kWishBytes = 32;
constexpr int32_t kTitleEditLength = 8;
constexpr int32_t kPromptEditLength = 16;
constexpr uint16_t kLetterFirework = 37012;
constexpr uint16_t kWeddingInvitation = 40386;

// The text cut to Bytes on a character boundary.
std::string CutGbk(const std::string& Text, size_t Bytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, Bytes));
}

std::string TrimPlain(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= 32) ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= 32) --last;
  return Text.substr(first, last - first);
}

void SetPromptLength(int32_t Length) {
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(Length);
}

int32_t PlayerSchool(const Tvr_Player& Player) {
  return Player.FSchoolId;
}

// Trade classes whose items the auction does not take.
bool NotForAuction(uint8_t TradeClass) {
  return TradeClass == 4 || TradeClass == 5 || TradeClass == 8 || TradeClass == 9 || TradeClass == 12;
}

struct TArtRequirement {
  uint32_t CombatExp;
  uint16_t InnerPower;
  uint32_t Fame;
  uint32_t WorldExp;
  uint8_t Comprehension;
  uint16_t LearningPoints;
};

constexpr std::array<TArtRequirement, 3> kArtRequirements = {{
    {5000000, 60, 2000, 2000, 45, 65200},
    {10000000, 80, 5000, 5000, 50, 65200},
    {20000000, 100, 10000, 10000, 55, 65200},
}};

// The basic skill of inner power ("内功") among the basic skills.
constexpr size_t kInnerPowerSkill = 5;

}  // namespace cmd_item_answers

// -- Shared tests ------------------------------------------------------------------------

int32_t Tvr_CommandForm::WeaponClassOfItem(int32_t ItemId) {
  if (ItemId < 0 || ItemId > 65535) return 0;
  const Item3Record* item = FindItemRecord(static_cast<uint16_t>(ItemId));
  if (!item) return 0;
  // A weapon's class is its item kind (1 blade .. 5 whip); byte 163 is the
  // reach of a battle item, not its class.
  const uint8_t kind = item->Kind;
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

bool Tvr_CommandForm::HasWeddingInvitation() {
  return vr_Role1 && vr_Role1->HasItemCount(cmd_item_answers::kWeddingInvitation, 0, 1);
}

int32_t Tvr_CommandForm::FindItemByName(const std::string& Name) {
  for (size_t slot = 1; slot <= ItemTopSlot && slot < ItemTable.size(); ++slot)
    if (ItemTable[slot].Name == Name) return static_cast<int32_t>(slot);
  return -1;
}

int32_t Tvr_CommandForm::CheckWugonSet(int32_t Set) {
  using namespace cmd_item_answers;
  if (Set < 1 || Set > 3 || !vr_Role1) return 0;
  const TArtRequirement& need = kArtRequirements[static_cast<size_t>(Set - 1)];
  const Tvr_Role& role = *vr_Role1;
  if (role.FCombatExp < need.CombatExp) return 1;
  if (role.FBasicSkills[kInnerPowerSkill].Level < need.InnerPower) return 2;
  if (role.FFame < need.Fame) return 3;
  if (role.FWorldExp < need.WorldExp) return 4;
  if (role.FWit < need.Comprehension) return 5;
  if (role.FStudyPoints < need.LearningPoints) return 6;
  return 0;
}

// -- The look-up history of the auction query ---------------------------------------------

void Tvr_CommandForm::RememberLookUpItem() {
  using namespace cmd_item_answers;
  const std::string name = CutGbk(FAuctionItemName, kLookUpLineBytes);
  if (name.empty()) return;
  const std::vector<std::string> lines = ReadLookUpItems();
  const std::string key = vd::GbkUpper(name);
  for (const std::string& line : lines)
    if (vd::GbkUpper(line) == key) return;
  // A character's folder may not have been made yet.
  if (!platform::DirectoryExists(DataRoot + "prlfile")) platform::CreateDirectory(DataRoot + "prlfile");
  std::string text = name + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  if (!platform::WriteFileAtomic(LookUpItemPath(), text)) WriteErrorLog("the look-up history could not be written");
}

void Tvr_CommandForm::AuctionQueryEntered(bool OK, const std::string& Text) {
  using namespace cmd_item_answers;
  if (!OK || Text.empty()) return;
  if (TrimPlain(Text) == "0") {
    SendRaw(Bytes2(0x94, 17) + Tvr_MsgSender::PackWord(0));
    return;
  }
  const int32_t slot = FindItemByName(Text);
  if (slot == -1) {
    Notice(GBK("无此物品"));
    return;
  }
  const Item3Record& item = ItemTable[static_cast<size_t>(slot)];
  if (NotForAuction(item.TradeClass)) {
    Notice(GBK("所查询的物品是不可拍卖的"));
    return;
  }
  FAuctionItemName = Text;
  SendRaw(Bytes2(0x94, 17) + Tvr_MsgSender::PackWord(item.ItemId));
  RememberLookUpItem();
}

// -- Items -------------------------------------------------------------------------------

void Tvr_CommandForm::DollCartAnswer(bool OK, int32_t /*Tag*/) {
  using namespace cmd_item_answers;
  if (!OK) return;
  if (vr_MsgSender)
    vr_MsgSender->SendCmd158_82(Tvr_MsgSender::PackWord(FItemId) + Tvr_MsgSender::PackWord(FItemValue) +
                                std::string(1, static_cast<char>(FItemByte)));
}

void Tvr_CommandForm::FireworkTextEntered(bool OK, const std::string& Text) {
  using namespace cmd_item_answers;
  if (!OK) {
    // The firework goes back to the belt slot it was taken from.
    const int32_t slot = vr_Cursor && vr_Cursor->BeltSlot < 8 ? vr_Cursor->BeltSlot : -1;
    if (slot >= 0 && vr_Role1) {
      BeltSlot& belt = vr_Role1->FBelt[static_cast<size_t>(slot)];
      belt.ItemId = kLetterFirework;
      belt.Value = 0;
      belt.Durability = 200;
      belt.KindFlag = 1;
    }
    return;
  }
  if (Text.empty()) return;
  FFireworkText = Text;
  FireworkAt(kLetterFirework, 0, 200);
}

void Tvr_CommandForm::WishEntered(bool OK, const std::string& Text) {
  using namespace cmd_item_answers;
  if (!OK) {
    SetPromptLength(kPromptEditLength);
    return;
  }
  if (TrimBlankText(Text).empty()) return;
  FFireworkText = CutGbk(Text, kWishBytes);
  const int32_t slot = vr_Cursor && vr_Cursor->BeltSlot < 8 ? vr_Cursor->BeltSlot : -1;
  if (slot >= 0 && vr_Role1) vr_Role1->ClearBeltSlot(slot);
  if (vr_Cursor) {
    vr_Cursor->LoadSlotFile(58, "cursor\\Cur62_02.ani");
    vr_Cursor->SetKind(58);
    // The click of cursor kind 58 sends the wish itself.
    vr_Cursor->StartTargetPick(nullptr);
  }
  SetPromptLength(kPromptEditLength);
}

void Tvr_CommandForm::HuntTargetEntered(bool OK, const std::string& Name) {
  using namespace cmd_item_answers;
  if (!OK || Name.empty() || !vr_PlayerManager || !vr_Role1) return;
  const Tvr_Player* ownPlayer = OwnMan() ? OwnMan()->FPlayer : nullptr;
  if (ownPlayer && Name == ownPlayer->GetName()) return;
  const Tvr_Player* found = nullptr;
  for (int32_t slot = 0; slot < vr_PlayerManager->HighWater() && !found; ++slot) {
    const Tvr_Player* player = vr_PlayerManager->PlayerAt(slot);
    if (player && player->GetName() == Name) found = player;
  }
  if (!found) {
    Notice(Name + GBK("不在线上..."));
    return;
  }
  // The item is the one the hunt item's use kept in the own character.
  const Tvr_Role& role = *vr_Role1;
  SendRaw(WithId(Bytes2(0x9E, 87), found->FId) + Tvr_MsgSender::PackWord(role.FPursuitItemId) +
          Tvr_MsgSender::PackWord(role.FPursuitValue) + std::string(1, static_cast<char>(role.FPursuitByte)));
}

// -- The player-founded sect -------------------------------------------------------------

void Tvr_CommandForm::SectTitleNameEntered(bool OK, const std::string& Name) {
  using namespace cmd_item_answers;
  if (!OK || Name.empty()) return;
  const Tvr_Player* player = KnownPlayerNamed(Name);
  if (!player) {
    Notice(GBK("此人不在线上"));
    return;
  }
  if (PlayerSchool(*player) != OwnSchool()) {
    Notice(GBK("此人非本门派"));
    return;
  }
  FPlayerId = player->FId;
  SetPromptLength(kTitleEditLength);
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入要给门派弟子的封号"),
                              [this](bool Ok, const std::string& Title) { SectTitleEntered(Ok, Title); });
}

void Tvr_CommandForm::SectTitleEntered(bool OK, const std::string& Title) {
  using namespace cmd_item_answers;
  SetPromptLength(kPromptEditLength);
  if (!OK || Title.empty()) return;
  SendRaw(WithId(Bytes2(0xA1, 13), FPlayerId) + Title);
}

void Tvr_CommandForm::SectWarnEntered(bool OK, const std::string& Name) {
  using namespace cmd_item_answers;
  if (!OK || Name.empty()) return;
  const std::string name = CutGbk(Name, kSectNameBytes);
  const std::string request = Bytes2(0xA1, 26) + name;
  const Tvr_Player* player = KnownPlayerNamed(name);
  // A player not on line is warned through the server's records.
  if (!player) {
    SendRaw(request);
    return;
  }
  if (PlayerSchool(*player) != OwnSchool()) {
    Notice(GBK("此人非本门派"));
  } else if (player->FId == OwnManId()) {
    Notice(GBK("掌门不能警告自己"));
  } else if (vr_Role1 && vr_Role1->FMasterId != 0 && player->FId == vr_Role1->FMasterId) {
    Notice(GBK("不能警告自己的师父"));
  } else {
    SendRaw(request);
  }
}

void Tvr_CommandForm::SectUnwarnEntered(bool OK, const std::string& Name) {
  using namespace cmd_item_answers;
  if (!OK || Name.empty()) return;
  SendRaw(Bytes2(0xA1, 30) + CutGbk(Name, kSectNameBytes));
}

void Tvr_CommandForm::SectSuccessorEntered(bool OK, const std::string& Name) {
  using namespace cmd_item_answers;
  if (!OK || Name.empty()) return;
  const std::string name = CutGbk(Name, kSectNameBytes);
  const Tvr_Player* player = KnownPlayerNamed(name);
  if (!player) {
    Notice(GBK("此人不在线上"));
    return;
  }
  if (PlayerSchool(*player) != OwnSchool()) {
    Notice(GBK("此人非本门派"));
    return;
  }
  FPlayerId = player->FId;
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("确定要把掌门的位置让给") + name + GBK("(会扣名声喔)"),
                            [this](bool Ok, int32_t Tag) { ConfirmSectSuccessor(Ok, Tag); });
}

void Tvr_CommandForm::ConfirmSectSuccessor(bool OK, int32_t /*Tag*/) {
  using namespace cmd_item_answers;
  if (OK) SendRaw(WithId(Bytes2(0xA1, 6), FPlayerId));
}

void Tvr_CommandForm::FoundingWaitDone(bool /*OK*/, int32_t /*Tag*/) {
  using namespace cmd_item_answers;
  SendRaw(Bytes2(0xA1, 33));
  // Hidden at the next queue pass: when a new question cancelled the wait,
  // the dialog asked again drops the hide and keeps that question shown.
  if (vr_OKCancelForm && vr_OKCancelForm->Visible && MenuHandler) MenuHandler->QueueHide(vr_OKCancelForm);
}

// -- The self-made martial art -----------------------------------------------------------

void Tvr_CommandForm::SelfChallengeAnswer(bool OK, int32_t Source) {
  using namespace cmd_item_answers;
  if (!OK) {
    SendRaw(Bytes2(0x96, 10));
    if (vr_MainWugon) vr_MainWugon->Close();
    return;
  }
  switch (Source) {
    case 0:
      FWugonSet = 11;
      break;
    case 1:
      FWugonSet = 14;
      break;
    case 2:
      FWugonSet = 12;
      break;
    case 3:
      FWugonSet = 15;
      break;
    case 4:
      FWugonSet = 13;
      break;
    case 11:
      FWugonSet = 18;
      break;
    default:
      FWugonSet = 0;
      break;
  }
  SendRaw(Bytes2(0x96, 13) + std::string(1, static_cast<char>(Source & 0xFF)));
  // A fight against oneself: no target, the origin of the self-made arts' trial.
  SendBattleStart(0, {1, 1, 0, 9, 1, 3}, 11002, static_cast<int32_t>(vd::Rng().Next(65536)), 0, 0);
}
