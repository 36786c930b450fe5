// Item use by item id: practice books, secret books, skill sets and special
// arts, profession books and practice items, the book binding and restoring
// windows and the practice windows.
#include <array>
#include <string>

#include "app/form1.h"
#include "battle/engine/art_book_checks.h"
#include "battle/engine/qm_fight.h"
#include "data/effect_manager.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "features/economy/practice/pell_logout_study.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/growth/sivo_drill_wugon.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_professions.h"
#include "windows/items/item_form.h"
#include "windows/items/item_use_table.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace item_use_books_detail {

using S = TItemUseStep;

// Shows the text and answers Stop in one call, so a check can put a refusal in one arm of a
// conditional and Pass in the other. It does not hide the item window; an action that wants it
// closed calls Hide itself.
S Refuse(TItemUseCtx& C, const std::string& Text) {
  C.Notice(Text);
  return S::Stop;
}

// Has the signature of a row's check, so rows whose sole condition is being out of battle name it
// directly. Checks with further conditions test the battle themselves first and go on from there.
S RefuseInBattle(TItemUseCtx& C) {
  return TItemUseCtx::InBattle() ? Refuse(C, GBK("战斗中不能使用此物品")) : S::Pass;
}

// Without the manager the name is empty, and the notices built from it show just their reason
// part.
std::string SkillName(uint16_t SkillId) {
  return vr_KFManager ? vr_KFManager->GetSkillName(SkillId) : std::string();
}

// The art's id comes from the item record, not from C.Value, which UltimateArtBook saves
// separately beside the item id.
uint16_t BookArt(const TItemUseCtx& C) {
  return C.Record->ItemValue;
}

// 20:00:00 to 22:00:00 of the server's day, both included: the event hours
// are the server's, whatever the computer's own clock says. Before the
// server has sent its date-time the clock stands at midnight.
bool InEventHours() {
  // The clock is read once, so the hour, minute, second and millisecond below all belong to the
  // same moment.
  const double serverNow = ServerDateTime;
  const platform::LocalTime t = platform::DecodeDateTime(serverNow);
  const int64_t ms = ((t.hour * 60 + t.minute) * 60 + t.second) * int64_t{1000} + t.millisecond;
  // Milliseconds since midnight make the upper end exact: 20:00:00.000 is 72,000,000 and
  // 22:00:00.000 is 79,200,000, both inside, while 22:00:00.001 is already outside.
  return ms >= int64_t{20} * 3600 * 1000 && ms <= int64_t{22} * 3600 * 1000;
}

// The practice books but the first row: the art's level rules, then the
// item window's practice check.
S PracticeBook(TItemUseCtx& C) {
  const uint16_t m = BookArt(C);
  // The first rule that fails gives the one notice shown. An unknown art, or no role at all, gets
  // the same text as too low a level, and SkillLevel is asked just for an art the role knows.
  // Level 199 may still practise, 200 may not.
  const Tvr_Role* role = vr_Role1;
  if (!role || !role->KnowsSkill(m))
    C.Notice(SkillName(m) + GBK("等级不足"));
  else if (role->SkillLevel(m) >= 200)
    C.Notice(SkillName(m) + GBK("等级超过200级"));
  else if (C.ItemId >= 57001 && C.ItemId <= 57499 && InEventHours())
    C.Notice(GBK("活动期间无法使用"));
  else if (vr_ItemForm) {
    // The id range picks the kind of practice: 33618 to 33619, 33782 to 33784 and 57501 to 57523
    // are sect arts started with the art's id. The rest are graded and pass a grade number
    // instead: 56001 to 56999 give 0, 57001 to 57499 give 1, and what is left, such as 33553 or
    // 57701, gives 2. A new range in this function's row ends up in grade 2 unless it is added
    // here.
    const uint16_t id = C.ItemId;
    bool ok = false;
    if (id >= 33618 && (id <= 33619 || (id >= 33782 && id <= 33784) || (id >= 57501 && id <= 57523)))
      ok = vr_ItemForm->BeginSectArtPractice(m);
    else if (id >= 56001 && id <= 56999)
      ok = vr_ItemForm->BeginGradedPractice(0);
    else if (id >= 57001 && id <= 57499)
      ok = vr_ItemForm->BeginGradedPractice(1);
    else
      ok = vr_ItemForm->BeginGradedPractice(2);
    // The book is used and remembered on the panel just when the item window accepted the
    // practice. A refused start leaves the book unspent, yet the window is hidden either way.
    if (ok) {
      C.Use(3);
      C.RememberOnPanel();
    }
  }
  C.Hide();
  return S::Stop;
}

