/*
 * Shows a modal text window with buttons through a GTK library that is loaded at run time.
 * GtkReady fills the shared table of function pointers and starts GTK once; RunGtkTextDialog asks
 * it first, then makes its GTK calls through that table. The dialog runs its own event loop until
 * a signal handler marks the run as done, and the handlers pass their result back through objects
 * on the dialog function's stack. The window must therefore be destroyed before that function
 * returns.
 */
#include "platform/gtk_dialogs.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <vector>
// The declarations only: the program does not link GTK. The library and the
// many it needs are loaded on the first use of a desktop window, so that a
// start that never opens one does not pay for loading them.
#include <gtk/gtk.h>

#include "platform/code_page.h"

namespace platform {

namespace gtk_lazy {

// The GTK calls the dialogs make, found in the library once it is loaded.
struct TGtkCalls {
  // decltype takes only the type from the GTK header and does not use the function itself, so the
  // linker needs no GTK symbol. A new call needs both a pointer here and a find line in Load.
  decltype(&gtk_init_check) InitCheck = nullptr;
  decltype(&gtk_window_new) WindowNew = nullptr;
  decltype(&gtk_window_set_title) WindowSetTitle = nullptr;
  decltype(&gtk_window_set_default_size) WindowSetDefaultSize = nullptr;
  decltype(&gtk_window_set_position) WindowSetPosition = nullptr;
  decltype(&gtk_window_set_modal) WindowSetModal = nullptr;
  decltype(&g_signal_connect_data) SignalConnectData = nullptr;
  decltype(&gtk_box_new) BoxNew = nullptr;
  decltype(&gtk_container_add) ContainerAdd = nullptr;
  decltype(&gtk_text_view_new) TextViewNew = nullptr;
  decltype(&gtk_text_view_set_editable) TextViewSetEditable = nullptr;
  decltype(&gtk_text_view_set_cursor_visible) TextViewSetCursorVisible = nullptr;
  decltype(&gtk_text_view_set_wrap_mode) TextViewSetWrapMode = nullptr;
  decltype(&gtk_text_view_get_buffer) TextViewGetBuffer = nullptr;
  decltype(&gtk_text_buffer_set_text) TextBufferSetText = nullptr;
  decltype(&gtk_scrolled_window_new) ScrolledWindowNew = nullptr;
  decltype(&gtk_scrolled_window_set_policy) ScrolledWindowSetPolicy = nullptr;
  decltype(&gtk_box_pack_start) BoxPackStart = nullptr;
  decltype(&gtk_box_pack_end) BoxPackEnd = nullptr;
  decltype(&gtk_fixed_new) FixedNew = nullptr;
  decltype(&gtk_fixed_put) FixedPut = nullptr;
  decltype(&gtk_widget_set_size_request) WidgetSetSizeRequest = nullptr;
  decltype(&gtk_button_new_with_label) ButtonNewWithLabel = nullptr;
  decltype(&gtk_widget_show_all) WidgetShowAll = nullptr;
  decltype(&gtk_widget_destroy) WidgetDestroy = nullptr;
  decltype(&gtk_main_iteration) MainIteration = nullptr;
  decltype(&gtk_events_pending) EventsPending = nullptr;

