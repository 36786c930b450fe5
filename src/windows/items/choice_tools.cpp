// The pick actions of the profession tools, sect merge, headquarters war
// side and item destruction.
#include "windows/items/choice_tools.h"

#include <array>
#include <string>

#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/sea/boat_manager.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/items/choice_master.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/org_manager.h"

namespace choice_tools_detail {

constexpr uint16_t kTlProfessionItemBag = 3;
// Goes with a tool wherever it is named: in the hold request, in the role's FToolByte and in the
// calls that start work or targeting.
constexpr uint8_t kTlToolByte = 60;
// The sea headquarters among the headquarters numbers.
constexpr int32_t kTlSeaHq = 9;
constexpr uint8_t kTlGhostSpeedboat = 7;
// Lets at most 999 be typed while the quantity is asked; the text box is shared, so
// DestroyCountEntered sets it back to kTlPromptBoxBytes.
constexpr int32_t kTlDestroyBoxBytes = 3;
constexpr int32_t kTlPromptBoxBytes = 16;
// The merge list names the schools above this id, the ones players founded.
constexpr int32_t kTlFirstFoundedSect = 100;

// What a tool pick does.
enum class TlTToolAct : uint8_t { Nothing, Work, Target, HeldForSynthesis, HeldForTools };

// A null Name marks a line the profession does not have. Entries that do Nothing carry item 0,
// since no branch reads their item.
struct TlTTool {
  const char* Name;  // UTF-8, converted once by ProfessionToolName
  TlTToolAct Act;
  uint16_t Item;
};

// Professions 1..11, at most two tools each.
constexpr std::array<std::array<TlTTool, 2>, 11> kTlTools = {{
    {{{"斧头", TlTToolAct::Work, 45010}, {"烧炭炉", TlTToolAct::Nothing, 0}}},
    {{{"锯子", TlTToolAct::HeldForSynthesis, 45011}, {"刨刀", TlTToolAct::Target, 45012}}},
    {{{"纺纱", TlTToolAct::Nothing, 0}, {"织布", TlTToolAct::Target, 45009}}},
    {{{"针线包", TlTToolAct::HeldForTools, 45006}, {nullptr, TlTToolAct::Nothing, 0}}},
    {{{"烤炉", TlTToolAct::Nothing, 0}, {nullptr, TlTToolAct::Nothing, 0}}},
    {{{"十字搞", TlTToolAct::Work, 45007}, {"采砂器", TlTToolAct::Nothing, 0}}},
    {{{"打铁锤", TlTToolAct::Target, 45013}, {nullptr, TlTToolAct::Nothing, 0}}},
    {{{"打铁锤", TlTToolAct::Target, 45013}, {nullptr, TlTToolAct::Nothing, 0}}},
    {{{"锄头", TlTToolAct::Work, 45014}, {nullptr, TlTToolAct::Nothing, 0}}},
    {{{"钓竿", TlTToolAct::Work, 45001}, {"渔网", TlTToolAct::Work, 45002}}},
    {{{"锅子", TlTToolAct::Target, 45003}, {"蒸笼", TlTToolAct::Target, 45004}}},
}};

const TlTTool* TlToolOf(int32_t Profession, int32_t Line) {
  if (Profession < 1 || Profession > 11 || Line < 1 || Line > 2) return nullptr;
  const TlTTool& t = kTlTools[static_cast<size_t>(Profession - 1)][static_cast<size_t>(Line - 1)];
  return t.Name ? &t : nullptr;
}

void TlToolNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Only sends the request; the role's own record of the tool is written by TlKeepHeldTool.
void TlHoldTool(uint16_t Item) {
  if (vr_MsgSender) vr_MsgSender->SendHoldItem(TItemTriple{Item, 0, kTlToolByte});
}

// The own character keeps the tool in hand without a cursor change.
void TlKeepHeldTool(uint16_t Item) {
  if (!vr_Role1) return;
  vr_Role1->FToolId = Item;
  vr_Role1->FToolValue = 0;
  vr_Role1->FToolByte = kTlToolByte;
}

// A player without an organisation has id 0 and is turned away before the comparison, as 0 could
// otherwise equal the owner value of a site.
bool TlOwnOrgOwnsSeaHq() {
  if (!vr_Role1 || !vr_OrgManager) return false;
  const uint16_t org = vr_Role1->MyOrgId();
  return org != 0 && vr_OrgManager->SiteOwner(kTlSeaHq) == static_cast<int16_t>(org);
}

}  // namespace choice_tools_detail

using namespace choice_tools_detail;

