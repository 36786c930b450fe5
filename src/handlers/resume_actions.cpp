// The resume record: what the own character was busy with when the session
// ended (practice, gathering and profession work, the furnace, training, the
// hired porter, servant and study boy, the owl), and how the first
// world-ready message after the re-login takes it up again.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/shortcut_pages.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_work.h"
#include "world/scene/scene_ctrl.h"

namespace resume_actions_detail {

// Extras of the record.
constexpr uint8_t kExtraPorter1 = 1;
constexpr uint8_t kExtraPorter2 = 2;
constexpr uint8_t kExtraServant = 4;
constexpr uint8_t kExtraOwl = 8;
constexpr uint8_t kExtraStudyBoy = 16;
// Any of these means a study boy (or what stands for him) was with the work.
constexpr uint8_t kExtrasOfStudyBoy = kExtraPorter2 | kExtraServant | kExtraStudyBoy;

// The own character's working flag while a cycle of automatic work runs.
constexpr uint8_t kWorkCycleRunning = 5;
// The practice mode of a life skill with a practice item or book.
constexpr uint8_t kPracticeOfItemOrBook = 2;
// Skill books of the advanced training.
constexpr int32_t kSkillBookFirst = 63182;
constexpr int32_t kSkillBookLast = 63511;
// The study boy costs this much to hire again.
constexpr uint32_t kStudyBoyPrice = 1000;
// Owl states in which the owl is at home.
constexpr uint8_t kOwlHome = 0;
constexpr uint8_t kOwlBack = 4;

// Screen cursors of the resumed activities.
constexpr int32_t kWorkCursor = 22;
constexpr int32_t kTrainingCursor = 88;
constexpr int32_t kFurnaceCursor = 89;

bool IsSkillBook(int32_t Item) {
  return Item >= kSkillBookFirst && Item <= kSkillBookLast;
}

// The record's kind for the own man's action state in automatic or cursor
// work; 0 for a state that is no such work.
uint8_t ResumeKindOfActionState(uint8_t State) {
  switch (State) {
    case 3:
      return 3;
    case 4:
      return 4;
    case 5:
      return 2;
    case 6:
      return 5;
    default:
      return 0;
  }
}

// The cursor file of a work kind (2..5).
std::string ResumeWorkCursorFile(uint8_t Kind, uint16_t Tool) {
  switch (Kind) {
    case 2:
      return "cursor\\cur08_03.ani";
    case 3:
      return "cursor\\cur01_03.ani";
    case 4:
      return Tool == 45002 || Tool == 45405 || Tool == 45425 ? "cursor\\cur14_02.ani" : "cursor\\cur43_01.ani";
    default:
      return "cursor\\cur12_02.ani";
  }
}

// Screen cursor Slot from File, shown (and, with Action, in action mode).
void ResumeShowCursor(int32_t Slot, const std::string& File, bool Action) {
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(Slot, File);
  vr_Cursor->SetKind(Slot);
  if (Action) vr_Cursor->SetActionMode(true);
}

}  // namespace resume_actions_detail

// -- Saving ------------------------------------------------------------------------------

