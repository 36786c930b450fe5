/*
 * Holds the desktop forms as plain objects and keeps their optional windows up to date. Each form
 * is in a shared list from its constructor to its destructor. Showing a form creates its view if
 * it has none and desktop forms are enabled, and the pump runs the views' events before it copies
 * changed state into them. Without a view the same calls still change the state and run the form's
 * events.
 */
#include "platform/desktop_form.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Clearing this stops the pump and the making of views, but leaves existing views in place.
bool desk_forms_enabled = false;

GameWindowQuery& DeskGameWindowQuery() {
  static GameWindowQuery query;
  return query;
}

// The live forms, for the pump.
std::vector<DeskForm*>& LiveDeskForms() {
  // Made on first use, so that even a form constructed during static initialization finds the list
  // ready.
  static std::vector<DeskForm*> forms;
  return forms;
}

}  // namespace

int DeskTreeNodeIndex(const DeskControl& tree, int Top, int Child) {
  const int count = static_cast<int>(std::min(tree.Items.size(), tree.ItemParents.size()));
  int top = -1, seen = -1;
  // Example: with ItemParents {-1, 0, 0, -1}, Top 0 and Child 1 give index 2, while Top 1 and
  // Child -1 give index 3.
  for (int i = 0; i < count && top < 0; ++i)
    if (tree.ItemParents[static_cast<size_t>(i)] < 0 && ++seen == Top) top = i;
  if (top < 0 || Child < 0) return top;
  seen = -1;
  for (int i = top + 1; i < count; ++i)
    if (tree.ItemParents[static_cast<size_t>(i)] == top && ++seen == Child) return i;
  return -1;
}

DeskForm::DeskForm() {
  LiveDeskForms().push_back(this);
}

DeskForm::~DeskForm() {
  auto& forms = LiveDeskForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

int DeskForm::Add(DeskControl control) {
  Controls.push_back(std::move(control));
  return static_cast<int>(Controls.size()) - 1;
}

int DeskForm::AddControl(DeskKind kind, std::string name, int parent, int left, int top, int width, int height,
                         std::string text) {
  DeskControl c;
  c.Kind = kind;
  c.Name = std::move(name);
  c.Parent = parent;
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  c.Text = std::move(text);
  return Add(std::move(c));
}

void DeskForm::Show() {
  if (!view_ && desk_forms_enabled) view_ = CreateDeskView(*this);
  // Visible is set before OnShow and the view synced after it, so the window opens with what the
  // handler changed.
  Visible = true;
  if (OnShow) OnShow();
  SyncView();
}

void DeskForm::Hide() {
  Visible = false;
  SyncView();
}

void DeskForm::CloseByUser() {
  // OnClose cannot keep the form open, and it must not free the form, because Hide still uses it.
  if (OnClose) OnClose();
  Hide();
}

bool DeskForm::ViewPosition(int& left, int& top) const {
  return view_ && DeskViewPosition(*view_, left, top);
}

bool DeskForm::RequestViewClose() {
  if (!view_) return false;
  CloseDeskView(*view_);
  return true;
}

void DeskForm::SyncView() {
  // The view compares with what it showed last: only a change costs.
  if (!view_) return;
  SyncDeskView(*view_, *this);
}

void SetGameWindowQuery(GameWindowQuery query) {
  DeskGameWindowQuery() = std::move(query);
}

bool GameWindowBounds(int& left, int& top, int& width, int& height) {
  const GameWindowQuery& query = DeskGameWindowQuery();
  return query && query(left, top, width, height);
}

void EnableDesktopForms(bool enabled) {
  desk_forms_enabled = enabled;
}

void PumpDesktopForms() {
  if (!desk_forms_enabled) return;
  // GTK is loaded by the first view, not by the pump.
  const auto& all = LiveDeskForms();
  if (std::none_of(all.begin(), all.end(), [](const DeskForm* f) { return f->HasView(); })) return;
  PumpDeskViews();
  // A form may be freed by what its events ran: walk a copy and look each up.
  const std::vector<DeskForm*> forms = LiveDeskForms();
  for (DeskForm* form : forms) {
    const auto& live = LiveDeskForms();
    if (std::find(live.begin(), live.end(), form) != live.end()) form->SyncView();
  }
}

}  // namespace platform