const std::string& ProfessionToolName(int32_t Profession, int32_t Line) {
  // Filled once from kTlTools; entries with a null name stay empty strings, so both arrays keep
  // the same indexes.
  static const std::array<std::array<std::string, 2>, 11> kNames = [] {
    std::array<std::array<std::string, 2>, 11> names;
    for (size_t p = 0; p < kTlTools.size(); ++p)
      for (size_t l = 0; l < 2; ++l)
        if (kTlTools[p][l].Name) names[p][l] = platform::Utf8ToGbk(kTlTools[p][l].Name);
    return names;
  }();
  static const std::string kNone;
  // This test must come before the indexing below, which has no bounds check of its own.
  if (!TlToolOf(Profession, Line)) return kNone;
  return kNames[static_cast<size_t>(Profession - 1)][static_cast<size_t>(Line - 1)];
}

void ProfessionChoose(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || Index > 11) return;
  W.FContext2 = Index;
  // The item is used as soon as a profession is picked, before any tool is chosen. FActionValue
  // must still hold the bag index left by the filler of the list.
  if (vr_Role1) vr_Role1->UseBagEntry(kTlProfessionItemBag, W.FActionValue);
  W.SetBounds(300, 200, 194, 133);
  W.FPicName = "add009";
  W.FTitle = GBK("工具种类");
  W.FTitleColor = 31;
  W.FLineColor = 2113;
  W.FIndent = 25;
  // The same window turns from the profession list into the tool list, so its pick handler is
  // replaced. The handler holds W by reference and must not outlive it.
  W.OnChoose = [&W](int32_t Line) { ToolChoose(W, Line); };
  // A missing tool is the second entry in each such row, so the shown line number equals the table
  // line: profession 5 gives one line, profession 1 gives two.
  for (int32_t line = 1; line <= 2; ++line)
    if (TlToolOf(Index, line)) W.AddLine(std::to_string(line) + "." + ProfessionToolName(Index, line));
  W.ShowChoice(kMarnTextMode);
  W.SetTextTop(56);
  W.SetVisibleRows(30);
}

void ToolChoose(TMarn_Form& W, int32_t Index) {
  const TlTTool* tool = TlToolOf(W.FContext2, Index);
  if (!tool || !vr_Role1) return;
  // The tool's act decides how it is armed: work starts at once, a target pick needs the tool held
  // first, and the two synthesis windows open with the tool already recorded on the role.
  switch (tool->Act) {
    // These tools are listed by name, but picking one changes nothing here.
    case TlTToolAct::Nothing:
      break;
    case TlTToolAct::Work:
      vr_Role1->BeginToolWork(tool->Item, 0, kTlToolByte);
      break;
    case TlTToolAct::Target:
      // The hold request goes out before targeting begins, so the tool is announced before a
      // target can be picked.
      TlHoldTool(tool->Item);
      vr_Role1->BeginItemTarget(tool->Item, 0, kTlToolByte);
      break;
    case TlTToolAct::HeldForSynthesis:
      // The role's tool fields are set before the window opens, and the hold request follows last.
      // HeldForTools keeps the same order with the other window.
      TlKeepHeldTool(tool->Item);
      OpenComChooseForm2(tool->Item);
      TlHoldTool(tool->Item);
      break;
    case TlTToolAct::HeldForTools:
      TlKeepHeldTool(tool->Item);
      OpenComChooseForm1(tool->Item);
      TlHoldTool(tool->Item);
      break;
  }
}

void OpenSectMergeList(TMarn_Form& W) {
  choice_master_detail::PrepareMasterList(W, GBK("自创门派名单"));
  W.OnChoose = [&W](int32_t i) { SectMergeChoose(W, i); };
  // The walk ends at the last slot in use or when the window can take no more lines; sects in
  // later slots are then left out.
  if (vr_FactionManager)
    for (int32_t slot = 0; slot < vr_FactionManager->HighWater() && !W.LinesFull(); ++slot) {
      const Tvr_Faction* f = vr_FactionManager->FactionAt(slot);
      // Empty slots are skipped along with ids up to 100, so 101 is the lowest id that can be
      // listed.
      if (!f || f->FId <= kTlFirstFoundedSect) continue;
      W.AddLine(f->FName);
      // Pushed together with its line, so line n belongs to FValues[n - 1]; SectMergeChoose
      // depends on this pairing.
      W.FValues.push_back(f->FHead);
    }
  choice_master_detail::ShowMasterList(W);
}

void SectMergeChoose(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FValues.size() || !vr_Role1) return;
  const int32_t head = W.FValues[static_cast<size_t>(Index - 1)];
  // The head's player id stands for the sect, so a player who heads the picked sect gets the
  // notice and no request is sent.
  if (head == vr_Role1->FMyId) {
    TlToolNotice(GBK("别闹了！"));
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_58(PackDWordLE(static_cast<uint32_t>(head)));
}

