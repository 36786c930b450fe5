/*
 * Sorts the own character's learned arts into lists by kind, shows one list at a time and sends
 * the player's choice of active art. RefreshSkills rebuilds the lists from the role and packs the
 * non-empty ones into positions; the chosen position then decides the background, the texts and
 * the lines. Lists and counts are indexed by list, but the active entry and the first shown entry
 * by position, so ChosenList must translate between them. The update steps mostly record what may
 * show, and ApplyShown then passes that to the child widgets, so it has to run last.
 */
#include "windows/control/wugon_form.h"

#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/character_windows.h"
#include "windows/control/wugon_label.h"
#include "world/own/role.h"

namespace {

// What one list looks like: the hint of its card, the window background while it is chosen, and
// the picture of its card.
struct TWugonListLook {
  const std::string* Name;
  const char* Title;
  const char* Card;
};

// The rows stand in list order, so a row's place is its list index and moving one would mislabel
// the lists. The index is not checked; callers pass 0..16.
const TWugonListLook& WugonListLook(int32_t List) {
  static const TWugonListLook kLooks[Tvr_WugonForm::kLists] = {
      {&GBK("刀法"), "wug001", "wug021"},     {&GBK("枪法"), "wug002", "wug022"},
      {&GBK("剑法"), "wug003", "wug023"},     {&GBK("鞭法"), "wug004", "wug024"},
      {&GBK("棍法"), "wug005", "wug025"},     {&GBK("内功"), "wug009", "wug029"},
      {&GBK("刺术"), "wug010", "wug030"},     {&GBK("轻功"), "wug011", "wug031"},
      {&GBK("毒术"), "wug012", "wug032"},     {&GBK("医术"), "wug013", "wug033"},
      {&GBK("阵法"), "wug015", "wug035"},     {&GBK("搏击格斗"), "wug006", "wug026"},
      {&GBK("闪躲纵跃"), "wug007", "wug027"}, {&GBK("拆招卸力"), "wug008", "wug028"},
      {&GBK("暗器"), "wug014", "wug034"},     {&GBK("特殊技巧"), "wug009", "wuspec"},
      {&GBK("绝学"), "wug036", "wuonly"},
  };
  return kLooks[List];
}

bool IsUniqueArt(int32_t Id) {
  return Id >= 5500 && Id <= 5529;
}

// The special techniques that are no internal art.
bool IsSpecialTechniqueId(int32_t Id) {
  return Id == 2203 || Id == 4032;
}

}  // namespace

Tvr_WugonForm::Tvr_WugonForm() {
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  auto& canvas = WidgetCanvas();
  // The simplified look adds an "s" to the names of the empty background and the cards; the title
  // pictures keep one name for both.
  const bool simplified = IsSimplifiedChinese(false);
  FEmptyBackground = canvas.PictureId(simplified ? "frm002s" : "frm002");
  Picture = FEmptyBackground;
  for (int32_t l = 0; l < kLists; ++l) {
    const TWugonListLook& look = WugonListLook(l);
    FTitlePictures[static_cast<size_t>(l)] = canvas.PictureId(look.Title);
    FCardPictures[static_cast<size_t>(l)] =
        canvas.PictureId(simplified ? std::string(look.Card) + "s" : std::string(look.Card));
  }
  for (int32_t i = 0; i < kCards; ++i) {
    auto* c = MakeChild<Tvr_CardButton>(this);
    // The Id is the card's place in the column, not its list: ChooseList adds the scroll offset to
    // it.
    c->Id = i;
    c->SetBounds(92, 133 + 24 * i, 24, 24);
    c->SetShowHint(true);
    c->OnCardClick = [this](int32_t Id) { ChooseList(Id); };
    FCards[static_cast<size_t>(i)] = c;
  }
  const int32_t mark = canvas.PictureId("wug041");
  for (int32_t i = 0; i < kLines; ++i) {
    auto* l = MakeChild<Tvr_WugonLabel>(this);
    // A line's Id is its place on screen, 0..4. ChooseSkill adds the first shown entry to find the
    // art.
    l->Id = i;
    l->SetAutoSize(false);
    l->SetBounds(300, 180 + 30 * i, 200, 15);
    l->SetBackColor(0);
    l->MarkPicture = mark;
    l->OnClickId = [this](int32_t Id) { ChooseSkill(Id); };
    FLines[static_cast<size_t>(i)] = l;
  }
  const auto button = [this, &canvas](const char* Pic, int32_t X, int32_t Y, int32_t W, int32_t H,
                                      TNotifyEvent OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->SetBounds(X, Y, W, H);
    b->Picture = canvas.PictureId(Pic);
    b->OnClick = std::move(OnClick);
    return b;
  };
  FCardUp = button("arr003", 92, 117, 24, 16, [this] { ScrollCardsUp(); });
  FCardDown = button("arr004", 92, 373, 24, 16, [this] { ScrollCardsDown(); });
  FPrevList = button("arr201", 150, 100, 36, 20, [this] { PrevList(); });
  FNextList = button("arr202", 380, 100, 36, 20, [this] { NextList(); });
  FEntryUpButton = button("arr005", 408, 150, 12, 12, [this] { EntryUp(); });
  FEntryDownButton = button("arr006", 408, 330, 12, 12, [this] { EntryDown(); });
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->OnClick = [] { character_windows::CancelBattleTargeting(); };
}