// The ultimate-art books: the violet-oil question first.
S UltimateArtBook(TItemUseCtx& C) {
  Tvr_OKCancelForm* form = vr_ConfirmForm;
  // The oil mark is cleared before the question is considered, so a yes given for an earlier book
  // does not carry over to this one.
  if (form) {
    form->FOilUsed = 0;
  }
  if (vr_Role1 && vr_Role1->HasItemCount(28408, 0, 1) && !TItemUseCtx::InBattle()) {
    // The answer callback captures nothing and its tag is 0, so the book's id, value and byte are
    // left on the confirm form before the question opens. Saving them after Confirm would leave an
    // answer working with the previous book.
    if (form) {
      form->FOilItemId = C.ItemId;
      form->FOilItemValue = C.Value;
      form->FOilItemByte = C.Byte;
    }
    C.Confirm(0, GBK("你身上有紫罗兰精油要使用它吗?"), [](bool OK, int32_t Tag) { OilAnswer(OK, Tag); });
    // While the oil question is open the book is neither used nor hidden, and the answer goes to
    // OilAnswer. The practice below is started from here just when the role holds no oil.
    return S::Fallback;
  }
  // In battle neither this branch nor the oil question is taken: the window hides and nothing is
  // used, without a notice.
  if (!TItemUseCtx::InBattle() && vr_ItemForm && vr_ItemForm->BeginUltimateArtPractice(BookArt(C))) {
    C.Use(3);
    C.RememberOnPanel();
  }
  C.Hide();
  return S::Stop;
}

// The secret books' entries of the martial-art name table.
// Stand-ins: the game's own names of these arts are not known here.
std::string SecretBookNameStandIn(int32_t Entry) {
  return platform::Utf8ToGbk("秘笈" + std::to_string(Entry));
}

// Turns a book id into its entry in the name table. Several ids share one entry: 57967 to 57977
// count from 1 to 11 and 57978 is 11 again, while 58668 to 58678 count from 0 to 10. The answer -1
// means no entry, and the caller then leaves the name empty.
int32_t SecretBookEntry(uint16_t Id) {
  if (Id == 33612 || Id == 33613) return 13;
  if (Id == 33614 || Id == 33615) return 14;
  if (Id == 33706 || Id == 33707) return 15;
  if (Id == 33708 || Id == 33709) return 16;
  if (Id == 33818 || Id == 33819) return 17;
  if (Id >= 57967 && Id <= 57977) return Id - 57966;
  if (Id == 57978) return 11;
  if (Id == 57979 || Id == 57980) return 12;
  if (Id >= 58668 && Id <= 58678) return Id - 58668;
  return -1;
}

