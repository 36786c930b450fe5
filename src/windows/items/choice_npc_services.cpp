// Crystallising, the virtual exchange, the server transfer, the material box
// and striking crystals.
#include "windows/items/choice_npc_services.h"

#include <string>

#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/growth/list_menus.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/choice_kit.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace {

// Carries out the picks of the service menus. The crystal and exchange picks ask through
// AskServicePick with the 0-based line as tag, and their answers look that line up in the window's
// value lists before acting. The server transfer works on FTextPairs instead, filled from the
// server list file, and hands over to the role deletion form. Storing material asks for a number
// and passes its line through the command form. Striking a source crystal takes two menus, with
// FContext carrying the first choice into the second.
constexpr const char* kServerListFile = "server.ini";
// A list of a hundred servers is a few kilobytes; anything far larger is not
// a server list.
constexpr int64_t kServerListMostBytes = 64 * 1024;
constexpr int32_t kServiceCarryLimit = 300;
constexpr int32_t kCrystalIdDigits = 5;
constexpr int32_t kMaterialCountDigits = 3;
// Length set on the shared prompt once the material count has been answered.
constexpr int32_t kServicePromptBytes = 16;

void ClearServiceLists(TMarn_Form& W) {
  W.FValueTexts.clear();
  W.FValues.clear();
  W.FValues2.clear();
  W.FValues3.clear();
}

// "确定选择「name」？" with Tag, answered by Answer on the same window.
void AskServicePick(TMarn_Form& W, const std::string& Verb, int32_t Index, int32_t Tag,
                    void (*Answer)(TMarn_Form&, bool, int32_t)) {
  if (Index < 1 || !vr_ConfirmForm) return;
  const std::string* name = choice_kit::EntryAt(W.FValueTexts, Index - 1);
  if (!name) return;
  // The name is read now but the values only at the answer, so the lists must not be refilled
  // while the question is open. W is held by reference and must outlive the dialog.
  vr_ConfirmForm->Confirm(Tag, Verb + *name + GBK("」？"), [&W, Answer](bool OK, int32_t T) { Answer(W, OK, T); });
}

const std::string& ServiceSelectVerb() {
  static const std::string verb = GBK("确定选择「");
  return verb;
}

// Entry N (1..100) of the server list, nullptr outside it.
const std::pair<std::string, std::string>* ServerEntry(const TMarn_Form& W, int32_t N) {
  if (N < 1 || N > kServerListEntries) return nullptr;
  // Entries are indexed from 1, so entry 100 needs an array of 101 places.
  return &W.FTextPairs[static_cast<size_t>(N)];
}

}  // namespace

// -- Crystallising and the virtual exchange ------------------------------------------------

void CrystallizeChoose(TMarn_Form& W, int32_t Index) {
  AskServicePick(W, ServiceSelectVerb(), Index, Index - 1, CrystallizeAnswer);
}

void CrystallizeAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t* id = choice_kit::EntryAt(W.FValues, Tag);
  const int32_t* value = choice_kit::EntryAt(W.FValues2, Tag);
  const int32_t* byte = choice_kit::EntryAt(W.FValues3, Tag);
  // The three lists run in parallel; a line missing from one of them sends nothing.
  if (OK && id && value && byte)
    choice_kit::Queue(choice_kit::Header(0x9B, 0x3E) + choice_kit::Word(*id) + choice_kit::Word(*value) +
                      choice_kit::Byte(*byte));
  // Cleared on a refusal as well, so the menu has to be filled again before another pick.
  ClearServiceLists(W);
}

void VirtualExchangeChoose(TMarn_Form& W, int32_t Index) {
  const int32_t* id = choice_kit::EntryAt(W.FValues, Index - 1);
  if (Index < 1 || !id || !vr_Role1) return;
  // Reaching the limit exactly is allowed: with 95 carried of 100, an item of weight 5 passes and
  // one of 6 is refused.
  if (ItemRecordOfId(static_cast<uint16_t>(*id)).Weight + vr_Role1->CarriedWeight() > vr_Role1->MaxLoad()) {
    choice_kit::Notice(GBK("空间或负重不足"));
    return;
  }
  // A count of 299 still passes, 300 is refused.
  if (vr_Role1->CountCarriedItems(false) >= kServiceCarryLimit) {
    choice_kit::Notice(GBK("空间不足"));
    return;
  }
  // Weight and space are checked before the question only; the answer does not repeat the checks.
  AskServicePick(W, GBK("确定购买「"), Index, Index - 1, VirtualExchangeAnswer);
}

void VirtualExchangeAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t* id = choice_kit::EntryAt(W.FValues, Tag);
  if (OK && id) choice_kit::Queue(choice_kit::Header(0x31, 0x3E) + choice_kit::Word(*id));
  ClearServiceLists(W);
}

// -- Server transfer ------------------------------------------------------------------------

void SplitServerLine(const std::string& Line, std::string& Name, std::string& Address) {
  const size_t first = Line.find('*');
  // A line without a star is all address and has no name. ServerTransferChoose ignores entries
  // with an empty name, so such a line cannot be picked.
  if (first == std::string::npos) {
    Name.clear();
    Address = Line;
    return;
  }
  Name = Line.substr(0, first);
  const size_t second = Line.find('*', first + 1);
  // For "East*host1*5" the stars are at 4 and 10, so the address is the 10 - 4 - 1 = 5 characters
  // "host1". Without a second star it runs to the end of the line.
  Address = Line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::vector<std::pair<std::string, std::string>> ReadServerList(size_t MaxLines) {
  std::vector<std::pair<std::string, std::string>> lines;
  // The list lies in the program folder, where the start check and the
  // screenshot read it too.
  const std::string file = ProgramRoot + kServerListFile;
  const int64_t size = platform::FileSize(file);
  // A negative size gives an empty list without a log entry; the two failures below are logged.
  if (size < 0) return lines;
  if (size > kServerListMostBytes) {
    WriteErrorLog("server.ini: too large for a server list, not read");
    return lines;
  }
  std::string text;
  if (!platform::ReadFile(file, text)) {
    WriteErrorLog("server.ini: cannot be read");
    return lines;
  }
  size_t at = 0;
  while (lines.size() < MaxLines && at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack a line break. Its end is then the text's end, and at moves past it,
    // which stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Files with Windows line ends would otherwise keep the carriage return at the end of the
    // address, and the comparison with the gateway address would fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are kept as empty entries, so entry n is line n of the file.
    auto& entry = lines.emplace_back();
    SplitServerLine(line, entry.first, entry.second);
    at = end + 1;
  }
  return lines;
}

void LoadServerList(TMarn_Form& W) {
  // All places are emptied first, so a shorter or unreadable file leaves nothing of an earlier
  // list behind.
  for (int32_t n = 1; n <= kServerListEntries; ++n) W.FTextPairs[static_cast<size_t>(n)] = {};
  W.FMigrationText.clear();
  const auto lines = ReadServerList(kServerListEntries);
  // The lines count from 0 and the entries from 1, so the first line goes to place 1.
  for (size_t i = 0; i < lines.size(); ++i) W.FTextPairs[i + 1] = lines[i];
}

void ServerTransferChoose(TMarn_Form& W, int32_t Index) {
  const auto* entry = ServerEntry(W, Index);
  if (!entry || entry->first.empty()) return;
  // The addresses are compared as plain text, so only the same spelling counts as the current
  // server.
  if (vr_StageCtrl && entry->second == vr_StageCtrl->GatewayAddress) {
    choice_kit::Notice(GBK("不可「移民」至原伺服器,请重新设定"));
    return;
  }
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(Index + kServerTransferTag, ServiceSelectVerb() + entry->first + GBK("」？"),
                            [&W](bool OK, int32_t T) { ServerTransferAnswer(W, OK, T); });
}

void ServerTransferAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  // The target is always an entry of the list read from the file, never a
  // text from elsewhere.
  const auto* entry = ServerEntry(W, Tag - kServerTransferTag);
  if (!entry || entry->first.empty()) return;
  // The target address is kept only after the confirmation; LoadServerList empties it again.
  W.FMigrationText = entry->second;
  if (!vr_DeleteRoleForm) {
    // The form is made and registered on first use and reused afterwards, so it is registered here
    // only once.
    vr_DeleteRoleForm = new Tvr_DeleteRoleForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_DeleteRoleForm);
  }
  vr_DeleteRoleForm->OpenForAction(Tvr_DeleteRoleForm::kMigration);
  W.FValueTexts.clear();
}

// -- Material box ---------------------------------------------------------------------------

void MaterialBoxChoose(TMarn_Form& /*W*/, int32_t Index) {
  if (Index == 1)
    FillListMenu(0, 21, std::string());
  else if (Index == 2)
    choice_kit::Queue(choice_kit::Header(0x31, 0x69));
}