// Turns the chosen position into a list index. With only lists 2, 5 and 16 filled, position 1
// gives list 5.
int32_t Tvr_WugonForm::ChosenList() const {
  if (FChosen < 0 || FChosen >= FPositionCount) return -1;
  return FPositions[static_cast<size_t>(FChosen)];
}

uint16_t Tvr_WugonForm::HotkeyArt(int32_t List, int32_t Slot) const {
  // The count bounds the slot, since entries past it can be left over from an earlier refresh.
  if (List < 0 || List >= kLists || Slot < 0 || Slot >= FCounts[static_cast<size_t>(List)]) return 0;
  return FLists[static_cast<size_t>(List)][static_cast<size_t>(Slot)];
}

uint8_t Tvr_WugonForm::UniqueSlot(int32_t SkillId) {
  if (!IsUniqueArt(SkillId)) return 255;
  // UniqueArtWeaponKind receives the slot variable to fill in; 255 is set beforehand as the value
  // for no slot.
  uint8_t slot = 255;
  UniqueArtWeaponKind(slot, static_cast<uint16_t>(SkillId));
  return slot;
}

// Rebuilds in a fixed order: counts, lists, positions, the chosen position and scroll, the active
// entries, then the widgets. Each step reads what the one before it left, so the steps cannot be
// swapped freely.
void Tvr_WugonForm::RefreshSkills() {
  // Only the counts are reset. Old ids stay in FLists but lie beyond the count until they are
  // overwritten.
  FCounts.fill(0);
  const Tvr_Role* role = vr_Role1;
  if (!role || role->FSkillCount == 0) {
    // With no role or no arts every flag is cleared and applied at once, so no card or line of an
    // earlier character stays on screen.
    Picture = FEmptyBackground;
    FPositionCount = 0;
    FCardUpShown = FCardDownShown = FPrevShown = FNextShown = FEntryUpShown = FEntryDownShown = 0;
    FCardShown.fill(0);
    FLineShown.fill(0);
    ApplyShown();
    return;
  }
  for (size_t k = 0; k < FActiveArts.size(); ++k) {
    const uint16_t id = role->FArtSlots[k];
    // A unique art in a slot is taken as 0 here, so it marks nothing in the kind lists;
    // FUniqueActive handles it below.
    FActiveArts[k] = IsUniqueArt(id) ? 0 : id;
  }
  const auto append = [this](int32_t List, uint16_t Id) {
    uint8_t& n = FCounts[static_cast<size_t>(List)];
    // Entries beyond 50 are dropped. The test is needed even though at most 50 skills are read,
    // because an art whose kinds repeat enters the same list more than once.
    if (n < kListRoom) FLists[static_cast<size_t>(List)][n++] = Id;
  };
  const TVQ_KFManager* kf = vr_KFManager;
  const int32_t learned = role->FSkillCount > kListRoom ? kListRoom : role->FSkillCount;
  // Without the art manager the loop does not run, all lists stay empty and the window falls back
  // to the empty background.
  for (int32_t i = 0; kf && i < learned; ++i) {
    const uint16_t id = role->FSkills[static_cast<size_t>(i)].SkillId;
    const int32_t index = kf->IndexOfSkill(id);
    if (index == -1) continue;
    std::array<int32_t, 3> kinds{};
    if (id <= 9999) {
      // The index comes from the manager but is used on another table, so it is checked against
      // that table's size first.
      if (index < 0 || static_cast<size_t>(index) >= KFAttrTable.size()) continue;
      const TKFAttrRecord& rec = KFAttrTable[static_cast<size_t>(index)];
      kinds = {rec.Categories[0], rec.Categories[1], rec.Categories[2]};
    } else {
      // A sect art: its own kind, and always the parrying list.
      kinds = {kf->CustomSkillSlot(id), 14, 0};
    }
    const uint8_t class72 = kf->SkillClass72(id);
    // A unique art goes to its own list and skips the kind lists, but the special test below still
    // applies to it.
    if (kf->SkillClass76(id) == 1) {
      append(kUniqueList, id);
    } else {
      for (int32_t kind : kinds) {
        // Kinds count from 1 and lists from 0, so kind 1 goes to list 0 and kind 15 to list 14. A
        // 0 is an unused place in the record.
        if (kind < 1 || kind > 15) continue;
        // Keeps these arts out of list 5. The line after the loop puts the same ones into the
        // special list.
        if (kind == 6 && (IsSpecialTechniqueId(id) || class72 == 3)) continue;
        append(kind - 1, id);
      }
    }
    // This adds to the kind lists rather than replacing them: an art of kind 6 with class 1
    // appears in both list 5 and list 15.
    if (class72 == 1 || class72 == 3 || class72 == 4 || IsSpecialTechniqueId(id)) append(kSpecialList, id);
  }
  FPositionCount = 0;
  // Packs the non-empty lists together in list order, so cards and the previous and next buttons
  // never meet an empty list.
  for (int32_t l = 0; l < kLists; ++l)
    if (FCounts[static_cast<size_t>(l)] != 0) FPositions[static_cast<size_t>(FPositionCount++)] = l;
  FUniqueActive.fill(0);
  for (size_t j = 0; j < FCounts[kUniqueList]; ++j) {
    const uint16_t id = FLists[kUniqueList][j];
    // Marks by entry, not by position: a non-zero value means that this unique art is in one of
    // the role's slots.
    for (uint16_t slot : role->FArtSlots)
      if (slot == id) FUniqueActive[j] = id;
  }
  // The choice survives a refresh as a position. If it no longer exists, the first position is
  // taken.
  if (FChosen >= FPositionCount || FChosen < 0) FChosen = 0;
  // Scrolls just far enough to bring the chosen card into the ten shown. With position 12 chosen
  // and the top at 0, the top becomes 3 and cards 3..12 show.
  if (FChosen > FTop && FChosen - FTop > 9) FTop = FChosen - 9;
  if (FChosen < FTop) FTop = FChosen;
  UpdateCardArrows();
  UpdateListButtons();
  Picture = FPositionCount > 0 ? FTitlePictures[static_cast<size_t>(ChosenList())] : FEmptyBackground;
  UpdateCards();
  for (int32_t p = 0; p < FPositionCount; ++p) {
    const int32_t list = FPositions[static_cast<size_t>(p)];
    const int32_t count = FCounts[static_cast<size_t>(list)];
    uint8_t active = 0;
    // Only lists 0..14 have an art slot of their own, which also keeps the index inside the 15
    // active arts.
    if (list < kSpecialList && FActiveArts[static_cast<size_t>(list)] != 0) {
      for (int32_t e = 0; e < count; ++e)
        if (FLists[static_cast<size_t>(list)][static_cast<size_t>(e)] == FActiveArts[static_cast<size_t>(list)]) {
          // Stored from 1, so that 0 can mean no active art: a match at entry 0 is kept as 1.
          active = static_cast<uint8_t>(e + 1);
          break;
        }
    }
    FActiveEntry[static_cast<size_t>(p)] = active;
    // The last valid first entry is count - 5, so 8 entries allow 0..3. A list of fewer than five
    // gives a negative limit and goes back to 0.
    if (FFirstShown[static_cast<size_t>(p)] > count - kLines) FFirstShown[static_cast<size_t>(p)] = 0;
  }
  UpdateEntryTexts();
  UpdateEntryButtons();
  UpdateLines();
  ApplyShown();
}

