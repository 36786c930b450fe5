/*
 * Sets up a world in which the own character's rules can run, and reads back what they showed. The
 * constructor points the settings and cursor globals at this world's members, and the destructor
 * clears them before those members go, so two worlds must not overlap. A shortcut slot lives in
 * the page store and, for the current page, in the character's belt too.
 */
#include "support/skills_world.h"

#include "support/data_writers.h"
#include "ui/note_form.h"
#include "windows/control/shortcut_pages.h"

namespace vdtest {

SkillsWorld::SkillsWorld() : role(w.role) {
  vr_GameSet = &options;
  vr_Cursor = &cursor;
}

SkillsWorld::~SkillsWorld() {
  vr_GameSet = nullptr;
  vr_Cursor = nullptr;
}

std::vector<std::string> SkillsWorld::Notices() const {
  std::vector<std::string> out;
  for (const Tvr_NoteForm::Notice& n : w.noteForm.FNotices) out.push_back(n.Text);
  return out;
}

std::vector<int32_t> SkillsWorld::NoticeColours() const {
  std::vector<int32_t> out;
  for (const Tvr_NoteForm::Notice& n : w.noteForm.FNotices) out.push_back(n.ColourIndex);
  return out;
}

std::vector<std::string> SkillsWorld::HistoryLines() const {
  const Tvr_NoteForm& f = w.noteForm;
  std::vector<std::string> out;
  for (int32_t i = 0; i < f.FMessageCount && i < static_cast<int32_t>(f.FMessages.size()); ++i)
    out.push_back(f.FMessages[static_cast<size_t>(i)]);
  return out;
}

void SkillsWorld::PutPageSlot(int32_t page, int32_t slot, uint16_t id, uint16_t value, uint8_t durability) {
  BeltSlot s;
  s.ItemId = id;
  s.Value = value;
  s.Durability = durability;
  s.KindFlag = 1;
  PutPageSlot(page, slot, s);
}

void SkillsWorld::PutPageSlot(int32_t page, int32_t slot, BeltSlot s) {
  s.Page = static_cast<uint8_t>(page);
  shortcut_pages::Write(page, slot, s);
  // The belt holds its own copy. Without this write, a slot put on the current page would not
  // reach the belt until the page is loaded again.
  if (page == shortcut_pages::Current()) role.FBelt[static_cast<size_t>(slot)] = s;
}

BeltSlot SkillsWorld::PageSlot(int32_t page, int32_t slot) const {
  return shortcut_pages::Read(page, slot);
}

void SkillsWorld::ShowPage(int32_t page) {
  // LoadCurrent takes no page number, so the page has to be made current first.
  shortcut_pages::SetCurrent(page);
  shortcut_pages::LoadCurrent(role);
}

Item3Record MakeEffectItem(uint16_t id, uint8_t kind, const std::array<ItemAttrPair, 3>& effects) {
  Item3Record r = MakeKindItem(id, kind);
  r.Attrs = effects;
  return r;
}

Item3Record MakeEndMessageItem(uint16_t id, uint8_t kind, uint8_t fullDurability, uint16_t endKind,
                               const std::string& endText) {
  Item3Record r = MakeKindItem(id, kind, 0, fullDurability);
  // The end message travels in fields named for other things: PicNo carries its kind and
  // Description its text.
  r.PicNo = endKind;
  r.Description.assign(endText);
  return r;
}

}  // namespace vdtest
