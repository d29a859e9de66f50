/*
 * Helpers for tests that drive the real pointer, reaching GTK, GDK and GLib functions at run time
 * through dlsym on the libraries already loaded in the process. SettlePointer asks the top
 * window's frame clock for an event flush, pumps until the clock resumes events, then queries the
 * pointer once. CModalVisit runs from a 20 ms timer that fires inside a dialog's modal loop: it
 * moves into the dialog, then out to a point the dialog does not cover, and cancels the dialog
 * once it sees the pointer leave or after 5 s. ShownToolTip and ToolTipsPutUp read tool tips from
 * GTK's own windows.
 */
#include "RealPointer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <utility>

#include "GuiTest.h"

void SettlePointer(wxWindow& top) {
  auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto widgetWindow = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
  auto frameClock = reinterpret_cast<void* (*)(void*)>(fn("gdk_window_get_frame_clock"));
  auto requestPhase = reinterpret_cast<void (*)(void*, int)>(fn("gdk_frame_clock_request_phase"));
  auto connect = reinterpret_cast<unsigned long (*)(void*, const char*, void*, void*, void*, int)>(
      fn("g_signal_connect_data"));
  auto disconnect = reinterpret_cast<void (*)(void*, unsigned long)>(fn("g_signal_handler_disconnect"));
  auto display = reinterpret_cast<void* (*)()>(fn("gdk_display_get_default"));
  auto seat = reinterpret_cast<void* (*)(void*)>(fn("gdk_display_get_default_seat"));
  auto pointer = reinterpret_cast<void* (*)(void*)>(fn("gdk_seat_get_pointer"));
  auto root = reinterpret_cast<void* (*)()>(fn("gdk_get_default_root_window"));
  auto position = reinterpret_cast<void* (*)(void*, void*, int*, int*, int*)>(fn("gdk_window_get_device_position"));
  // ASSERT_TRUE returns from this void function, so nothing below runs when any symbol is missing.
  ASSERT_TRUE(widgetWindow && frameClock && requestPhase && connect && disconnect && display && seat && pointer &&
              root && position);
  void* clock = frameClock(widgetWindow(top.GetHandle()));
  ASSERT_NE(clock, nullptr);
  int resumed = 0;
  // A captureless lambda converts to the plain function pointer g_signal_connect_data needs; the
  // counter arrives as the user-data pointer &resumed, a local, so the handler is disconnected
  // before returning.
  void (*onResume)(void*, int*) = [](void*, int* count) { ++*count; };
  const unsigned long handler = connect(clock, "resume-events", reinterpret_cast<void*>(onResume), &resumed, nullptr, 0);
  constexpr int kFlushEvents = 1 << 0;
  requestPhase(clock, kFlushEvents);
  // Done only once at least one resume was seen and wx has no events left queued.
  EXPECT_TRUE(PumpUntil([&] { return resumed > 0 && !wxTheApp->Pending(); }));
  disconnect(clock, handler);
  int x = 0, y = 0, mask = 0;
  // The position values are not used; the query itself is what the pointer needs.
  position(root(), pointer(seat(display())), &x, &y, &mask);
}

wxDialog* ModalDialog() {
  // The first modal wxDialog in top-level order wins; nullptr when none is modal.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal()) return dialog;
  return nullptr;
}

CModalVisit::CModalVisit(std::vector<wxPoint> away) : m_away(std::move(away)) {
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
  m_timer.Start(20);
}

void CModalVisit::Step() {
  wxDialog* dialog = ModalDialog();
  // Ticks before a modal dialog is on screen do nothing, so the visit can be created before the
  // click that opens it.
  if (!dialog || !dialog->IsShownOnScreen()) return;
  const wxRect area = dialog->GetScreenRect();
  // First shown tick: remember the dialog, start the 5 s deadline, listen for enter and leave, and
  // head for its centre. Skip() keeps the dialog's own handling of these events.
  if (!m_dialog) {
    m_dialog = dialog;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    dialog->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      m_entered = true;
    });
    dialog->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      // A leave counts only after the pointer was sent away, so one seen before that is ignored.
      m_left = m_left || m_moved;
    });
    m_sim.MouseMove(area.GetPosition() + area.GetSize() / 2);
    return;
  }
  if (m_entered && !m_moved) {
    while (m_awayIndex + 1 < m_away.size() && area.Contains(m_away[m_awayIndex])) ++m_awayIndex;
    // The simulator lets the events of the move run before it returns.
    m_moved = true;
    m_sim.MouseMove(m_away[m_awayIndex]);
    return;
  }
  if (m_left || std::chrono::steady_clock::now() > m_deadline) {
    m_timer.Stop();
    m_done = true;
    // Cancelling ends the modal loop, and Done() then reports true.
    dialog->EndModal(wxID_CANCEL);
  }
}

