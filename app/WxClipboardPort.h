#pragma once
// The desktop clipboard through wxClipboard, as plain text. Whether it holds text is kept (see
// ClipboardTextState.h) and asked again without waiting when its owner changes (GTK's
// "owner-change") or a menu opens: the enable rule of Paste never waits for another program.
#include "app/ClipboardTextState.h"
#include "document/ClipboardPort.h"

class CWxClipboardPort : public IClipboardPort {
 public:
  CWxClipboardPort();
  bool PutText(const std::string& text) override;
  // Reads only when the last answer said text: an owner that never answers is not waited for.
  bool GetText(std::string& text) override;
  bool HasText() override;
  // Asks the clipboard again (a menu opens: its Paste item should be right).
  void Refresh();

 private:
  void Send(std::optional<unsigned> serial);
  void OnAnswer(unsigned serial, bool hasText);
  static void OnOwnerChange(void* clipboard, void* event, void* self);
  static void OnTargets(void* clipboard, void** atoms, int count, void* request);

  CClipboardTextState m_state;
  void* m_clipboard = nullptr;  // the GtkClipboard, null without GTK's clipboard functions
};