bool Tvr_StageCtrl::SaveResumeAction() {
  using namespace resume_actions_detail;
  TResumeRecord& r = ResumeRecord;
  Ttolv_HighLevelSkill* advanced = vr_HighLevelSkill;
  auto addStudyBoy = [&r] {
    if ((r.FResumeExtras & kExtrasOfStudyBoy) == 0) r.FResumeExtras |= kExtraStudyBoy;
  };
  // Rules 2 and 3: the work by the own man's action state; with the cursor
  // also its work values.
  auto recordWork = [&r](bool WithCursor) {
    const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
    if (!own || !own->FPlayer) return false;
    // The action state is the activity mode, the low six bits of the mode
    // byte; a wound or a hold sets its two high bits while the work goes on.
    const uint8_t kind = ResumeKindOfActionState(own->FMode & 0x3F);
    if (kind == 0) return false;
    r.FResumeKind = kind;
    if (kind == 4) r.OwnTarget = vr_Role1 && vr_Role1->FWorkTargetId == own->FId ? 1 : 0;
    if (vr_Role1) r.Tool = vr_Role1->FToolId;
    r.Mode = 0;
    if (WithCursor && vr_Cursor) {
      r.Mode = vr_Cursor->WorkStep;
      r.CursorValue = vr_Cursor->WorkAreaNo;
      r.Param = vr_Cursor->WorkAreaKind;
    }
    return true;
  };

  bool result = false;
  if (vr_DrillWugon && vr_DrillWugon->FIdle == 0) {
    r.FResumeKind = 1;
    result = true;
  } else if (vr_Role1 && vr_Role1->FWorkState == kWorkCycleRunning) {
    result = recordWork(false);
  } else if (vr_Cursor && vr_Cursor->WorkStep != 0) {
    result = recordWork(true);
  } else if (advanced && advanced->FPracticeTick != 0) {
    // A running practice: its mode is the parameter; one of a practice item
    // or book keeps the book (or the life skill) and the item's half.
    r.Param = advanced->FPracticeMode;
    if (advanced->FPracticeMode == kPracticeOfItemOrBook) {
      r.FResumeKind = 8;
      r.Item = IsSkillBook(advanced->FPracticeItem) ? advanced->FPracticeItem : advanced->FPracticeIndex;
      r.Mode = advanced->FPracticeUpper;
    } else {
      r.FResumeKind = 6;
      r.Tool = vr_CommandForm ? vr_CommandForm->FWorkValue : 0;
    }
    if (vr_Role1 && vr_Role1->FBookBoy != 0) addStudyBoy();
    result = true;
  } else if (advanced && advanced->FStoveCount != 0) {
    r.FResumeKind = 7;
    r.Item = advanced->FStoveProduct;
    r.Mode = advanced->FStoveCount;
    result = true;
  }
  // Practice with a study boy is taken up whatever else ran.
  if (vr_DrillWugon && vr_Role1 && vr_Role1->FBookBoy != 0 && vr_DrillWugon->FIdle == 0) {
    r.FResumeKind = 1;
    r.PracticeFlag = 1;
    addStudyBoy();
    result = true;
  }
  if (result && advanced && advanced->FPorterTick != 0) {
    if (advanced->FPorterViaBank == 1) r.FResumeExtras |= kExtraPorter1;
    if (advanced->FPorterViaBank == 2) r.FResumeExtras |= kExtraPorter2;
    for (size_t i = 0; i < r.Porter.size(); ++i) {
      const Ttolv_HighLevelSkill::TPorterEntry& e = advanced->FPorterItems[i];
      if (e.ItemId != 0) r.Porter[i] = TResumeItem{e.ItemId, e.Value, e.Byte};
    }
  }
  if (advanced && advanced->FPorterHired != 0) r.FResumeExtras |= kExtraServant;
  if (vr_Role1 && vr_Role1->FOwlOut != 0) {
    r.FResumeExtras |= kExtraOwl;
    r.OwlState = advanced ? advanced->FOwlState : 0;
    result = true;
  }
  return result;
}

void Tvr_StageCtrl::ClearResumeAction() {
  TResumeRecord& r = ResumeRecord;
  r.FResumeKind = 0;
  r.FResumeExtras = 0;
  r.Param = 0;
  r.PracticeFlag = 0;
  r.CursorValue = 0;
  ResumeWork = TResumeWork{};
  r.Tool = 0;
  r.Item = 0;
  r.OwlState = 0;
}

// -- Restoring ---------------------------------------------------------------------------

// The belt layout the control bar keeps: every slot of the shortcut pages.
void Tvr_StageCtrl::RestoreBelt() {
  for (int32_t page = 1; page <= Tvr_Role::kShortcutPages; ++page)
    for (int32_t slot = 0; slot < Tvr_Role::kBeltSlots; ++slot) {
      const BeltSlot s = shortcut_pages::Read(page, slot);
      if (s.ItemId != 0) RestoreBeltItem(s.ItemId, s.Value, s.Durability);
    }
}