void MaterialStoreChoose(TMarn_Form& W, int32_t Index) {
  const std::string* name = choice_kit::EntryAt(W.FValueTexts, Index - 1);
  const int32_t* count = choice_kit::EntryAt(W.FValues2, Index - 1);
  if (!name || !count || !vr_TextInputForm) return;
  // FItemId holds the 0-based line here, not an item id. MaterialStoreAnswer reads it back, so
  // nothing else may write to the field while the prompt is open.
  if (vr_CommandForm) vr_CommandForm->FItemId = static_cast<uint16_t>(Index - 1);
  if (vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kMaterialCountDigits);
  vr_TextInputForm->AskNumber(
      ServiceSelectVerb() + *name + GBK("」？") + GBK("  请输入数量 1..") + std::to_string(*count), 0,
      [&W](bool OK, int32_t Value) { MaterialStoreAnswer(W, OK, Value); });
}

void MaterialStoreAnswer(TMarn_Form& W, bool OK, int32_t Value) {
  // This comes before every return, so the shared editor loses the three-digit limit after a
  // cancel or a wrong number too.
  if (vr_TextInputForm && vr_TextInputForm->Edit) vr_TextInputForm->Edit->SetMaxLength(kServicePromptBytes);
  // Without a command form the line is -1, which stands for no entry.
  const int32_t line = vr_CommandForm ? vr_CommandForm->FItemId : -1;
  const int32_t* id = choice_kit::EntryAt(W.FValues, line);
  const int32_t* count = choice_kit::EntryAt(W.FValues2, line);
  if (!id || !count) return;
  // Both ends are allowed: with a count of 12, 1 and 12 pass while 0 and 13 get the notice.
  if (Value > *count || Value < 1) {
    choice_kit::Notice(GBK("请输入正确数字"));
    return;
  }
  if (!OK) return;
  choice_kit::Queue(choice_kit::Header(0x31, 0x6A) + choice_kit::Byte(0) + choice_kit::Word(*id) +
                    choice_kit::Word(Value));
  // Reached only after a request was queued; a wrong number or a cancel leaves the lists as they
  // are.
  ClearServiceLists(W);
}

// -- Striking crystals ---------------------------------------------------------------------

void StrikeCrystalChoose(TMarn_Form& W, int32_t Index) {
  AskServicePick(W, ServiceSelectVerb(), Index, Index - 1, StrikeCrystalAnswer);
}

void StrikeCrystalAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t* id = choice_kit::EntryAt(W.FValues, Tag);
  if (OK && id) {
    // The tool is used only for a confirmed line that still has an entry, and before the request
    // is queued.
    if (vr_Role1) vr_Role1->UseBagEntry(3, W.FContext);
    choice_kit::Queue(choice_kit::Header(0x31, 0x7D) + choice_kit::Word(*id));
  }
  ClearServiceLists(W);
}

void StrikeSourceChoose(TMarn_Form& W, int32_t Index) {
  AskServicePick(W, ServiceSelectVerb(), Index, Index - 1, StrikeSourceAnswer);
}

void StrikeSourceAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t* id = choice_kit::EntryAt(W.FValues, Tag);
  if (!OK || !id) return;
  // Both numbers are joined into one text: crystal 12345 and tool 7 give "123457".
  // StrikeIntoAnswer splits it after the fifth digit, so this works only for ids of exactly five
  // digits.
  FillListMenu(0, 29, std::to_string(*id) + std::to_string(W.FContext));
}

void StrikeIntoChoose(TMarn_Form& W, int32_t Index) {
  AskServicePick(W, ServiceSelectVerb(), Index, Index - 1, StrikeIntoAnswer);
}

void StrikeIntoAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t* target = choice_kit::EntryAt(W.FValues, Tag);
  const std::string digits = std::to_string(W.FContext);
  // More than five digits guarantees at least one for the tool, as std::stoi throws on an empty
  // text. The test for a positive number keeps out a minus sign, which would shift the split.
  if (OK && target && W.FContext > 0 && digits.size() > static_cast<size_t>(kCrystalIdDigits)) {
    // With 123457 the crystal is 12345 and the tool 7.
    const int32_t crystal = std::stoi(digits.substr(0, kCrystalIdDigits));
    const int32_t tool = std::stoi(digits.substr(kCrystalIdDigits));
    if (vr_Role1) vr_Role1->UseBagEntry(3, tool);
    choice_kit::Queue(choice_kit::Header(0x31, 0x7E) + choice_kit::Word(crystal) + choice_kit::Word(*target));
  }
  ClearServiceLists(W);
}