// Refuses in order: in battle, with full art slots, then with a grade of 0 from
// UniqueArtBookLevel, which means the role may not read the book. What remains is a question, and
// the book is used in its answer, not here.
S SecretBook(TItemUseCtx& C) {
  if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
  const std::string full = ArtSlotsFullRefusal();
  if (!full.empty()) return Refuse(C, full);
  const int32_t entry = SecretBookEntry(C.ItemId);
  const std::string name = entry < 0 ? std::string() : SecretBookNameStandIn(entry);
  const int32_t grade = UniqueArtBookLevel(C.ItemId);
  if (grade == 0) return Refuse(C, GBK("条件不足,无法阅读"));
  if (vr_Role1) vr_Role1->FSecretBookFlag = 0;
  const std::string prompt =
      GBK("「使用秘笈,将可获得") + name + GBK("武功") + std::to_string(grade) + GBK("级，确定要使用吗？」");
  // The bag index travels as the question's tag, because the callback captures nothing and C
  // belongs to this call. On yes the tag comes back and names the entry to use; on no nothing
  // happens.
  const int32_t index = C.Index;
  C.Confirm(index, prompt, [](bool OK, int32_t Tag) {
    if (OK && vr_Role1) vr_Role1->UseBagEntry(3, Tag);
  });
  return S::Stop;
}

// Item 58005: the refusal when its art is already known, naming the book,
// and the question whose yes starts the castration its art needs.
std::string Book58005Known(const std::string& BookName) {
  return GBK("你已学会") + BookName + GBK("中的武功了");
}

const std::string& Book58005Question() {
  return GBK("修炼此书的武功须先自宫，确定要自宫吗？");
}

// The skill-set codes of the skill-set items.
const char* SkillSetCode(uint16_t Id) {
  // Each case matches an id of the skill-set row in BuildBookRows, so an id added there needs its
  // code here. An id without one gets the empty string.
  switch (Id) {
    case 57981:
      return "4247";
    case 58662:
      return "4021";
    case 58663:
      return "3827";
    case 58664:
      return "4019";
    case 58665:
      return "4018";
    case 58666:
      return "4010";
    case 58667:
      return "4020";
    case 58451:
      return "3809";
    case 58452:
      return "3879";
    default:
      return "";
  }
}

// The shared choice window as a book list.
void PrepareBookChoice(const std::string& Title) {
  // The window is dereferenced without a test, so callers check vr_MarnForm first. It is shared
  // with the binding choice, which sets its own picture, bounds and colours, so these are set
  // again here and the old lines and their objects are dropped together. The caller then sets
  // OnChoose, adds its lines and shows the window.
  TMarn_Form& f = *vr_MarnForm;
  f.FPicName = "cwugon2";
  f.SetBounds(280, 140, 295, 326);
  f.FTitle = Title;
  f.FTitleColor = 2113;
  f.FTitleY = 42;
  f.FLineColor = 31;
  f.FLines.clear();
  f.FLineObjects.clear();
}

std::string ItemName(uint16_t Id) {
  return ItemRecordOfId(Id).Name.str();
}

// Says whether a bag entry belongs in the restoring list. The id chooses the durability needed: 5
// for the first group, 3 for 57001 to 57499. So 57001 with durability 3 is listed and 57701 with
// durability 4 is not. Other practice books, such as 56001, are not listed whatever their
// durability.
bool RestorableBook(const BagEntry& E) {
  const uint16_t id = E.ItemId;
  if ((id >= 33553 && id <= 33557) || (id >= 33624 && id <= 33635) || (id >= 33788 && id <= 33813) ||
      (id >= 57701 && id <= 57900))
    return E.Durability >= 5;
  if (id >= 57001 && id <= 57499) return E.Durability >= 3;
  return false;
}