void Tvr_WugonForm::UpdateCardArrows() {
  // Arrows are needed only beyond ten positions. With 13, the top runs from 0 to 3: the up arrow
  // is missing at 0 and the down arrow at 3.
  if (FPositionCount > kCards) {
    FCardUpShown = FTop != 0;
    FCardDownShown = FTop != FPositionCount - kCards;
  } else {
    FCardUpShown = FCardDownShown = 0;
  }
}

void Tvr_WugonForm::UpdateListButtons() {
  if (FPositionCount <= 1) {
    FPrevShown = FNextShown = 0;
  } else {
    FPrevShown = FChosen != 0;
    FNextShown = FChosen != FPositionCount - 1;
  }
}

void Tvr_WugonForm::UpdateCards() {
  for (int32_t i = 0; i < kCards; ++i) {
    Tvr_CardButton* c = FCards[static_cast<size_t>(i)];
    FCardShown[static_cast<size_t>(i)] = i < FPositionCount;
    const int32_t p = FTop + i;
    if (p < FPositionCount) {
      const int32_t list = FPositions[static_cast<size_t>(p)];
      c->Picture = FCardPictures[static_cast<size_t>(list)];
      c->SetHint(*WugonListLook(list).Name);
    }
  }
}

void Tvr_WugonForm::UpdateEntryTexts() {
  // All 50 texts are cleared first, so a shorter list keeps none from the list shown before.
  for (std::string& t : FEntryTexts) t.clear();
  const int32_t list = ChosenList();
  if (list < 0 || !vr_Role1) return;
  // Builds the text of every entry, not just the five on screen, so scrolling needs only
  // UpdateLines.
  for (int32_t e = 0; e < FCounts[static_cast<size_t>(list)]; ++e) {
    const uint16_t id = FLists[static_cast<size_t>(list)][static_cast<size_t>(e)];
    std::string text = vr_KFManager ? vr_KFManager->GetSkillName(id) : std::string();
    text += " ";
    if (vr_Role1->KnowsSkill(id)) text += std::to_string(vr_Role1->SkillLevel(id)) + GBK("级");
    FEntryTexts[static_cast<size_t>(e)] = text;
  }
}

