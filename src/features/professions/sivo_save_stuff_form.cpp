// The chest storing window: the box storage window's layout and cells, no
// fee, the quantity asked at once and the chest's store request.
#include "features/professions/sivo_save_stuff_form.h"

#include "features/economy/bank/bank_handle.h"
#include "features/economy/items/activated_items.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"

namespace sivo_save_stuff_detail {

// The callback looks vr_SivoSaveStuffForm up again instead of capturing a pointer, so an answer
// that arrives after the window has closed is dropped. Tag comes back as T and becomes the
// quantity Q of StoreConfirmed.
void ChestConfirm(int32_t Tag, const std::string& Prompt) {
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(Tag, Prompt, [](bool Ok, int32_t T) {
      if (vr_SivoSaveStuffForm) vr_SivoSaveStuffForm->StoreConfirmed(Ok, T);
    });
}

std::string ChestWord(int32_t V) {
  return Tvr_MsgSender::PackWord(V);
}

}  // namespace sivo_save_stuff_detail

using namespace sivo_save_stuff_detail;

Tsivo_SaveStuffForm::~Tsivo_SaveStuffForm() {
  if (vr_SivoSaveStuffForm == this) vr_SivoSaveStuffForm = nullptr;
}

void Tsivo_SaveStuffForm::ShowModal(int32_t) {
  Ttolv_SaveStuffForm::ShowModal(0);
}

void Tsivo_SaveStuffForm::CellLeftPress(Ttolv_ItemImageForStrongBox& Cell, TShiftState Shift, int32_t X, int32_t Y) {
  Cell.StartDrag(Shift, X, Y);
  Cell.FHover = 0;
  const BagEntry* e = EntryOf(Cell);
  // Only the low seven bits of State are compared, so 148 (0x94) is turned away just like 20.
  if (!e || e->ItemId == 0 || (e->State & 0x7F) == 20) return;
  if (RefuseActivatedItem(e->ItemId, e->Value, e->Durability)) return;
  // ItemStorable tests FChosen, so ChooseEntry has to run before it.
  if (!ChooseEntry(Cell, true) || !ItemStorable(FChosen.ItemId)) return;
  StorePickByLeft = 1;
  // FRemembered is only a tag here: with StorePickByLeft set, StoreConfirmed ignores Q and asks
  // for a quantity of 1.
  ChestConfirm(FRemembered, FChosen.Name + GBK("请问您愿意储存吗"));
}

void Tsivo_SaveStuffForm::CellRightPress(Ttolv_ItemImageForStrongBox& Cell) {
  Cell.FHover = 0;
  if (!ChooseEntry(Cell, true) || !ItemStorable(FChosen.ItemId)) return;
  StorePickByLeft = 0;
  FLowestByte = 200;
  // The count taken now is the upper limit that QuantityEntered checks the typed number against.
  FRemembered = CountGroups(FChosen.ItemId, FTab);
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("您将存入") + FChosen.Name + GBK("  请输入数量 1..") + std::to_string(FRemembered),
                                0, [](bool Ok, int32_t N) {
                                  if (vr_SivoSaveStuffForm) vr_SivoSaveStuffForm->QuantityEntered(Ok, N);
                                });
}

void Tsivo_SaveStuffForm::QuantityEntered(bool Ok, int32_t N) {
  // Modality returns to this window before the number is judged, so a cancel, a zero and too large
  // a number all leave it modal.
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!Ok || N <= 0) return;
  if (N > FRemembered) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您没有那么多 ") + FChosen.Name + GBK(" 请重新输入"), 0);
    return;
  }
  ChestConfirm(N, FChosen.Name + " " + GBK("请问您愿意储存吗"));
}

// The request is 0x31, 0x79 and the chest kind, then entries of item id, value, byte and quantity.
// A left pick makes one entry from FChosen; a right pick makes one for each group whose item id is
// not 0, so three filled groups give three entries. When no group is filled, nothing is sent.
void Tsivo_SaveStuffForm::StoreConfirmed(bool Ok, int32_t Q) {
  if (!Ok) return;
  std::string entries;
  const std::string item =
      ChestWord(FChosen.ItemId) + ChestWord(FChosen.Value) + std::string(1, static_cast<char>(FChosen.Byte));
  if (StorePickByLeft != 0) {
    entries = item + ChestWord(1);
  } else {
    // Every group carries the whole quantity chosen; the chest takes what it holds.
    for (const Rtolv_SavingStuff& g : FGroups)
      if (g.ItemId != 0)
        entries += ChestWord(g.ItemId) + ChestWord(g.Value) + std::string(1, static_cast<char>(g.Byte)) + ChestWord(Q);
  }
  if (!entries.empty() && vr_MsgSender)
    vr_MsgSender->SendRaw(std::string{static_cast<char>(0x31), static_cast<char>(0x79), static_cast<char>(FChestKind)} +
                          entries);
}

void Tsivo_SaveStuffForm::Close() {
  StorePickByLeft = 0;
  Free();
}

void Tsivo_SaveStuffForm::Free() {
  CloseProfessionWindow(vr_SivoSaveStuffForm, this);
}