const std::vector<TItemUseRow>& BuildBookRows() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A row holds its id ranges with both ends included, its table letter, a check that may
  // be null, and the action. A check that answers Pass leaves the item to the action.
  static const std::vector<TItemUseRow> rows = {
      {{{37368, 37368}},
       'A',
       nullptr,
       [](TItemUseCtx& C) {
         // The form is made on first use and registered that one time; later uses open the same
         // object again.
         if (!vr_PellLogoutStudy) {
           vr_PellLogoutStudy = new TPell_LogoutStudy;
           if (MenuHandler) MenuHandler->RegisterForm(vr_PellLogoutStudy);
         }
         vr_PellLogoutStudy->Open();
         C.Hide();
         return S::Stop;
       }},
      {{{33550, 33552}, {33620, 33622}, {33727, 33728}, {33785, 33787}, {57901, 57950}}, 'D', nullptr, UltimateArtBook},
      {{{33553, 33557},
        {33624, 33635},
        {33742, 33742},
        {33788, 33813},
        {57701, 57900},
        {33618, 33619},
        {33782, 33784},
        {57501, 57523},
        {56001, 56999},
        {57001, 57499}},
       'D',
       nullptr,
       PracticeBook},
      {{{33612, 33615}, {33704, 33709}, {33818, 33819}, {57967, 57980}, {58668, 58678}}, 'D', nullptr, SecretBook},
      {{{57981, 57981}, {58662, 58667}, {58451, 58452}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
         // The string goes in as the skill-set code and comes back as the refusal text. Empty
         // afterwards means the set may be learned, so the code itself is never shown.
         std::string text = SkillSetCode(C.ItemId);
         ArtBookRefusal(text);
         return text.empty() ? S::Pass : Refuse(C, text);
       },
       [](TItemUseCtx& C) {
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{58652, 58661}, {58998, 58998}},
       'D',
       [](TItemUseCtx& C) {
         // The book's own refusal comes before the full-slots one, so a role that fails both sees
         // the more specific reason.
         const std::string text = SpecialArtBookRefusal(C.ItemId);
         if (!text.empty()) return Refuse(C, text);
         return vr_Role1 && vr_Role1->FSkillCount >= Tvr_Role::kLearnedSkillCount
                    ? Refuse(C, GBK("可以学习的特殊武功已经满了"))
                    : S::Pass;
       },
       [](TItemUseCtx& C) {
         C.Use(3);
         C.Hide();
         return S::Stop;
       }},
      {{{58679, 58900}},
       'D',
       RefuseInBattle,
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         // The practice tick is set to the present time before the call, so UseSkillBook runs with
         // this use as the start.
         if (vr_HighLevelSkill) {
           vr_HighLevelSkill->FPracticeTick = vr_NowTime;
           vr_HighLevelSkill->UseSkillBook(C.ItemId);
         }
         C.Hide();
         return S::Stop;
       }},
      {{{58901, 58922}, {63182, 63511}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
         // Being on a cart and riding are separate states with their own notices. Skill books
         // 58679 to 58900 are refused for battle alone.
         if (vr_Role1 && vr_Role1->FGetOnCartID != 0) return Refuse(C, GBK("目前状态不能修练"));
         return TItemUseCtx::Riding() ? Refuse(C, GBK("骑马中不能使用修练书")) : S::Pass;
       },
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         if (vr_HighLevelSkill) {
           vr_HighLevelSkill->FPracticeTick = vr_NowTime;
           vr_HighLevelSkill->UsePracticeItem(C.ItemId);
         }
         C.Hide();
         return S::Stop;
       }},
      {{{28285, 28288},
        {28309, 28309},
        {28344, 28344},
        {28348, 28348},
        {37849, 37849},
        {58495, 58495},
        {63554, 63554},
        {63576, 63576}},
       'D',
       [](TItemUseCtx& C) {
         // Own ids from 71 to 400 are stopped without a notice. Without a role the id counts as 0
         // and this test lets the use go on.
         const int32_t own = vr_Role1 ? vr_Role1->FMyId : 0;
         if (own >= 71 && own <= 400) return S::Stop;
         if (TItemUseCtx::OwnManMap() == 1802) return Refuse(C, GBK("此处无法修练武功"));
         // Busy as the practice command counts it: a cursor kind pending (an
         // action, a pick, an armed tool) or a scene trigger running.
         if (vr_Cursor && vr_Cursor->Kind != 0) return S::Stop;
         if (vr_SceneCtrl && vr_SceneCtrl->FEffectRunning != 0) return S::Stop;
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         if (!vr_SivoDrillWugon) {
           vr_SivoDrillWugon = new Tsivo_DrillWugon;
           if (MenuHandler) MenuHandler->RegisterForm(vr_SivoDrillWugon);
         }
         // The window is kept between uses, so the kind is set anew for each item, and before the
         // list is filled, since the list belongs to the window's present kind.
         vr_SivoDrillWugon->SetKind(Tsivo_DrillWugon::KindOfItem(C.ItemId));
         vr_SivoDrillWugon->FillSkillList();
         C.Hide();
         return S::Stop;
       }},
      {{{58005, 58005}},
       'D',
       nullptr,
       [](TItemUseCtx& C) {
         // The conditions run as one chain and the first that fails gives the notice. To get
         // through, the role needs courage 30, wit 40, agility 50, world experience 46000, level
         // 100 in basic skill 5 and more than 4000 online hours. A role already castrated then
         // uses the book at once, while another is asked first and the command window handles the
         // answer.
         const Tvr_Role* r = vr_Role1;
         if (!r) return S::Stop;
         // The refusal of a known art names the book by the item's own name.
         if (r->KnowsSkill(3004))
           C.Notice(Book58005Known(C.Record->Name.str()));
         else if (r->FCourage <= 29)
           C.Notice(GBK("胆识不足"));
         else if (r->FWit <= 39)
           C.Notice(GBK("悟性不足"));
         else if (r->FAgility <= 49)
           C.Notice(GBK("机敏不足"));
         else if (r->FWorldExp <= 45999)
           C.Notice(GBK("江湖历练不足"));
         else if (r->FBasicSkills[5].Level <= 99)
           C.Notice(GBK("基本内功不足"));
         else if (OnlineHoursAtMost(4000))
           C.Notice(GBK("上线时数不足"));
         else if (r->FCastrated != 0)
           C.Use(3);
         else
           C.Confirm(0, Book58005Question(), [](bool OK, int32_t Tag) {
             if (vr_CommandForm) vr_CommandForm->CastrationAnswer(OK, Tag);
           });
         C.Hide();
         return S::Stop;
       }},
      {{{58520, 58520}},
       'D',
       [](TItemUseCtx& C) {
         if (TItemUseCtx::InBattle()) return Refuse(C, GBK("战斗中不能使用此物品"));
         if (!vr_HighLevelSkill || !vr_HighLevelSkill->Bag57Full())
           return Refuse(C, GBK("你身上要有20本以上的秘本才能换宝典"));
         return S::Pass;
       },
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         if (!vr_MarnForm) return S::Fallback;
         PrepareBookChoice(GBK("选 择 欲 合 定 的 宝 典"));
         vr_MarnForm->OnChoose = [](int32_t i) { ComposeBookChoose(i); };
         // Old ids are cleared first, so a shorter list leaves zeros behind it and not books from
         // an earlier choice.
         if (vr_HighLevelSkill) vr_HighLevelSkill->FBookIds.fill(0);
         // The same 243 books as the binding list of the book kinds.
         const std::vector<uint16_t>& books = BookListIds();
         // Line k of the window and FBookIds[k] must name the same book, because the choice comes
         // back as a bare line index. The second bound keeps the writes inside the id array.
         for (size_t k = 0; k < books.size() && k < Ttolv_HighLevelSkill::kBindBooks; ++k) {
           if (vr_HighLevelSkill) vr_HighLevelSkill->FBookIds[k] = books[k];
           vr_MarnForm->AddLine(ItemName(books[k]));
         }
         vr_MarnForm->ShowChoice(2);
         vr_MarnForm->SetVisibleRows(20);
         vr_MarnForm->SetTextTop(58);
         return S::Fallback;
       }},
      {{{58522, 58522}},
       'D',
       RefuseInBattle,
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         if (vr_MarnForm && vr_Role1) {
           PrepareBookChoice(GBK("选择欲还原的宝典或秘本"));
           vr_MarnForm->OnChoose = [](int32_t i) {
             if (vr_MarnForm) RestoreBookChoose(*vr_MarnForm, i);
           };
           vr_MarnForm->FLineWords.fill(0);
           size_t n = 0;
           for (const BagEntry& e : vr_Role1->FBags[2].Entries) {
             if (!RestorableBook(e)) continue;
             if (n < vr_MarnForm->FLineWords.size()) vr_MarnForm->FLineWords[n] = e.ItemId;
             ++n;
             vr_MarnForm->AddLine(ItemName(e.ItemId));
           }
           vr_MarnForm->ShowChoice(2);
           vr_MarnForm->SetVisibleRows(20);
           vr_MarnForm->SetTextTop(58);
         }
         C.Hide();
         return S::Stop;
       }},
      {{{48024, 48024}, {48028, 48028}},
       'D',
       RefuseInBattle,
       [](TItemUseCtx& C) {
         C.RememberOnPanel();
         if (vr_MarnForm) {
           // This choice does not go through PrepareBookChoice: it has another picture and size,
           // and the title and line colours are the other way round, 31 and 2113.
           TMarn_Form& f = *vr_MarnForm;
           f.FPicName = "add009";
           f.SetBounds(300, 200, 194, 133);
           f.FTitle = GBK("请选择要装订的书类");
           f.OnChoose = [](int32_t Kind) {
             if (vr_MarnForm) BookKindChoose(*vr_MarnForm, Kind);
           };
           f.FTitleColor = 31;
           f.FLineColor = 2113;
           // The two kinds stand 25 pixels in from the window's left edge.
           f.FIndent = 25;
           f.FLines.clear();
           f.FLineObjects.clear();
           f.AddLine(GBK("1.") + GBK("秘本"));
           f.AddLine(GBK("2.") + GBK("宝典"));
           f.ShowChoice(1);
           f.SetVisibleRows(30);
           f.SetTextTop(56);
         }
         C.Hide();
         return S::Stop;
       }},
      {{{63553, 63553}},
       'D',
       [](TItemUseCtx& C) {
         // Eight full books of 58182 must be carried before the question is asked. Without a role
         // the notice is given as well.
         return vr_Role1 && vr_Role1->HasItemCount(58182, 0, 8) ? S::Pass : Refuse(C, GBK("记忆天书(满)不足！"));
       },
       [](TItemUseCtx& C) {
         C.KeepEntryOnPanel();
         // The question's tag is 0 and carries no index, so the item window holds the entry until
         // ConfirmUseHeldEntry gets the answer. It must be held before the question opens.
         if (vr_ItemForm) vr_ItemForm->HoldEntry(C.Index);
         C.Confirm(0, GBK("确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"), [](bool OK, int32_t T) {
           if (vr_ItemForm) vr_ItemForm->ConfirmUseHeldEntry(OK, T);
         });
         C.Hide();
         return S::Stop;
       }},
      {{{63575, 63575}},
       'D',
       [](TItemUseCtx& C) {
         // Same course as 63553, with four of 63524 in place of eight of 58182.
         return vr_Role1 && vr_Role1->HasItemCount(63524, 0, 4) ? S::Pass : Refuse(C, GBK("中记忆天书(满)不足！"));
       },
       [](TItemUseCtx& C) {
         C.KeepEntryOnPanel();
         if (vr_ItemForm) vr_ItemForm->HoldEntry(C.Index);
         C.Confirm(0, GBK("确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？"),
                   [](bool OK, int32_t T) {
                     if (vr_ItemForm) vr_ItemForm->ConfirmUseHeldEntry(OK, T);
                   });
         C.Hide();
         return S::Stop;
       }},
  };
  return rows;
}

}  // namespace item_use_books_detail

// Gives the table a name outside the detail namespace, where helpers such as Refuse share their
// names with those of the consumables.
const std::vector<TItemUseRow>& BookUseRows() {
  return item_use_books_detail::BuildBookRows();
}
