// The GTK 3 view of the desktop forms. GTK is loaded on first use (see
// gtk_dialogs.cpp); each widget mirrors one control of its form, and what the
// player does in a widget is written back into the control before its event
// runs.
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
// The declarations only: the calls are found in the loaded library.
#include <gtk/gtk.h>

#include "platform/code_page.h"
#include "platform/desktop_form.h"
#include "platform/gtk_dialogs.h"

// Every GTK call the view makes, by its own name.
// clang-format off
#define VD_DESK_GTK_CALLS(X) \
  X(gtk_window_new) \
  X(gtk_window_set_title) \
  X(gtk_window_set_default_size) \
  X(gtk_window_move) \
  X(gtk_window_get_position) \
  X(gtk_window_set_keep_above) \
  X(gtk_window_set_resizable) \
  X(gtk_window_close) \
  X(g_signal_connect_data) \
  X(g_signal_stop_emission_by_name) \
  X(g_markup_escape_text) \
  X(g_free) \
  X(gtk_box_new) \
  X(gtk_box_pack_start) \
  X(gtk_container_add) \
  X(gtk_menu_bar_new) \
  X(gtk_menu_new) \
  X(gtk_menu_item_new_with_label) \
  X(gtk_menu_item_set_submenu) \
  X(gtk_menu_shell_append) \
  X(gtk_notebook_new) \
  X(gtk_notebook_append_page) \
  X(gtk_notebook_set_current_page) \
  X(gtk_notebook_set_tab_label_text) \
  X(gtk_fixed_new) \
  X(gtk_fixed_put) \
  X(gtk_frame_new) \
  X(gtk_frame_set_label) \
  X(gtk_label_new) \
  X(gtk_label_set_markup) \
  X(gtk_entry_new) \
  X(gtk_entry_set_text) \
  X(gtk_entry_get_text) \
  X(gtk_editable_set_editable) \
  X(gtk_editable_insert_text) \
  X(gtk_text_view_new) \
  X(gtk_text_view_get_buffer) \
  X(gtk_text_view_set_editable) \
  X(gtk_text_buffer_set_text) \
  X(gtk_text_buffer_get_bounds) \
  X(gtk_text_buffer_get_text) \
  X(gtk_scrolled_window_new) \
  X(gtk_scrolled_window_set_policy) \
  X(gtk_check_button_new_with_label) \
  X(gtk_radio_button_new_with_label_from_widget) \
  X(gtk_toggle_button_set_active) \
  X(gtk_toggle_button_get_active) \
  X(gtk_button_new_with_label) \
  X(gtk_button_set_label) \
  X(gtk_combo_box_text_new) \
  X(gtk_combo_box_text_append_text) \
  X(gtk_combo_box_text_remove_all) \
  X(gtk_combo_box_set_active) \
  X(gtk_combo_box_get_active) \
  X(gtk_widget_set_size_request) \
  X(gtk_widget_set_sensitive) \
  X(gtk_widget_set_visible) \
  X(gtk_widget_show_all) \
  X(gtk_widget_destroy) \
  X(gtk_events_pending) \
  X(gtk_main_iteration_do) \
  X(gtk_tree_store_new) \
  X(gtk_tree_store_append) \
  X(gtk_tree_store_set) \
  X(gtk_tree_store_clear) \
  X(gtk_tree_view_new_with_model) \
  X(gtk_tree_view_set_headers_visible) \
  X(gtk_tree_view_insert_column_with_attributes) \
  X(gtk_tree_view_expand_all) \
  X(gtk_tree_path_get_indices_with_depth) \
  X(gtk_cell_renderer_text_new)
// clang-format on

namespace platform {

namespace desk_gtk {

// One pointer for each entry of the call list, with the name and type of the GTK function, so that
// calls through the table are checked by the compiler like direct ones. A call the view needs has
// to be added to the list first.
struct TDeskGtkCalls {
#define VD_DESK_GTK_MEMBER(name) decltype(&::name) name = nullptr;
  VD_DESK_GTK_CALLS(VD_DESK_GTK_MEMBER)
#undef VD_DESK_GTK_MEMBER