void Tvr_StageCtrl::RestoreBeltItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  const Item3Record* record = FindItemRecord(ItemId);
  if (!record) throw vd::RangeError("resume: unknown belt item " + std::to_string(ItemId));
  if (!vr_Role1) return;
  const int32_t kind = record->Kind;
  int32_t bag = 0;
  if (IsItemKindOfList1(kind))
    bag = 1;
  else if (IsItemKindOfList2(kind))
    bag = 2;
  else if (IsItemKindOfList3(kind))
    bag = 3;
  else if (IsItemKindOfList4(kind))
    bag = 4;
  if (bag == 0) return;
  const Tvr_Role::TBag& entries = vr_Role1->FBags[static_cast<size_t>(bag - 1)];
  for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i) {
    const BagEntry& e = entries.Entries[static_cast<size_t>(i)];
    if (e.ItemId == ItemId && e.Value == Value && e.Durability == Byte && entry_state::Of(e.State) == 0) {
      vr_Role1->PutOnBelt(bag, i);
      return;
    }
  }
}

void Tvr_StageCtrl::RestoreRoleWork() {
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  const TResumeWork& w = ResumeWork;
  role.FAutoWorkState = w.Type;
  role.FWorkPointX = w.X;
  role.FWorkPointY = w.Y;
  role.FWorkTarget = w.Target;
  role.FAutoWorkSlot = w.Slot;
  role.FEssenceRefillMode = w.RefillMode;
  role.FToolId = w.ToolId;
  role.FMaterialItemId = w.MaterialId;
}