  // Opens the library and finds every call; false when any is missing.
  bool Load() {
    // RTLD_NOW resolves the library's symbols at once, so an unusable library fails here and not
    // in the middle of a dialog. The handle is not closed, because the pointers in the table stay
    // in use.
    void* lib = ::dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return false;
    bool all = true;
    // Casts each address to the type of the pointer it fills. One miss makes the result false for
    // good, though the remaining names are still looked up.
    auto find = [&](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(lib, name));
      all = all && call != nullptr;
    };
    find(InitCheck, "gtk_init_check");
    find(WindowNew, "gtk_window_new");
    find(WindowSetTitle, "gtk_window_set_title");
    find(WindowSetDefaultSize, "gtk_window_set_default_size");
    find(WindowSetPosition, "gtk_window_set_position");
    find(WindowSetModal, "gtk_window_set_modal");
    // This one belongs to GObject, not GTK; dlsym on a library handle also searches the libraries
    // it depends on.
    find(SignalConnectData, "g_signal_connect_data");
    find(BoxNew, "gtk_box_new");
    find(ContainerAdd, "gtk_container_add");
    find(TextViewNew, "gtk_text_view_new");
    find(TextViewSetEditable, "gtk_text_view_set_editable");
    find(TextViewSetCursorVisible, "gtk_text_view_set_cursor_visible");
    find(TextViewSetWrapMode, "gtk_text_view_set_wrap_mode");
    find(TextViewGetBuffer, "gtk_text_view_get_buffer");
    find(TextBufferSetText, "gtk_text_buffer_set_text");
    find(ScrolledWindowNew, "gtk_scrolled_window_new");
    find(ScrolledWindowSetPolicy, "gtk_scrolled_window_set_policy");
    find(BoxPackStart, "gtk_box_pack_start");
    find(BoxPackEnd, "gtk_box_pack_end");
    find(FixedNew, "gtk_fixed_new");
    find(FixedPut, "gtk_fixed_put");
    find(WidgetSetSizeRequest, "gtk_widget_set_size_request");
    find(ButtonNewWithLabel, "gtk_button_new_with_label");
    find(WidgetShowAll, "gtk_widget_show_all");
    find(WidgetDestroy, "gtk_widget_destroy");
    find(MainIteration, "gtk_main_iteration");
    find(EventsPending, "gtk_events_pending");
    return all;
  }
};

// The one table for the process, made on first use with null pointers. Its entries may be called
// only after GtkReady has returned true.
TGtkCalls& Gtk() {
  static TGtkCalls calls;
  return calls;
}

// The state of one open dialog. The answer stays -1 unless a button sets it, so closing the window
// needs to set only done.
struct DialogRun {
  int answer = -1;
  bool done = false;
};

// What a button's click handler receives: the run to finish and the button's position in
// dialog.buttons, which becomes the answer.
struct ButtonTag {
  DialogRun* run;
  int index;
};

// Only records the answer; the loop in RunGtkTextDialog sees done after the current iteration and
// leaves.
void OnButtonClicked(GtkButton*, gpointer data) {
  auto* tag = static_cast<ButtonTag*>(data);
  tag->run->answer = tag->index;
  tag->run->done = true;
}

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<DialogRun*>(data)->done = true;
  return TRUE;  // the window is destroyed below, after the loop
}

// The library's cast macros check types through calls of their own; the
// widgets here are of the kinds they are made as.
template <class To>
To* As(GtkWidget* w) {
  return reinterpret_cast<To*>(w);
}

}  // namespace gtk_lazy

// The result is kept for the life of the process, so a failed start is not repeated. Load has to
// come first: InitCheck is a null pointer until then, and && skips it when loading failed.
bool GtkReady() {
  // gtk_init_check may only be tried once: a failure leaves GTK unusable.
  static const bool ready = gtk_lazy::Gtk().Load() && gtk_lazy::Gtk().InitCheck(nullptr, nullptr) != FALSE;
  return ready;
}

