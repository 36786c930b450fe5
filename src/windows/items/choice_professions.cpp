// The advanced professions' item menus: what each line sends or opens.
#include "windows/items/choice_professions.h"

#include <string>

#include "data/const_tables.h"
#include "data/item_table.h"
#include "features/professions/gun_bullet_loaded.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/save_stuff_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace choice_professions_detail {

// Acts on the picks of the professions' item menus: exploring, restoring, binding and composing
// books, doubling material, the owl, the porter and loading guns. The data behind the lines is
// spread out: book ids and restore entries lie in vr_HighLevelSkill, guns and the used item on the
// command form, line words in the window. BookKindChoose has to fill the book ids and the kind
// before BindBookChoose can turn a line into a request. The long id lists are written as runs that
// include both ends.
struct TProfessionIdRun {
  uint16_t First, Last;
};

std::vector<uint16_t> ProfessionIdRuns(std::initializer_list<TProfessionIdRun> Runs) {
  std::vector<uint16_t> ids;
  // {57007, 57018} gives 12 ids. The counter is wider than the ids, so a run up to 65535 would
  // still end, where a 16-bit counter would wrap to 0.
  for (const TProfessionIdRun& r : Runs)
    for (uint32_t id = r.First; id <= r.Last; ++id) ids.push_back(static_cast<uint16_t>(id));
  return ids;
}

void ProfessionNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string ProfessionWord(uint16_t V) {
  return Tvr_MsgSender::PackWord(V);
}

std::string ProfessionByte(uint8_t V) {
  return std::string(1, static_cast<char>(V));
}

// The used item kept on the command panel: id, value and byte.
std::string UsedItemFields() {
  // The zeros keep the five-byte layout of word, word and byte, so the fields joined to it keep
  // their places.
  if (!vr_CommandForm) return ProfessionWord(0) + ProfessionWord(0) + ProfessionByte(0);
  return ProfessionWord(vr_CommandForm->FItemId) + ProfessionWord(vr_CommandForm->FItemValue) +
         ProfessionByte(vr_CommandForm->FItemByte);
}

std::string ProfessionItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

// Entry Index (1-based) of the book-id list; 0 outside it.
uint16_t BookIdAt(int32_t Index) {
  // 0 stands for no book. Unused places of the list hold 0 as well, so a line past the filled part
  // is treated like one outside the array.
  if (!vr_HighLevelSkill || Index < 1 || Index > Ttolv_HighLevelSkill::kBookIds) return 0;
  return vr_HighLevelSkill->FBookIds[static_cast<size_t>(Index - 1)];
}

// FLineWords entry Index (1-based); 0 outside the array.
uint16_t LineWordAt(const TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FLineWords.size()) return 0;
  return W.FLineWords[static_cast<size_t>(Index - 1)];
}

constexpr uint16_t kGunBullet = 58214;

bool CarriesBullets() {
  if (!vr_Role1) return false;
  // Only the bag at index 2 is searched.
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId == kGunBullet) return true;
  return false;
}

}  // namespace choice_professions_detail

using namespace choice_professions_detail;

// The order of the runs is the order of the menu lines and is not ascending: 57002 follows 57168.
// Moving a run moves its lines. The list is built once, on the first call.
const std::vector<uint16_t>& ManualListIds() {
  static const std::vector<uint16_t> ids = ProfessionIdRuns(
      {{57001, 57001}, {57004, 57004}, {57007, 57018}, {57021, 57026}, {57040, 57040}, {57043, 57043}, {57045, 57046},
       {57048, 57049}, {57051, 57053}, {57062, 57062}, {57065, 57066}, {57068, 57069}, {57071, 57071}, {57074, 57074},
       {57169, 57169}, {57075, 57082}, {57084, 57086}, {57094, 57095}, {57097, 57102}, {57104, 57108}, {57111, 57112},
       {57114, 57117}, {57119, 57121}, {57123, 57123}, {57170, 57172}, {57124, 57128}, {57131, 57134}, {57136, 57136},
       {57138, 57138}, {57140, 57141}, {57143, 57148}, {57150, 57150}, {57152, 57156}, {57158, 57158}, {57161, 57162},
       {57164, 57165}, {57168, 57168}, {57002, 57002}, {57005, 57006}, {57019, 57020}, {57028, 57030}, {57033, 57033},
       {57036, 57036}, {57041, 57042}, {57044, 57044}, {57047, 57047}, {57050, 57050}, {57064, 57064}, {57067, 57067},
       {57070, 57070}, {57072, 57073}, {57090, 57091}, {57173, 57173}, {57096, 57096}, {57103, 57103}, {57109, 57110},
       {57174, 57178}, {57129, 57129}, {57139, 57139}, {57142, 57142}, {57149, 57149}, {57179, 57193}, {57151, 57151},
       {57157, 57157}, {57054, 57054}, {57194, 57196}, {57198, 57280}});
  return ids;
}