void SectMergeAnswer(TMarn_Form& /*W*/, bool OK) {
  if (vr_MsgSender) vr_MsgSender->SendCmd158_59(std::string(1, OK ? '\x01' : '\x02'));
}

void ShowEquipEntryTip(TMarn_Form& W, int32_t Index) {
  // An open tooltip that already shows the hovered entry is left alone; it is built again only
  // when the index changes or the tooltip was closed.
  if (!vr_ItemInfoForm || !vr_ComChooseForm2 || (vr_ItemInfoForm->IsOpen() && Index == W.FHoverIndex)) return;
  const auto& entries = vr_ComChooseForm2->FEquipChoices;
  // The entries belong to the synthesis window rather than to W, so the hovered line is checked
  // against their present number.
  if (Index < 0 || static_cast<size_t>(Index) >= entries.size()) return;
  const auto& e = entries[static_cast<size_t>(Index)];
  vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Attr, 25, 25, -1);
}

void HqWarSideChoose(TMarn_Form& /*W*/, int32_t Index) {
  if (!vr_MsgSender) return;
  if (Index == 1) {
    // Only the attacking side has conditions: the owner of the sea headquarters cannot attack it,
    // nor can a player in the barred boat. Each refusal shows its notice and sends nothing.
    if (TlOwnOrgOwnsSeaHq()) {
      TlToolNotice(GBK("总坛组织人员 无法加入攻方"));
      return;
    }
    if (vr_BoatManager && vr_BoatManager->OwnHullKind() == kTlGhostSpeedboat) {
      TlToolNotice(GBK("幽灵快艇不能参战"));
      return;
    }
    vr_MsgSender->SendHqWarEntry(71, std::string(1, '\x02'));
  } else if (Index == 2) {
    vr_MsgSender->SendHqWarEntry(71, std::string(1, '\x01'));
  }
}

void AskDestroyCount(TMarn_Form& W, int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) > W.FValues.size() || static_cast<size_t>(Index) > W.FValueTexts.size())
    return;
  const int32_t count = W.FValues[static_cast<size_t>(Index - 1)];
  // One piece has to stay behind, so a count of 1 would leave the empty range 1..0.
  if (count <= 1) {
    TlToolNotice(GBK("身上物品数量不可小于1"));
    return;
  }
  if (!vr_TextInputForm) return;
  // The answer brings only OK and the typed number, so the line is remembered here for
  // DestroyCountEntered.
  W.FContext = Index;
  vr_TextInputForm->Edit->SetMaxLength(kTlDestroyBoxBytes);
  vr_TextInputForm->AskNumber(GBK("确定选择「") + W.FValueTexts[static_cast<size_t>(Index - 1)] + GBK("」？    ") +
                                  GBK("请输入数量 1..") + std::to_string(count - 1),
                              0, [&W](bool OK, int32_t Count) { DestroyCountEntered(W, OK, Count); });
}

void DestroyCountEntered(TMarn_Form& W, bool OK, int32_t Count) {
  // Done before the OK test so that a cancelled question also gives the shared box its usual
  // length back.
  if (vr_TextInputForm) vr_TextInputForm->Edit->SetMaxLength(kTlPromptBoxBytes);
  if (!OK) return;
  const int32_t at = W.FContext - 1;
  // The lists are checked again because they may have changed while the question was open.
  if (at < 0 || static_cast<size_t>(at) >= W.FValues.size() || static_cast<size_t>(at) >= W.FValues2.size()) return;
  const int32_t count = W.FValues[static_cast<size_t>(at)];
  const int32_t id = W.FValues2[static_cast<size_t>(at)];
  // With 5 pieces held, 4 is the largest quantity accepted. A refused number leaves the lists
  // filled.
  if (Count <= 0 || Count > count - 1) {
    TlToolNotice(GBK("请输入正确数量"));
    return;
  }
  // Two head bytes, then the item id and the quantity as words, low byte first: a quantity of 300
  // goes out as 2C 01.
  if (vr_MsgSender)
    vr_MsgSender->SendRaw(std::string{0x31, 0x5D} + PackWordLE(static_cast<uint16_t>(id)) +
                          PackWordLE(static_cast<uint16_t>(Count)));
  // With the lists empty, a second answer for the same line fails the bounds test above and cannot
  // send the request twice.
  W.FValueTexts.clear();
  W.FValues.clear();
  W.FValues2.clear();
  W.FValues3.clear();
}
