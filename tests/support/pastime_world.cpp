#include "support/pastime_world.h"

#include "base/data_root.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/activities/marn_bonus.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/events/sivo_lotto2.h"
#include "features/family/marn_wedding_forms.h"
#include "features/tablegames/b_change_gift_form.h"
#include "features/tablegames/b_change_word_form.h"
#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "features/tablegames/pell_shark_race.h"
#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "windows/social/horse_form.h"

namespace vdtest {

namespace {
template <class T>
void FreeGlobal(T*& Global) {
  delete Global;
  Global = nullptr;
}
}  // namespace

PastimeWorld::PastimeWorld() : dataRoot(false) {
  MenuHandler = &menus;
  vr_ConfirmForm = &confirm;
  vr_TextInputForm = &textInput;
  vr_CommandForm = &command;
  vr_KFManager = &kf;
  savedDataRoot_ = DataRoot;
  DataRoot = dataRoot.Path();
  Camera();
}

PastimeWorld::~PastimeWorld() {
  FreeGlobal(vr_DiceHandle);
  FreeGlobal(vr_MultiDiceHandle);
  FreeGlobal(vr_LockForm);
  FreeGlobal(vr_ShowAtrForm);
  FreeGlobal(vr_GMForm);
  FreeGlobal(vr_ChangeGiftForm);
  FreeGlobal(vr_ChangeWordForm);
  FreeGlobal(vr_ChooseWordForm);
  FreeGlobal(vr_DataForm);
  FreeGlobal(vr_LotteryAnim);
  FreeGlobal(vr_SelectNumForm);
  FreeGlobal(vr_NumGiftForm);
  FreeGlobal(vr_Lotto2);
  FreeGlobal(vr_BookWedding);
  FreeGlobal(vr_WedGift);
  FreeGlobal(vr_RcvInvit);
  FreeGlobal(vr_AskMarry);
  FreeGlobal(vr_ReadInvit);
  FreeGlobal(vr_MarnBonus);
  FreeGlobal(vr_SharkMenu);
  FreeGlobal(vr_SharkRaceMenu);
  FreeGlobal(vr_SharkRace);
  FreeGlobal(vr_HorseForm);
  FreeGlobal(vr_EditMailForm);
  FreeGlobal(vr_OrgMailForm);
  FreeGlobal(vr_SectMailForm);
  FreeGlobal(vr_ConfessMailForm);
  FreeGlobal(vr_PlayerTradeItemForm);
  TextFireworks.Clear();
  DataRoot = savedDataRoot_;
  vr_KFManager = nullptr;
  vr_CommandForm = nullptr;
  vr_TextInputForm = nullptr;
  vr_ConfirmForm = nullptr;
  MenuHandler = nullptr;
}

std::vector<std::string> PastimeWorld::NoticeTexts() const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

Tvr_Man& PastimeWorld::AddNamedMan(int32_t id, const std::string& name) {
  AddPlayer(id, name);
  return AddManAt(id, 300, 300);
}

void PastimeWorld::NameSkill(uint16_t id, const std::string& name) {
  TKFNameRecord art;
  art.SkillId = id;
  art.Name.assign(name);
  kf.FSkillNames.push_back(art);
}

}  // namespace vdtest