void Tvr_WugonForm::UpdateEntryButtons() {
  const int32_t list = ChosenList();
  const int32_t count = list < 0 ? 0 : FCounts[static_cast<size_t>(list)];
  // The first shown entry is kept per position, so each list remembers its own scroll while the
  // player switches between them.
  const int32_t first = list < 0 ? 0 : FFirstShown[static_cast<size_t>(FChosen)];
  if (count <= kLines) {
    FEntryUpShown = FEntryDownShown = 0;
  } else {
    FEntryUpShown = first != 0;
    FEntryDownShown = first != count - kLines;
  }
}

void Tvr_WugonForm::UpdateLines() {
  const int32_t list = ChosenList();
  const int32_t count = list < 0 ? 0 : FCounts[static_cast<size_t>(list)];
  const int32_t first = list < 0 ? 0 : FFirstShown[static_cast<size_t>(FChosen)];
  // In battle the weapon's list is the one its hot keys choose from; the
  // battle names it, so the tips and the keys always agree.
  const bool weaponList = character_windows::BattleRuns() && QMFight->OwnWeaponClass() == list;
  for (int32_t i = 0; i < kLines; ++i) {
    Tvr_WugonLabel* line = FLines[static_cast<size_t>(i)];
    const int32_t e = first + i;
    FLineShown[static_cast<size_t>(i)] = e < count;
    // Cleared on every line, hidden ones too, so a hot key tip from another list or from a past
    // battle does not stay.
    line->SetHint({});
    if (e >= count) continue;
    line->SetCaption(FEntryTexts[static_cast<size_t>(e)]);
    // The key follows the entry, not the line: with entry 2 at the top, the first line shows
    // Ctrl+F3, which HotkeyArt looks up as slot 2.
    if (weaponList) line->SetHint("Ctrl+F" + std::to_string(e + 1));
    bool selected;
    // Special techniques all show as selected, unique arts can have several selected at once, and
    // a kind list has at most one active entry.
    if (list == kSpecialList)
      selected = true;
    else if (list == kUniqueList)
      selected = FUniqueActive[static_cast<size_t>(e)] != 0;
    else
      selected = e + 1 == FActiveEntry[static_cast<size_t>(FChosen)];
    line->SetSelected(selected ? 1 : 0);
  }
}