  bool Load() {
    // GtkReady has loaded and started the library; this finds the calls.
    void* lib = ::dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD returns a handle only for a library already in the process, so this depends on
    // GtkReady having run. The handle is not closed, which keeps the pointers found below valid.
    if (!lib) return false;
    bool all = true;
#define VD_DESK_GTK_FIND(name)                                     \
  name = reinterpret_cast<decltype(&::name)>(::dlsym(lib, #name)); \
  all = all && name != nullptr;
    // A lookup through the handle also searches the libraries GTK depends on, which is how the g_
    // calls are found. One missing name makes Load fail, and then there are no views at all.
    VD_DESK_GTK_CALLS(VD_DESK_GTK_FIND)
#undef VD_DESK_GTK_FIND
    return all;
  }
};

// The calls, or nullptr when GTK cannot run here.
TDeskGtkCalls* DeskGtk() {
  static TDeskGtkCalls calls;
  // Tried once per process and the answer kept, a failure too. The order matters: Load finds
  // nothing before GtkReady has loaded the library.
  static const bool ready = GtkReady() && calls.Load();
  return ready ? &calls : nullptr;
}

// The library's cast macros check types through calls of their own; the
// widgets here are of the kinds they are made as.
template <class To>
To* DeskAs(GtkWidget* w) {
  return reinterpret_cast<To*>(w);
}

// Puts line breaks between the lines only, none after the last: {"a", "b"} becomes "a\nb".
std::string JoinDeskLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<std::string> SplitDeskLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so a text that ends in a line break yields one
  // more, empty line, which is dropped after the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Only one empty line is dropped at the end: "a\n" gives {"a"}, "a\n\n" gives {"a", ""}, and an
  // empty text gives no lines.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace desk_gtk

class DeskView {
 public:
  // Ties one control to its widgets and is the data pointer of their signal handlers. The view
  // holds slots by unique_ptr, so their addresses stay the same while the list grows. The control
  // is found by index, because the form's vector may move its elements; reordering the controls of
  // a form that has a view would tie widgets to the wrong ones.
  struct Slot {
    DeskView* view = nullptr;
    int index = 0;
    GtkWidget* outer = nullptr;   // what is placed and shown or hidden
    GtkWidget* widget = nullptr;  // the control itself
    GtkWidget* inner = nullptr;   // where children of a group box or tab go
    GtkTextBuffer* buffer = nullptr;
    GtkTreeStore* store = nullptr;
    DeskControl shown;  // the state last put into the widget
    int page = -1;      // notebook page of a tab sheet
  };

  // Borrowed: the form owns this view, and its view_ member is destroyed before its Controls.
  DeskForm* form = nullptr;
  GtkWidget* window = nullptr;
  GtkWidget* notebook = nullptr;
  std::vector<std::unique_ptr<Slot>> slots;
  // Each cell holds a pointer to an element of the form's Menu and is the data pointer of one menu
  // entry. The Menu vector must therefore not be resized or replaced while the view exists.
  std::vector<std::unique_ptr<DeskMenuItem*>> menuTags;
  // Set while SyncDeskView writes into the widgets. GTK sends the same change signals for that as
  // for the player's input, and the handlers use this flag to ignore them, so OnChange does not
  // run for changes the game made itself.
  bool syncing = false;
  // Set while OnDeskEntryInsert puts the filtered text in, so that the nested signal lets it
  // through.
  bool filtering = false;
  std::string shownCaption;
  int shownTab = -1;
  int shownLeft = -1, shownTop = -1;
  bool shownVisible = false;

  // Indexing is range-checked: a slot whose control was removed from the form throws here.
  DeskControl& Control(const Slot& slot) { return (*form)[slot.index]; }
};

void DeskViewDeleter::operator()(DeskView* view) const {
  if (!view) return;
  // The window is destroyed before the view is deleted, while the slots its signal handlers point
  // to still exist.
  if (desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk(); g && view->window) g->gtk_widget_destroy(view->window);
  delete view;
}

namespace desk_gtk {

void OnDeskClicked(GtkWidget*, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  DeskControl& c = slot->view->Control(*slot);
  if (c.OnClick) c.OnClick();
}

// In a radio group GTK sends this signal to the button that goes off as well as to the one that
// goes on, so one click by the player runs OnChange for both.
void OnDeskToggled(GtkWidget* w, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  DeskControl& c = slot->view->Control(*slot);
  c.Checked = DeskGtk()->gtk_toggle_button_get_active(DeskAs<GtkToggleButton>(w)) != FALSE;
  // The new state is recorded as shown too, so the next sync finds no difference and does not
  // write the player's own change back.
  slot->shown.Checked = c.Checked;
  if (c.OnChange) c.OnChange();
}

void OnDeskEntryChanged(GtkWidget* w, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  DeskControl& c = slot->view->Control(*slot);
  c.Text = Utf8ToGbk(DeskGtk()->gtk_entry_get_text(DeskAs<GtkEntry>(w)));
  // Without this the next sync would set the entry's text again and disturb the cursor while the
  // player types.
  slot->shown.Text = c.Text;
  if (c.OnChange) c.OnChange();
}

// Runs before the entry takes in typed or pasted text and lets through only what KeyFilter
// accepts. With a filter for digits, pasting "a1b2" inserts "12".
void OnDeskEntryInsert(GtkWidget* w, gchar* text, gint length, gint* position, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  DeskView* view = slot->view;
  const DeskControl& c = view->Control(*slot);
  if (view->syncing || view->filtering || !c.KeyFilter) return;
  // GTK may pass a negative length for text that ends in a zero byte.
  const std::string typed(text, length < 0 ? std::char_traits<char>::length(text) : static_cast<size_t>(length));
  std::string kept;
  for (char ch : typed)
    if (c.KeyFilter(ch)) kept += ch;
  // Nothing was refused, so GTK goes on and inserts the original text itself.
  if (kept.size() == typed.size()) return;
  // Only what passes goes in.
  TDeskGtkCalls* g = DeskGtk();
  // The entry's own insertion runs after this handler; stopping the signal keeps the unfiltered
  // text out.
  g->g_signal_stop_emission_by_name(w, "insert-text");
  if (kept.empty()) return;
  view->filtering = true;
  // This sends "insert-text" again, which the filtering flag lets pass. The caller's position is
  // handed on, so the cursor ends up behind the inserted text.
  g->gtk_editable_insert_text(DeskAs<GtkEditable>(w), kept.c_str(), static_cast<gint>(kept.size()), position);
  view->filtering = false;
}

void OnDeskMemoChanged(GtkTextBuffer* buffer, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  TDeskGtkCalls* g = DeskGtk();
  GtkTextIter start, end;
  g->gtk_text_buffer_get_bounds(buffer, &start, &end);
  gchar* text = g->gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  DeskControl& c = slot->view->Control(*slot);
  c.Items = SplitDeskLines(Utf8ToGbk(text));
  // GTK returns a copy that the caller has to free; the lines were already taken from it above.
  g->g_free(text);
  slot->shown.Items = c.Items;
  if (c.OnChange) c.OnChange();
}

void OnDeskComboChanged(GtkWidget* w, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  DeskControl& c = slot->view->Control(*slot);
  // GTK answers -1 when no entry is chosen, which is also what ItemIndex uses for none.
  c.ItemIndex = DeskGtk()->gtk_combo_box_get_active(DeskAs<GtkComboBox>(w));
  slot->shown.ItemIndex = c.ItemIndex;
  if (c.OnChange) c.OnChange();
}

void OnDeskRowActivated(GtkWidget*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  if (slot->view->syncing) return;
  DeskControl& c = slot->view->Control(*slot);
  if (!c.Enabled) return;
  gint depth = 0;
  const gint* at = DeskGtk()->gtk_tree_path_get_indices_with_depth(path, &depth);
  if (!at || depth < 1) return;
  // A path holds one position per level: {1, 0} is the first child of the second top-level node.
  // Only two levels are looked at. The index array belongs to the path and is not freed.
  c.ItemIndex = DeskTreeNodeIndex(c, at[0], depth > 1 ? at[1] : -1);
  slot->shown.ItemIndex = c.ItemIndex;
  // ItemIndex is stored first, because the handler reads it to learn which node was meant.
  if (c.ItemIndex >= 0 && c.OnDblClick) c.OnDblClick();
}

// The shift state of a key event; a modifier key holds its own flag.
uint32_t DeskShiftOf(const GdkEventKey* e, uint16_t key) {
  // GDK reports the modifiers as they were before the event, so pressing Shift alone would show no
  // flag. Comparing the key code as well adds it.
  uint32_t shift = 0;
  if (e->state & GDK_SHIFT_MASK || key == 0x10) shift |= kDeskShift;
  if (e->state & GDK_MOD1_MASK || key == 0x12) shift |= kDeskAlt;
  if (e->state & GDK_CONTROL_MASK || key == 0x11) shift |= kDeskCtrl;
  return shift;
}

gboolean OnDeskKeyPress(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  DeskControl& c = slot->view->Control(*slot);
  // Without a handler the key goes on to GTK, which also keeps its own keys, such as those for
  // copying, working in a read-only box.
  if (!c.OnKeyDown) return FALSE;
  const uint16_t key = VirtualKeyOfGdk(e->keyval);
  // Keys without a virtual-key code are not reported. The control is read again after this call,
  // so OnKeyDown must not add controls to the form or remove them.
  if (key != 0) c.OnKeyDown(key, DeskShiftOf(e, key));
  // A read-only box takes no typing of its own.
  return c.ReadOnly ? TRUE : FALSE;
}

gboolean OnDeskKeyRelease(GtkWidget*, GdkEventKey*, gpointer data) {
  auto* slot = static_cast<DeskView::Slot*>(data);
  DeskControl& c = slot->view->Control(*slot);
  if (c.OnKeyUp) c.OnKeyUp();
  return FALSE;
}

void OnDeskMenuActivate(GtkWidget*, gpointer data) {
  DeskMenuItem* item = *static_cast<DeskMenuItem**>(data);
  if (item->OnClick) item->OnClick();
}

gboolean OnDeskDelete(GtkWidget*, GdkEvent*, gpointer data) {
  // The window stays: the form hides it and may show it again.
  static_cast<DeskView*>(data)->form->CloseByUser();
  // TRUE stops GTK's own answer to the close box, which would destroy the window and leave the
  // view with dead widgets.
  return TRUE;
}

// The data pointer is stored as it is, with no function to free it, so it has to stay valid as
// long as the widget can send signals.
void ConnectDesk(GtkWidget* w, const char* signal, GCallback callback, gpointer data) {
  DeskGtk()->g_signal_connect_data(w, signal, callback, data, nullptr, static_cast<GConnectFlags>(0));
}

std::string DeskMarkup(const DeskControl& c) {
  TDeskGtkCalls* g = DeskGtk();
  const std::string utf8 = GbkToUtf8(c.Text);
  // The text goes into markup, where a bare '&' or '<' would be read as syntax and spoil the whole
  // label.
  gchar* escaped = g->g_markup_escape_text(utf8.c_str(), static_cast<gssize>(utf8.size()));
  // Room for '#', six hex digits and the closing zero; the mask below keeps the number to six
  // digits. 0xFF0000 becomes "#FF0000".
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%06X", c.FontColor & 0xFFFFFF);
  std::string markup = std::string("<span foreground=\"") + colour + "\">" + escaped + "</span>";
  g->g_free(escaped);
  return markup;
}

// Makes the widget of one control; its children are placed later.
void BuildDeskSlot(DeskView& view, DeskView::Slot& slot) {
  TDeskGtkCalls* g = DeskGtk();
  const DeskControl& c = view.Control(slot);
  const std::string text = GbkToUtf8(c.Text);
  GtkWidget* w = nullptr;
  switch (c.Kind) {
    case DeskKind::Label:
      w = g->gtk_label_new(nullptr);
      break;
    case DeskKind::Edit:
      w = g->gtk_entry_new();
      // ReadOnly reaches the widget only here, since the sync does not compare it: set it before
      // the form is first shown.
      g->gtk_editable_set_editable(DeskAs<GtkEditable>(w), c.ReadOnly ? FALSE : TRUE);
      ConnectDesk(w, "changed", G_CALLBACK(OnDeskEntryChanged), &slot);
      ConnectDesk(w, "insert-text", G_CALLBACK(OnDeskEntryInsert), &slot);
      ConnectDesk(w, "key-press-event", G_CALLBACK(OnDeskKeyPress), &slot);
      ConnectDesk(w, "key-release-event", G_CALLBACK(OnDeskKeyRelease), &slot);
      break;
    case DeskKind::Memo: {
      w = g->gtk_text_view_new();
      g->gtk_text_view_set_editable(DeskAs<GtkTextView>(w), c.ReadOnly ? FALSE : TRUE);
      // The buffer belongs to the text view and is only borrowed. Changes are announced by the
      // buffer, not by the widget, so the signal is connected there.
      slot.buffer = g->gtk_text_view_get_buffer(DeskAs<GtkTextView>(w));
      ConnectDesk(reinterpret_cast<GtkWidget*>(slot.buffer), "changed", G_CALLBACK(OnDeskMemoChanged), &slot);
      // The scrolled window becomes the outer widget, so that size, place and visibility apply to
      // it and not to the text inside.
      slot.outer = g->gtk_scrolled_window_new(nullptr, nullptr);
      g->gtk_scrolled_window_set_policy(DeskAs<GtkScrolledWindow>(slot.outer), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
      g->gtk_container_add(DeskAs<GtkContainer>(slot.outer), w);
      break;
    }
    case DeskKind::CheckBox:
      w = g->gtk_check_button_new_with_label(text.c_str());
      ConnectDesk(w, "toggled", G_CALLBACK(OnDeskToggled), &slot);
      break;
    case DeskKind::RadioButton: {
      // Radio buttons of one parent form one group.
      GtkWidget* first = nullptr;
      // Looks only at slots before this one, whose widgets already exist. The first radio button
      // of a parent finds none and starts a new group; later ones join it.
      for (const auto& other : view.slots) {
        if (other.get() == &slot) break;
        const DeskControl& o = view.Control(*other);
        if (o.Kind == DeskKind::RadioButton && o.Parent == c.Parent) {
          first = other->widget;
          break;
        }
      }
      w = g->gtk_radio_button_new_with_label_from_widget(reinterpret_cast<GtkRadioButton*>(first), text.c_str());
      ConnectDesk(w, "toggled", G_CALLBACK(OnDeskToggled), &slot);
      break;
    }
    case DeskKind::Button:
      w = g->gtk_button_new_with_label(text.c_str());
      ConnectDesk(w, "clicked", G_CALLBACK(OnDeskClicked), &slot);
      break;
    case DeskKind::ComboBox:
      w = g->gtk_combo_box_text_new();
      ConnectDesk(w, "changed", G_CALLBACK(OnDeskComboChanged), &slot);
      break;
    case DeskKind::GroupBox:
      w = g->gtk_frame_new(text.c_str());
      // A frame takes a single child, so a fixed container goes inside it to hold the controls at
      // their own coordinates.
      slot.inner = g->gtk_fixed_new();
      g->gtk_container_add(DeskAs<GtkContainer>(w), slot.inner);
      break;
    case DeskKind::TabSheet:
      w = g->gtk_fixed_new();
      slot.inner = w;
      break;
    case DeskKind::TreeView: {
      // The store has one text column, number 0, which the renderer below is told to show.
      slot.store = g->gtk_tree_store_new(1, G_TYPE_STRING);
      w = g->gtk_tree_view_new_with_model(reinterpret_cast<GtkTreeModel*>(slot.store));
      g->gtk_tree_view_set_headers_visible(DeskAs<GtkTreeView>(w), FALSE);
      g->gtk_tree_view_insert_column_with_attributes(DeskAs<GtkTreeView>(w), -1, "", g->gtk_cell_renderer_text_new(),
                                                     "text", 0, nullptr);
      // GTK sends this for a double click and also for Enter on the chosen row, so the keyboard
      // reaches OnDblClick as well.
      ConnectDesk(w, "row-activated", G_CALLBACK(OnDeskRowActivated), &slot);
      slot.outer = g->gtk_scrolled_window_new(nullptr, nullptr);
      g->gtk_container_add(DeskAs<GtkContainer>(slot.outer), w);
      break;
    }
  }
  slot.widget = w;
  if (!slot.outer) slot.outer = w;
  // A size of 0 is passed as -1, which leaves that direction at the widget's natural size: 120 by
  // 0 fixes only the width.
  if (c.Width > 0 || c.Height > 0)
    g->gtk_widget_set_size_request(slot.outer, c.Width > 0 ? c.Width : -1, c.Height > 0 ? c.Height : -1);
  // Everything is pushed by the first sync.
  slot.shown.Text = "\x01";
  slot.shown.Items = {"\x01"};
  // -1 is a valid choice meaning none, so a value outside the range is needed to differ from it
  // too.
  slot.shown.ItemIndex = -2;
  slot.shown.Checked = !c.Checked;
  slot.shown.Enabled = !c.Enabled;
  slot.shown.Visible = !c.Visible;
}

}  // namespace desk_gtk

DeskViewPtr CreateDeskView(DeskForm& form) {
  using desk_gtk::DeskAs;
  desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk();
  // The form then goes on without a window, and its next Show tries again.
  if (!g) return nullptr;
  DeskViewPtr view(new DeskView());
  view->form = &form;
  view->window = g->gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g->gtk_window_set_default_size(DeskAs<GtkWindow>(view->window), form.Width, form.Height);
  g->gtk_window_set_resizable(DeskAs<GtkWindow>(view->window), form.MaximizeBox ? TRUE : FALSE);
  desk_gtk::ConnectDesk(view->window, "delete-event", G_CALLBACK(desk_gtk::OnDeskDelete), view.get());

  GtkWidget* box = g->gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  g->gtk_container_add(DeskAs<GtkContainer>(view->window), box);
  if (!form.Menu.empty()) {
    GtkWidget* bar = g->gtk_menu_bar_new();
    GtkWidget* menu = nullptr;
    std::string menuName;
    for (DeskMenuItem& item : form.Menu) {
      // A new head starts whenever the menu name changes, so items of one menu must stand next to
      // each other: A, A, B makes two heads, but A, B, A makes three.
      if (!menu || item.Menu != menuName) {
        menuName = item.Menu;
        GtkWidget* head = g->gtk_menu_item_new_with_label(GbkToUtf8(item.Menu).c_str());
        menu = g->gtk_menu_new();
        g->gtk_menu_item_set_submenu(DeskAs<GtkMenuItem>(head), menu);
        g->gtk_menu_shell_append(DeskAs<GtkMenuShell>(bar), head);
      }
      GtkWidget* entry = g->gtk_menu_item_new_with_label(GbkToUtf8(item.Caption).c_str());
      view->menuTags.push_back(std::make_unique<DeskMenuItem*>(&item));
      desk_gtk::ConnectDesk(entry, "activate", G_CALLBACK(desk_gtk::OnDeskMenuActivate), view->menuTags.back().get());
      g->gtk_menu_shell_append(DeskAs<GtkMenuShell>(menu), entry);
    }
    g->gtk_box_pack_start(DeskAs<GtkBox>(box), bar, FALSE, FALSE, 0);
  }
  GtkWidget* root = g->gtk_fixed_new();
  g->gtk_box_pack_start(DeskAs<GtkBox>(box), root, TRUE, TRUE, 0);

  // Slot i always belongs to control i, and the parent and tab lookups rely on that. The slot is
  // stored before it is built, because the search for a radio group walks the stored slots.
  // Controls added to the form later get no widget.
  for (size_t i = 0; i < form.Controls.size(); ++i) {
    auto slot = std::make_unique<DeskView::Slot>();
    slot->view = view.get();
    slot->index = static_cast<int>(i);
    view->slots.push_back(std::move(slot));
    desk_gtk::BuildDeskSlot(*view, *view->slots.back());
  }
  // Tab sheets are the pages of one notebook, placed where the first lies.
  int pages = 0;
  // Placing is a second pass because a control may name a parent that comes after it in the list,
  // whose container must exist by then.
  for (auto& slot : view->slots) {
    const DeskControl& c = form[slot->index];
    if (c.Kind == DeskKind::TabSheet) {
      // The first tab sheet gives the notebook its place and size; those of the later sheets are
      // not used for placing.
      if (!view->notebook) {
        view->notebook = g->gtk_notebook_new();
        g->gtk_widget_set_size_request(view->notebook, c.Width, c.Height);
        g->gtk_fixed_put(DeskAs<GtkFixed>(root), view->notebook, c.Left, c.Top);
      }
      g->gtk_notebook_append_page(DeskAs<GtkNotebook>(view->notebook), slot->outer,
                                  g->gtk_label_new(GbkToUtf8(c.Text).c_str()));
      // Pages count only tab sheets, so a page number differs from the control's index once other
      // controls come between them.
      slot->page = pages++;
      continue;
    }
    GtkWidget* parent = root;
    // A parent index out of range, or one of a control that holds no children, puts the control on
    // the window itself.
    if (c.Parent >= 0 && static_cast<size_t>(c.Parent) < view->slots.size() && view->slots[c.Parent]->inner)
      parent = view->slots[static_cast<size_t>(c.Parent)]->inner;
    g->gtk_fixed_put(DeskAs<GtkFixed>(parent), slot->outer, c.Left, c.Top);
  }
  // Shows the contents but not the window, which stays hidden until a sync finds the form visible.
  // Controls that are not visible are hidden again by that sync.
  g->gtk_widget_show_all(box);
  return view;
}

void SyncDeskView(DeskView& view, DeskForm& form) {
  using desk_gtk::DeskAs;
  desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk();
  if (!g) return;
  // From here on the change handlers ignore what the widgets report, until the flag is cleared at
  // the end.
  view.syncing = true;
  GtkWindow* window = DeskAs<GtkWindow>(view.window);
  if (form.Caption != view.shownCaption) {
    view.shownCaption = form.Caption;
    g->gtk_window_set_title(window, GbkToUtf8(form.Caption).c_str());
  }
  for (auto& slotPtr : view.slots) {
    DeskView::Slot& slot = *slotPtr;
    // The form may have fewer controls now than when the view was built.
    if (static_cast<size_t>(slot.index) >= form.Controls.size()) continue;
    const DeskControl& c = form[slot.index];
    DeskControl& s = slot.shown;
    if (c.Visible != s.Visible) {
      s.Visible = c.Visible;
      g->gtk_widget_set_visible(slot.outer, c.Visible ? TRUE : FALSE);
    }
    if (c.Enabled != s.Enabled) {
      s.Enabled = c.Enabled;
      g->gtk_widget_set_sensitive(slot.widget, c.Enabled ? TRUE : FALSE);
    }
    // Only labels are drawn in their colour, so for other kinds a new colour alone changes
    // nothing.
    const bool textChanged = c.Text != s.Text || (c.Kind == DeskKind::Label && c.FontColor != s.FontColor);
    if (textChanged) {
      s.Text = c.Text;
      s.FontColor = c.FontColor;
      const std::string utf8 = GbkToUtf8(c.Text);
      switch (c.Kind) {
        case DeskKind::Label:
          g->gtk_label_set_markup(DeskAs<GtkLabel>(slot.widget), desk_gtk::DeskMarkup(c).c_str());
          break;
        case DeskKind::Edit:
          g->gtk_entry_set_text(DeskAs<GtkEntry>(slot.widget), utf8.c_str());
          break;
        case DeskKind::CheckBox:
        case DeskKind::RadioButton:
        case DeskKind::Button:
          g->gtk_button_set_label(DeskAs<GtkButton>(slot.widget), utf8.c_str());
          break;
        case DeskKind::GroupBox:
          g->gtk_frame_set_label(DeskAs<GtkFrame>(slot.widget), utf8.c_str());
          break;
        case DeskKind::TabSheet:
          if (view.notebook)
            g->gtk_notebook_set_tab_label_text(DeskAs<GtkNotebook>(view.notebook), slot.outer, utf8.c_str());
          break;
        // What these kinds show comes from Items, which is compared further down.
        case DeskKind::Memo:
        case DeskKind::ComboBox:
        case DeskKind::TreeView:
          break;
      }
    }
    // Parents are compared as well, since the same texts may hang under other nodes. This has to
    // run before the general comparison of Items, which then finds them equal for a tree.
    if (c.Kind == DeskKind::TreeView && (c.Items != s.Items || c.ItemParents != s.ItemParents)) {
      s.Items = c.Items;
      s.ItemParents = c.ItemParents;
      g->gtk_tree_store_clear(slot.store);
      // The position of every node is kept, because a child is appended under the one stored for
      // its parent.
      std::vector<GtkTreeIter> nodes(c.Items.size());
      for (size_t i = 0; i < c.Items.size() && i < c.ItemParents.size(); ++i) {
        const int parent = c.ItemParents[i];
        // A parent counts only if it was appended before this node; any other index puts the node
        // at the top level.
        const bool under = parent >= 0 && static_cast<size_t>(parent) < i;
        g->gtk_tree_store_append(slot.store, &nodes[i], under ? &nodes[static_cast<size_t>(parent)] : nullptr);
        g->gtk_tree_store_set(slot.store, &nodes[i], 0, GbkToUtf8(c.Items[i]).c_str(), -1);
      }
      // Clearing the store also lost which nodes were open, so the refilled tree is opened in
      // full.
      g->gtk_tree_view_expand_all(DeskAs<GtkTreeView>(slot.widget));
    }
    if (c.Items != s.Items) {
      s.Items = c.Items;
      if (c.Kind == DeskKind::Memo) {
        const std::string utf8 = GbkToUtf8(desk_gtk::JoinDeskLines(c.Items));
        g->gtk_text_buffer_set_text(slot.buffer, utf8.c_str(), static_cast<gint>(utf8.size()));
      } else if (c.Kind == DeskKind::ComboBox) {
        g->gtk_combo_box_text_remove_all(DeskAs<GtkComboBoxText>(slot.widget));
        for (const std::string& item : c.Items)
          g->gtk_combo_box_text_append_text(DeskAs<GtkComboBoxText>(slot.widget), GbkToUtf8(item).c_str());
        // Emptying the list dropped GTK's choice too. This value makes the next comparison set the
        // entry again even when ItemIndex itself did not change.
        s.ItemIndex = -2;
      }
    }
    if (c.Kind == DeskKind::ComboBox && c.ItemIndex != s.ItemIndex) {
      s.ItemIndex = c.ItemIndex;
      // An index outside the list is shown as no choice: with three entries, 3 is passed to GTK as
      // -1.
      const bool inList = c.ItemIndex >= 0 && static_cast<size_t>(c.ItemIndex) < c.Items.size();
      g->gtk_combo_box_set_active(DeskAs<GtkComboBox>(slot.widget), inList ? c.ItemIndex : -1);
    }
    // Ticking a radio button makes GTK clear the others of its group. The handlers are muted here,
    // so the Checked fields of those others stay as the game set them.
    if ((c.Kind == DeskKind::CheckBox || c.Kind == DeskKind::RadioButton) && c.Checked != s.Checked) {
      s.Checked = c.Checked;
      g->gtk_toggle_button_set_active(DeskAs<GtkToggleButton>(slot.widget), c.Checked ? TRUE : FALSE);
    }
  }
  // Compared with the tab the form last asked for, not with the one in front, so a tab the player
  // picked stays until ActiveTab changes. The page check passes over indexes that are not tab
  // sheets.
  if (view.notebook && form.ActiveTab != view.shownTab && form.ActiveTab >= 0 &&
      static_cast<size_t>(form.ActiveTab) < view.slots.size() && view.slots[form.ActiveTab]->page >= 0) {
    view.shownTab = form.ActiveTab;
    g->gtk_notebook_set_current_page(DeskAs<GtkNotebook>(view.notebook), view.slots[form.ActiveTab]->page);
  }
  // Moves the window only when the form's own position changes. Where the player drags it is not
  // written back, so a dragged window is left where it is.
  if (form.Left != view.shownLeft || form.Top != view.shownTop) {
    view.shownLeft = form.Left;
    view.shownTop = form.Top;
    g->gtk_window_move(window, form.Left, form.Top);
  }
  // Comes after the controls, so that the window appears with its contents already filled in.
  if (form.Visible != view.shownVisible) {
    view.shownVisible = form.Visible;
    if (form.Visible) {
      g->gtk_widget_set_visible(view.window, TRUE);
      // Placed again on every show: a window manager may have moved it.
      g->gtk_window_move(window, form.Left, form.Top);
      g->gtk_window_set_keep_above(window, form.KeepAbove ? TRUE : FALSE);
    } else {
      g->gtk_widget_set_visible(view.window, FALSE);
    }
  }
  // Nothing between setting the flag and this line returns early; a return added there would leave
  // the player's input ignored.
  view.syncing = false;
}

bool DeskViewPosition(const DeskView& view, int& left, int& top) {
  desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk();
  if (!g || !view.window) return false;
  // Asks the desktop for the current place, which after a drag differs from the form's Left and
  // Top.
  g->gtk_window_get_position(desk_gtk::DeskAs<GtkWindow>(view.window), &left, &top);
  return true;
}

void CloseDeskView(DeskView& view) {
  // GTK delivers this as a "delete-event" from its main loop, so OnDeskDelete and the form's
  // OnClose run in a later pump and not inside this call.
  if (desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk()) g->gtk_window_close(desk_gtk::DeskAs<GtkWindow>(view.window));
}

void PumpDeskViews() {
  desk_gtk::TDeskGtkCalls* g = desk_gtk::DeskGtk();
  // The loop below handles what is pending and never waits for more, so a frame is not held up.
  // The signal handlers, and with them the form's events, run inside it on the calling thread.
  if (!g) return;
  while (g->gtk_events_pending()) g->gtk_main_iteration_do(FALSE);
}

}  // namespace platform