wxString ShownToolTip() {
  // Mirrors the node layout of GLib's doubly linked list, so returned lists can be walked here.
  struct GList {
    void* data;
    GList* next;
    GList* prev;
  };
  auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto toplevels = reinterpret_cast<GList* (*)()>(fn("gtk_window_list_toplevels"));
  auto children = reinterpret_cast<GList* (*)(void*)>(fn("gtk_container_get_children"));
  auto freeList = reinterpret_cast<void (*)(GList*)>(fn("g_list_free"));
  auto visible = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_visible"));
  auto typeName = reinterpret_cast<const char* (*)(void*)>(fn("g_type_name_from_instance"));
  auto labelText = reinterpret_cast<const char* (*)(void*)>(fn("gtk_label_get_text"));
  auto containerType = reinterpret_cast<unsigned long (*)()>(fn("gtk_container_get_type"));
  auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(fn("g_type_check_instance_is_a"));
  if (!toplevels || !children || !freeList || !visible || !typeName || !labelText || !containerType || !isA)
    return "(GTK not found)";
  // Depth-first search for the text of the first visible GtkLabel; hidden widgets and
  // non-containers give empty text, and each child list is freed after the walk.
  std::function<wxString(void*)> labelIn = [&](void* widget) -> wxString {
    if (!visible(widget)) return {};
    if (std::string(typeName(widget)) == "GtkLabel") return wxString::FromUTF8(labelText(widget));
    if (!isA(widget, containerType())) return {};
    wxString text;
    GList* list = children(widget);
    for (GList* l = list; l && text.empty(); l = l->next) text = labelIn(l->data);
    freeList(list);
    return text;
  };
  wxString shown;
  GList* windows = toplevels();
  for (GList* l = windows; l && shown.empty(); l = l->next)
    if (std::string(typeName(l->data)) == "GtkTooltipWindow") shown = labelIn(l->data);
  freeList(windows);
  return shown;
}

wxRect ScreenRectOfWidget(void* widget) {
  struct Allocation {
    int x, y, width, height;
  };
  auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto mapped = reinterpret_cast<int (*)(void*)>(fn("gtk_widget_get_mapped"));
  auto window = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
  auto allocation = reinterpret_cast<void (*)(void*, Allocation*)>(fn("gtk_widget_get_allocation"));
  auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(fn("gdk_window_get_origin"));
  // Returns an empty rectangle when a symbol is missing, or the widget is null, unmapped or has no
  // GdkWindow.
  if (!widget || !mapped || !window || !allocation || !origin || !mapped(widget) || !window(widget)) return {};
  // A widget without a window of its own (a menu item) is placed in its parent's window.
  Allocation a{};
  allocation(widget, &a);
  int x = 0, y = 0;
  origin(window(widget), &x, &y);
  // The allocation is relative to the widget's GdkWindow, so that window's screen origin is added.
  return wxRect(x + a.x, y + a.y, a.width, a.height);
}

int ToolTipsPutUp() {
  // The static initializer installs the hook once, on the first call, so tool tips put up before
  // it are not counted.
  static int count = 0;
  [[maybe_unused]] static const bool watching = [] {
    auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    auto typeFromName = reinterpret_cast<unsigned long (*)(const char*)>(fn("g_type_from_name"));
    auto classRef = reinterpret_cast<void* (*)(unsigned long)>(fn("g_type_class_ref"));
    auto lookup = reinterpret_cast<unsigned (*)(const char*, unsigned long)>(fn("g_signal_lookup"));
    using Hook = int (*)(void*, unsigned, const void*, void*);
    auto addHook = reinterpret_cast<unsigned long (*)(unsigned, unsigned, Hook, void*, void*)>(fn("g_signal_add_emission_hook"));
    if (!typeFromName || !classRef || !lookup || !addHook) return false;
    const unsigned long widget = typeFromName("GtkWidget");
    // Referencing the class registers GtkWidget's signals, so the lookup of "map" can find it.
    classRef(widget);
    Hook onMap = [](void*, unsigned n, const void* values, void*) -> int {
      static auto object = reinterpret_cast<void* (*)(const void*)>(dlsym(RTLD_DEFAULT, "g_value_get_object"));
      static auto typeName = reinterpret_cast<const char* (*)(void*)>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
      // The first emission value holds the widget being mapped; n is the number of values.
      void* w = n > 0 ? object(values) : nullptr;
      if (w && std::string(typeName(w)) == "GtkTooltipWindow") ++count;
      // Returning nonzero keeps the hook installed for later emissions.
      return 1;
    };
    // When a symbol is missing no hook exists and the count stays 0.
    return addHook(lookup("map", widget), 0, onMap, nullptr, nullptr) != 0;
  }();
  return count;
}
