#include "platform/gtk_dialogs.h"

#include <gtk/gtk.h>

#include "platform/code_page.h"

namespace platform {

namespace {

struct DialogRun {
  int answer = -1;
  bool done = false;
};

struct ButtonTag {
  DialogRun* run;
  int index;
};

void OnButtonClicked(GtkButton*, gpointer data) {
  auto* tag = static_cast<ButtonTag*>(data);
  tag->run->answer = tag->index;
  tag->run->done = true;
}

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<DialogRun*>(data)->done = true;
  return TRUE;  // the window is destroyed below, after the loop
}

}  // namespace

bool GtkReady() {
  // gtk_init_check may only be tried once: a failure leaves GTK unusable.
  static const bool ready = gtk_init_check(nullptr, nullptr) != FALSE;
  return ready;
}

int RunGtkTextDialog(const GtkTextDialog& dialog) {
  if (!GtkReady()) return -1;

  DialogRun run;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), GbkToUtf8(dialog.gbkCaption).c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), dialog.width, dialog.height);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDeleteEvent), &run);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);

  std::string text;
  for (size_t i = 0; i < dialog.gbkLines.size(); ++i) {
    if (i > 0) text += '\n';
    text += GbkToUtf8(dialog.gbkLines[i]);
  }
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text.c_str(), static_cast<gint>(text.size()));
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_ALWAYS, GTK_POLICY_ALWAYS);
  gtk_container_add(GTK_CONTAINER(scroller), view);
  gtk_box_pack_start(GTK_BOX(box), scroller, TRUE, TRUE, 0);

  // The buttons keep their given places, centred in the panel's height.
  GtkWidget* panel = gtk_fixed_new();
  gtk_widget_set_size_request(panel, -1, dialog.panelHeight);
  std::vector<ButtonTag> tags(dialog.buttons.size());
  for (size_t i = 0; i < dialog.buttons.size(); ++i) {
    const GtkDialogButton& b = dialog.buttons[i];
    GtkWidget* button = gtk_button_new_with_label(GbkToUtf8(b.gbkCaption).c_str());
    gtk_widget_set_size_request(button, b.width, b.height);
    tags[i] = ButtonTag{&run, static_cast<int>(i)};
    g_signal_connect(button, "clicked", G_CALLBACK(OnButtonClicked), &tags[i]);
    gtk_fixed_put(GTK_FIXED(panel), button, b.left, (dialog.panelHeight - b.height) / 2);
  }
  gtk_box_pack_end(GTK_BOX(box), panel, FALSE, FALSE, 0);

  gtk_widget_show_all(window);
  while (!run.done) gtk_main_iteration();
  gtk_widget_destroy(window);
  while (gtk_events_pending()) gtk_main_iteration();
  return run.answer;
}

}  // namespace platform
