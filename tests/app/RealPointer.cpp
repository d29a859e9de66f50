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
  ASSERT_TRUE(widgetWindow && frameClock && requestPhase && connect && disconnect && display && seat && pointer &&
              root && position);
  void* clock = frameClock(widgetWindow(top.GetHandle()));
  ASSERT_NE(clock, nullptr);
  int resumed = 0;
  void (*onResume)(void*, int*) = [](void*, int* count) { ++*count; };
  const unsigned long handler = connect(clock, "resume-events", reinterpret_cast<void*>(onResume), &resumed, nullptr, 0);
  constexpr int kFlushEvents = 1 << 0;
  requestPhase(clock, kFlushEvents);
  EXPECT_TRUE(PumpUntil([&] { return resumed > 0 && !wxTheApp->Pending(); }));
  disconnect(clock, handler);
  int x = 0, y = 0, mask = 0;
  position(root(), pointer(seat(display())), &x, &y, &mask);
}

wxDialog* ModalDialog() {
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
  if (!dialog || !dialog->IsShownOnScreen()) return;
  const wxRect area = dialog->GetScreenRect();
  if (!m_dialog) {
    m_dialog = dialog;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    dialog->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      m_entered = true;
    });
    dialog->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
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
    dialog->EndModal(wxID_CANCEL);
  }
}

wxString ShownToolTip() {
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