// Builds the window from the outside in, runs events until an answer is there, then tears it down.
// The order of dialog.buttons matters to the caller, as the returned number is an index into it.
int RunGtkTextDialog(const GtkTextDialog& dialog) {
  using gtk_lazy::As;
  if (!GtkReady()) return -1;
  gtk_lazy::TGtkCalls& g = gtk_lazy::Gtk();

  gtk_lazy::DialogRun run;
  GtkWidget* window = g.WindowNew(GTK_WINDOW_TOPLEVEL);
  g.WindowSetTitle(As<GtkWindow>(window), GbkToUtf8(dialog.gbkCaption).c_str());
  g.WindowSetDefaultSize(As<GtkWindow>(window), dialog.width, dialog.height);
  g.WindowSetPosition(As<GtkWindow>(window), GTK_WIN_POS_CENTER);
  g.WindowSetModal(As<GtkWindow>(window), TRUE);
  // Gets the run itself as its data, while the buttons below get a tag, because closing the window
  // has no index to report.
  g.SignalConnectData(window, "delete-event", G_CALLBACK(gtk_lazy::OnDeleteEvent), &run, nullptr,
                      static_cast<GConnectFlags>(0));

  GtkWidget* box = g.BoxNew(GTK_ORIENTATION_VERTICAL, 0);
  g.ContainerAdd(As<GtkContainer>(window), box);

  // Line breaks go between the lines only, so the text does not end in an empty line.
  std::string text;
  for (size_t i = 0; i < dialog.gbkLines.size(); ++i) {
    if (i > 0) text += '\n';
    text += GbkToUtf8(dialog.gbkLines[i]);
  }
  GtkWidget* view = g.TextViewNew();
  g.TextViewSetEditable(As<GtkTextView>(view), FALSE);
  g.TextViewSetCursorVisible(As<GtkTextView>(view), FALSE);
  g.TextViewSetWrapMode(As<GtkTextView>(view), GTK_WRAP_NONE);
  // The length is in bytes of UTF-8, not in characters. The buffer keeps its own copy, so text
  // need not outlive this call.
  g.TextBufferSetText(g.TextViewGetBuffer(As<GtkTextView>(view)), text.c_str(), static_cast<gint>(text.size()));
  GtkWidget* scroller = g.ScrolledWindowNew(nullptr, nullptr);
  g.ScrolledWindowSetPolicy(As<GtkScrolledWindow>(scroller), GTK_POLICY_ALWAYS, GTK_POLICY_ALWAYS);
  g.ContainerAdd(As<GtkContainer>(scroller), view);
  g.BoxPackStart(As<GtkBox>(box), scroller, TRUE, TRUE, 0);

  // The buttons keep their given places, centred in the panel's height.
  GtkWidget* panel = g.FixedNew();
  // -1 leaves the width to the layout; only the height is fixed.
  g.WidgetSetSizeRequest(panel, -1, dialog.panelHeight);
  // Sized in full before the loop, because each button keeps the address of its tag; a vector that
  // grew here would move the tags and leave those pointers dangling.
  std::vector<gtk_lazy::ButtonTag> tags(dialog.buttons.size());
  for (size_t i = 0; i < dialog.buttons.size(); ++i) {
    const GtkDialogButton& b = dialog.buttons[i];
    GtkWidget* button = g.ButtonNewWithLabel(GbkToUtf8(b.gbkCaption).c_str());
    g.WidgetSetSizeRequest(button, b.width, b.height);
    tags[i] = gtk_lazy::ButtonTag{&run, static_cast<int>(i)};
    g.SignalConnectData(button, "clicked", G_CALLBACK(gtk_lazy::OnButtonClicked), &tags[i], nullptr,
                        static_cast<GConnectFlags>(0));
    // With a panel height of 89 and a button height of 25 the top is (89 - 25) / 2 = 32.
    g.FixedPut(As<GtkFixed>(panel), button, b.left, (dialog.panelHeight - b.height) / 2);
  }
  // Packed without expanding, so extra height goes to the text above.
  g.BoxPackEnd(As<GtkBox>(box), panel, FALSE, FALSE, 0);

  // Widgets start hidden in GTK 3; this shows the window and all it contains. MainIteration then
  // blocks while no event is waiting, so the loop does not spin.
  g.WidgetShowAll(window);
  while (!run.done) g.MainIteration();
  // Destroys the child widgets too. The events still queued are handled afterwards, so that the
  // desktop sees the window go although this loop has ended.
  g.WidgetDestroy(window);
  while (g.EventsPending()) g.MainIteration();
  return run.answer;
}

}  // namespace platform