// As with the manuals, the order here is the line order. The gap between the first two runs leaves
// out 57861.
const std::vector<uint16_t>& BookListIds() {
  static const std::vector<uint16_t> ids = ProfessionIdRuns(
      {{57701, 57860}, {57862, 57900}, {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813}});
  return ids;
}

// The three items of a row share one base: 45201, 45256 and 45308 all give 59000. An item in no
// row gives -1.
int32_t ExploreBaseOf(uint16_t ItemId) {
  struct TExploreRow {
    uint16_t Items[3];
    int32_t Base;
  };
  static constexpr TExploreRow kRows[] = {
      {{45201, 45256, 45308}, 59000}, {{45202, 45257, 45309}, 59033}, {{45203, 45258, 45310}, 59066},
      {{45206, 45261, 45313}, 59300}, {{45207, 45262, 45314}, 59333}, {{45208, 45263, 45315}, 59366},
      {{45210, 45265, 45317}, 59500}, {{45221, 45276, 45328}, 59600}, {{45222, 45277, 45329}, 59633},
      {{45223, 45278, 45330}, 59666},
  };
  for (const TExploreRow& r : kRows)
    for (uint16_t id : r.Items)
      if (id == ItemId) return r.Base;
  return -1;
}

void ExploreTargetChoose(int32_t Index) {
  if (!vr_MsgSender || !vr_CommandForm) return;
  // An item outside the table names no resource: nothing is asked.
  const int32_t base = ExploreBaseOf(vr_CommandForm->FItemId);
  if (base < 0) return;
  vr_MsgSender->SendCmd160_1(UsedItemFields() + ProfessionWord(static_cast<uint16_t>(base + Index)));
}

void RestoreItemChoose(int32_t Index) {
  if (!vr_HighLevelSkill) return;
  Ttolv_HighLevelSkill& skills = *vr_HighLevelSkill;
  if (Index < 1 || static_cast<size_t>(Index) > skills.FRestoreList.size()) return;
  // The choice is kept 0-based, one less than the line, and is set even when there is no sender.
  skills.FRestoreChoice = Index - 1;
  const Ttolv_HighLevelSkill::TRestoreEntry& e = skills.FRestoreList[static_cast<size_t>(Index - 1)];
  if (vr_MsgSender)
    vr_MsgSender->SendCmd160_8(ProfessionWord(e.ItemId) + ProfessionWord(e.Value) + ProfessionByte(e.Byte) +
                               ProfessionWord(e.Recipe));
}

void BookKindChoose(TMarn_Form& W, int32_t Kind) {
  if (!vr_HighLevelSkill) return;
  Ttolv_HighLevelSkill& skills = *vr_HighLevelSkill;
  // The ids are emptied before the kind is checked, so neither another kind nor a shorter list
  // leaves old books to be picked.
  skills.FBookIds.fill(0);
  skills.FBookListKind = static_cast<uint8_t>(Kind);
  if (Kind != 1 && Kind != 2) return;
  W.FPicName = "cwugon2";
  W.SetBounds(280, 140, 295, 326);
  W.FTitle = Kind == 1 ? GBK("选 择 欲 合 定 的 秘 本") : GBK("选 择 欲 合 定 的 宝 典");
  W.FTitleColor = 2113;
  W.FTitleY = 42;
  W.FLineColor = 31;
  // From here on a pick in this window goes to BindBookChoose, which reads the kind and the ids
  // stored here.
  W.OnChoose = [](int32_t i) { BindBookChoose(i); };
  const std::vector<uint16_t>& ids = Kind == 1 ? ManualListIds() : BookListIds();
  // Id and line are added together, so line n belongs to FBookIds[n - 1]. Ids beyond the size of
  // the array get no line.
  for (size_t i = 0; i < ids.size() && i < skills.FBookIds.size(); ++i) {
    skills.FBookIds[i] = ids[i];
    W.AddLine(ProfessionItemName(ids[i]));
  }
  W.ShowChoice(kMarnListMode);
  W.SetVisibleRows(20);
  W.SetTextTop(58);
}

void BindBookChoose(int32_t Index) {
  const uint16_t id = BookIdAt(Index);
  if (id == 0) return;
  // A non-zero id can only have come from this object, so the pointer needs no further check.
  Ttolv_HighLevelSkill& skills = *vr_HighLevelSkill;
  uint8_t operation = 0;
  if (skills.FBookListKind == 1) {
    // These manuals are not made from fragments: the pick does nothing.
    if (InItemSet57(id)) return;
    if (!skills.Bag56Full(2)) return ProfessionNotice(GBK("你身上要有20本以上的残章才能换秘本"));
    operation = 1;
  } else if (skills.FBookListKind == 2) {
    const uint16_t manual = RequiredBookOf(id);
    // 0 means that no manual belongs to this book, so it cannot be made.
    if (manual == 0) return ProfessionNotice(GBK("无法合成此宝典"));
    if (!skills.Bag56Full(1)) return ProfessionNotice(GBK("你身上要有15本以上的残章加相关秘本5本"));
    // Four copies of the manual are refused, five are enough.
    if (skills.CountBagItem(manual) <= 4)
      return ProfessionNotice(GBK("需要5本以上的[") + ProfessionItemName(manual) + GBK("],才可以制作!"));
    operation = 2;
  } else {
    return;
  }
  // The operation byte is 1 for a manual and 2 for a book made from manuals. The id goes out as a
  // double word here, unlike the single words of the other book requests.
  if (vr_MsgSender) vr_MsgSender->SendCommand163(19, ProfessionByte(operation) + Tvr_MsgSender::PackDWord(id));
}