// Run after FChosen changes. The card column is left as it is, so stepping with the previous and
// next buttons can choose a list whose card is scrolled out of view until a refresh.
void Tvr_WugonForm::ShowChosenList() {
  const int32_t list = ChosenList();
  Picture = list < 0 ? FEmptyBackground : FTitlePictures[static_cast<size_t>(list)];
  UpdateListButtons();
  UpdateEntryTexts();
  UpdateEntryButtons();
  UpdateLines();
  ApplyShown();
}

void Tvr_WugonForm::ChooseList(int32_t Card) {
  const int32_t p = FTop + Card;
  // Tests the position as well as the card, since a card place can lie past the last filled
  // position.
  if (Card < 0 || p >= FPositionCount) return;
  FChosen = p;
  ShowChosenList();
}

void Tvr_WugonForm::PrevList() {
  if (FChosen <= 0) return;
  --FChosen;
  ShowChosenList();
}

void Tvr_WugonForm::NextList() {
  if (FChosen + 1 >= FPositionCount) return;
  ++FChosen;
  ShowChosenList();
}

void Tvr_WugonForm::ScrollCardsUp() {
  if (FTop <= 0) return;
  --FTop;
  UpdateCards();
  // After a step up there is at least one card below the column, so the down arrow can be shown
  // without counting.
  FCardDownShown = 1;
  if (FTop == 0) FCardUpShown = 0;
  ApplyShown();
}

void Tvr_WugonForm::ScrollCardsDown() {
  // With ten positions or fewer the limit is zero or negative, so the column cannot scroll.
  if (FTop >= FPositionCount - kCards) return;
  ++FTop;
  UpdateCards();
  FCardUpShown = 1;
  if (FTop == FPositionCount - kCards) FCardDownShown = 0;
  ApplyShown();
}

void Tvr_WugonForm::EntryUp() {
  const int32_t list = ChosenList();
  if (list < 0 || FFirstShown[static_cast<size_t>(FChosen)] == 0) return;
  --FFirstShown[static_cast<size_t>(FChosen)];
  UpdateEntryButtons();
  UpdateLines();
  ApplyShown();
}

void Tvr_WugonForm::EntryDown() {
  const int32_t list = ChosenList();
  // Stops once the last entry is on the bottom line: of 8 entries, the first shown goes no further
  // than 3.
  if (list < 0 || FFirstShown[static_cast<size_t>(FChosen)] + kLines >= FCounts[static_cast<size_t>(list)]) return;
  ++FFirstShown[static_cast<size_t>(FChosen)];
  UpdateEntryButtons();
  UpdateLines();
  ApplyShown();
}