void Tvr_StageCtrl::ResumeRecordedActivity() {
  using namespace resume_actions_detail;
  TResumeRecord& r = ResumeRecord;
  Ttolv_HighLevelSkill* advanced = vr_HighLevelSkill;
  // Taken up once: a later map entry resumes nothing, and a value that ends
  // this step with a range error is not tried again. The work values stay,
  // so a second reconnection can take the resumed work up again. Work aimed
  // at the own man (kind 4 with the own-target flag) is the work on the own
  // ship's deck: its kind, flag and tool wait for the ship to put to sea
  // (message 186 sub 25), which takes the automatic work up again.
  const uint8_t kind = r.FResumeKind;
  const uint8_t extras = r.FResumeExtras;
  r.FResumeKind = kind == 4 && r.OwnTarget != 0 ? kind : 0;
  r.FResumeExtras = 0;
  bool extrasToo = true;
  // The cursor takes back its work values and starts the work again; values
  // that no longer fit the cursor end the step here.
  auto restoreCursorWork = [&r](const std::string& File) {
    ResumeShowCursor(kWorkCursor, File, false);
    if (!vr_Cursor) return;
    const uint8_t value = vd::Narrow<uint8_t>(r.CursorValue);
    const uint8_t mode = vd::Narrow<uint8_t>(r.Mode);
    vr_Cursor->WorkAreaNo = value;
    vr_Cursor->WorkAreaKind = r.Param;
    vr_Cursor->WorkStep = mode;
    if (vr_Role1) vr_Role1->FEssenceRefillMode = 2;
    if (vr_SceneCtrl) vr_SceneCtrl->FActionTime = vr_NowTime;
    vr_Cursor->WorkStep = 1;
    vr_Cursor->StartSkillWork(1);
  };
  auto rehireStudyBoy = [extras] {
    if ((extras & kExtrasOfStudyBoy) == 0 || !vr_Role1) return;
    if (vr_Role1->FMoney >= kStudyBoyPrice) {
      if (vr_MsgSender) vr_MsgSender->SendCmd158_55(1);
      vr_Role1->FBookBoy = 1;
    } else {
      handler_kit::Notice(GBK("金钱不足 无法雇用书僮"));
    }
  };

  // Every resumed work turns the automatic 精 refill on again (mode 2), as
  // a work start does.
  if (kind != 0) {
    RestoreBelt();
    switch (kind) {
      case 2:
      case 3:
      case 4: {
        RestoreRoleWork();
        if (vr_Role1) vr_Role1->FEssenceRefillMode = 2;
        const std::string file = ResumeWorkCursorFile(kind, r.Tool);
        if (kind == 2 && r.Mode == 0 && advanced) advanced->FRunning = 1;
        // Kind 2 is the pick's work (its working cursor is the pick's): mining
        // taken up after a reconnection may go on in the guarded rock area
        // without the mastery a fresh start there needs.
        if (kind == 2 && Keld_Work) Keld_Work->FResumeMining = 1;
        if (kind == 4 && r.OwnTarget != 0) break;
        if (r.Mode != 0) {
          restoreCursorWork(file);
        } else {
          if (vr_Role1) vr_Role1->ResumeAutoWork(2);
          ResumeShowCursor(kWorkCursor, file, false);
        }
        break;
      }
      case 5: {
        RestoreRoleWork();
        const std::string file = ResumeWorkCursorFile(5, r.Tool);
        if (r.Mode != 0) {
          restoreCursorWork(file);
        } else {
          if (vr_Role1) {
            vr_Role1->FEssenceRefillMode = 2;
            vr_Role1->ResumeAutoWork(1);
          }
          ResumeShowCursor(kWorkCursor, file, false);
        }
        break;
      }
      case 6:
        if (vr_Role1) vr_Role1->FEssenceRefillMode = 2;
        if (advanced) {
          advanced->FPracticeTick = vr_NowTime;
          advanced->FPracticeMode = r.Param;
        }
        if (vr_CommandForm) vr_CommandForm->FWorkValue = r.Tool;
        rehireStudyBoy();
        break;
      case 7: {
        if ((extras & kExtraServant) != 0 && vr_MsgSender) vr_MsgSender->SendCmd158_52();
        Ttolv_GoldStoveForm& furnace = Ttolv_GoldStoveForm::Open();
        furnace.ShowModal();
        if (advanced) {
          advanced->FStoveCount = r.Mode;
          advanced->FStoveProduct = r.Item;
        }
        furnace.FProduct = r.Item;
        const uint16_t recipe =
            r.Item > 0 && r.Item <= 0xFFFF ? GetRecipeBook().RecipeNumber(static_cast<uint16_t>(r.Item)) : 0;
        if (vr_MsgSender) vr_MsgSender->SendCmd160_29(recipe);
        ResumeShowCursor(kFurnaceCursor, "cursor\\Cur64_02.ani", true);
        break;
      }
      case 8: {
        if (vr_Role1) vr_Role1->FEssenceRefillMode = 2;
        const uint8_t training = vd::Narrow<uint8_t>(r.Mode);
        if (advanced) {
          advanced->FPracticeTick = vr_NowTime;
          if (r.Item >= 256) {
            if (IsSkillBook(r.Item)) advanced->FPracticeItem = static_cast<uint16_t>(r.Item);
          } else if (r.Item >= 0) {
            advanced->FPracticeIndex = static_cast<uint8_t>(r.Item);
            advanced->FPracticeItem = 0;
          }
          advanced->FPracticeUpper = training;
          advanced->FPracticeMode = r.Param;
        }
        ResumeShowCursor(kTrainingCursor, "cursor\\Cur29_02.ani", true);
        const uint16_t book = advanced ? advanced->FPracticeItem : 0;
        if (vr_MsgSender) {
          if (!IsSkillBook(book)) {
            const uint8_t item = advanced ? advanced->FPracticeIndex : 0;
            vr_MsgSender->SendCmd158_49(std::string{static_cast<char>(item), static_cast<char>(training)});
          } else {
            vr_MsgSender->SendCmd158_89(std::string{static_cast<char>(book & 0xFF), static_cast<char>(book >> 8)});
          }
        }
        rehireStudyBoy();
        if (IsSkillBook(book)) extrasToo = false;
        break;
      }
      default:
        // Kind 1, practice: the belt and the extras; the practice window
        // opens again with the first page of the self-made skill list.
        FPracticeKind = kind;
        FPracticeOptions = extras;
        break;
    }
  }
  if (extrasToo && extras != 0) {
    for (const uint8_t mode : {uint8_t{1}, uint8_t{2}}) {
      if ((extras & (mode == 1 ? kExtraPorter1 : kExtraPorter2)) == 0) continue;
      if (advanced) {
        advanced->FPorterViaBank = mode;
        for (size_t i = 0; i < r.Porter.size(); ++i) {
          const TResumeItem& e = r.Porter[i];
          if (e.ItemId != 0) advanced->FPorterItems[i] = Ttolv_HighLevelSkill::TPorterEntry{e.ItemId, e.Value, e.Byte};
        }
      }
      if (vr_MsgSender) vr_MsgSender->SendCmd158_37();
    }
    if ((extras & kExtraOwl) != 0 && r.OwlState != kOwlHome && r.OwlState != kOwlBack) {
      if (advanced) advanced->FOwlState = r.OwlState;
      if (vr_MsgSender) vr_MsgSender->SendOwlOrder(r.OwlState);
      handler_kit::Notice(GBK("枭出去罗"));
    }
  }
}