void ComposeBookChoose(int32_t Index) {
  const uint16_t id = BookIdAt(Index);
  if (id == 0) return;
  // Only whether a manual belongs to the book is checked here, not how many are carried.
  if (RequiredBookOf(id) == 0) return ProfessionNotice(GBK("无法合成此宝典"));
  if (vr_MsgSender) vr_MsgSender->SendCmd158_83(ProfessionWord(id) + UsedItemFields());
}

void RestoreBookChoose(TMarn_Form& W, int32_t Index) {
  // LineWordAt would give 0 for a line outside the list, and this check keeps that 0 from being
  // sent as an id.
  if (Index < 1 || static_cast<size_t>(Index) > W.FLineWords.size()) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_84(ProfessionWord(LineWordAt(W, Index)) + UsedItemFields());
}

void DoubleMaterialChoose(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FLineWords.size() || !vr_ConfirmForm) return;
  std::string name = ProfessionItemName(LineWordAt(W, Index));
  // The cut falls on a character boundary, so no half of a two-byte character is left. The 78
  // bytes are for the name alone; the question's words come on top.
  name.resize(vd::GbkCutPoint(name, 78));
  vr_ConfirmForm->Confirm(Index, GBK("确定要加倍吗?(") + name + ")",
                          [&W](bool OK, int32_t Tag) { DoubleMaterialAnswer(W, OK, Tag); });
}

void DoubleMaterialAnswer(TMarn_Form& W, bool OK, int32_t Index) {
  // The line is checked again because the list may have changed while the question was open.
  if (!OK || Index < 1 || static_cast<size_t>(Index) > W.FLineWords.size()) return;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_79(ProfessionWord(LineWordAt(W, Index)));
}

void OwlErrandChoose(int32_t Index) {
  if (Index < 1 || Index > 4 || !vr_HighLevelSkill) return;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // The owl beside the own man is home; without it, it is out.
  const bool owlOut = !own || own->FOwlShown == 0;
  if (Index <= 3) {
    if (owlOut) return ProfessionNotice(GBK("你的枭已经在外面罗"));
    ProfessionNotice(GBK("枭出去罗"));
  } else {
    if (!owlOut) return ProfessionNotice(GBK("你的枭又没有出去"));
    ProfessionNotice(GBK("枭回来罗"));
  }
  // The state becomes the line number at once, without waiting for a reply, and only after the
  // checks above have passed.
  vr_HighLevelSkill->FOwlState = static_cast<uint8_t>(Index);
  if (vr_MsgSender) vr_MsgSender->SendOwlOrder(Index);
}

void PorterWayChoose(int32_t Index) {
  if (!vr_HighLevelSkill) return;
  if (Index == 1) {
    vr_HighLevelSkill->FPorterViaBank = 1;
  } else if (Index == 2) {
    // Only the second way needs a safe box; a refusal leaves the earlier way unchanged.
    if (vr_HighLevelSkill->FSafeBox == 0) return ProfessionNotice(GBK("你没有保险箱"));
    vr_HighLevelSkill->FPorterViaBank = 2;
  } else {
    return;
  }
  if (!vr_SaveStuffForm) {
    // Made and registered on first use, then kept, so later picks only show it again.
    vr_SaveStuffForm = new Ttolv_SaveStuffForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SaveStuffForm);
  }
  vr_SaveStuffForm->ShowModal(1);
}

void GunLoadChoose(int32_t Index) {
  if (!vr_CommandForm || Index < 1 || static_cast<size_t>(Index) > vr_CommandForm->FGunList.size()) return;
  const Tvr_CommandForm::TGunEntry& gun = vr_CommandForm->FGunList[static_cast<size_t>(Index - 1)];
  // Refused only when there is nothing to do either way: carried bullets can be loaded, and loaded
  // ones can be taken out.
  if (!CarriesBullets() && gun.LoadedBullets == 0)
    return ProfessionNotice(GBK("你身上没有子弹可装填, 这把枪也没有子弹可取出"));
  // The window gets the 1-based line, not the place in FGunList.
  Ttolv_GunBulletLoaded::Open(Index).ShowModal();
}