// Handles a click in three ways: switch off the active art of a kind, switch off a unique art, or
// make the art active. The marks change at once without waiting for an answer; the next
// RefreshSkills sets them again from the role's slots.
void Tvr_WugonForm::ChooseSkill(int32_t Line) {
  if (!vr_Role1 || vr_Role1->FSkillCount == 0) return;
  const int32_t list = ChosenList();
  if (list < 0 || Line < 0 || Line >= kLines) return;
  const int32_t e = FFirstShown[static_cast<size_t>(FChosen)] + Line;
  if (e >= FCounts[static_cast<size_t>(list)]) return;
  const uint16_t id = FLists[static_cast<size_t>(list)][static_cast<size_t>(e)];
  // Both battle refusals come before any mark changes, so a refused click leaves the window and
  // the server as they were.
  if (QMFight && QMFight->BattleKind == 9) {
    character_windows::Notice(GBK("自创武功时不能换武功"));
    return;
  }
  if (QMFight && QMFight->BattleKind == 10 && !vr_Role1->SkillAllowedInSchoolContest(id)) {
    character_windows::Notice(GBK("门派竞技不可用此武功"));
    return;
  }
  // Special techniques are for display: a click on one changes and sends nothing.
  if (list == kSpecialList) return;
  uint8_t& active = FActiveEntry[static_cast<size_t>(FChosen)];
  Tvr_WugonLabel* line = FLines[static_cast<size_t>(Line)];
  if (e + 1 == active && list != kUniqueList) {
    active = 0;
    line->SetSelected(0);
    // Id 0 in the request means no art for this list.
    if (vr_MsgSender) vr_MsgSender->SendSelectWugon(list, 0);
    return;
  }
  if (list == kUniqueList && line->Selected) {
    active = 0;
    line->SetSelected(0);
    // Switching off a unique art names its slot instead of the list. If no active id is recorded
    // for the entry, UniqueSlot gets 0 and returns 255, and no request is sent.
    const uint8_t slot = UniqueSlot(FUniqueActive[static_cast<size_t>(e)]);
    if (slot != 255 && vr_MsgSender) vr_MsgSender->SendSelectWugon(slot, 0);
    return;
  }
  active = static_cast<uint8_t>(e + 1);
  // Clears all five lines before marking the clicked one, because the art active until now may be
  // on another line.
  for (Tvr_WugonLabel* l : FLines) l->SetSelected(0);
  line->SetSelected(1);
  if (vr_MsgSender) vr_MsgSender->SendSelectWugon(list, id);
}

// A child shows only if the window is visible and its own flag allows it. The flags can therefore
// be updated while the window is hidden and take effect when it is shown.
void Tvr_WugonForm::ApplyShown() {
  const bool shown = Visible != 0;
  for (int32_t i = 0; i < kCards; ++i)
    FCards[static_cast<size_t>(i)]->SetVisible(shown && FCardShown[static_cast<size_t>(i)]);
  for (int32_t i = 0; i < kLines; ++i)
    FLines[static_cast<size_t>(i)]->SetVisible(shown && FLineShown[static_cast<size_t>(i)]);
  FCardUp->SetVisible(shown && FCardUpShown);
  FCardDown->SetVisible(shown && FCardDownShown);
  FPrevList->SetVisible(shown && FPrevShown);
  FNextList->SetVisible(shown && FNextShown);
  FEntryUpButton->SetVisible(shown && FEntryUpShown);
  FEntryDownButton->SetVisible(shown && FEntryDownShown);
}

void Tvr_WugonForm::SetVisible(bool Value) {
  Tvr_Form::SetVisible(Value);
  // Must follow the base call, which shows every child; in the other order the unused arrows,
  // cards and lines would appear.
  if (Value) ApplyShown();
}

void Tvr_WugonForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_WugonForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The mouse position is made relative to the window before the picture is tested, so transparent
  // parts of the background do not claim the hover.
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
