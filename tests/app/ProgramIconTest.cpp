// The program's icon: built in for every size of the desktop's icon theme, on the main window and
// on the print preview, which stands as a window of its own.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/print.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "GuiTest.h"
#include "app/CommandMap.h"
#include "app/DocumentCommands.h"
#include "app/GtkDefaultIcons.h"
#include "app/MainFrame.h"
#include "app/ProgramIconBundle.h"
#include "app/ProgramIcons.h"
#include "app/WxDocumentPorts.h"
#include "document/QuorvelDoc.h"
#include "platform/Profile.h"
#include "support/TestData.h"

namespace {

constexpr int kPrintPreview = 57609;
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

const IconFile* FindIcon(std::string_view name, int size) {
  for (const IconFile& file : ProgramIconFiles())
    if (file.name == name && file.size == size) return &file;
  return nullptr;
}

// Each icon exists in every size as a PNG of that size with transparent corners, and as a drawing.
TEST(ProgramIcons, BothIconsComeInEverySizeOfTheTheme) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  for (const char* name : {"plandor", "plandor-document"}) {
    for (int size : kThemeSizes) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
      const IconFile* file = FindIcon(name, size);
      ASSERT_NE(file, nullptr);
      wxMemoryInputStream stream(file->bytes.data(), file->bytes.size());
      wxImage image(stream, wxBITMAP_TYPE_PNG);
      ASSERT_TRUE(image.IsOk());
      EXPECT_EQ(image.GetWidth(), size);
      EXPECT_EQ(image.GetHeight(), size);
      ASSERT_TRUE(image.HasAlpha());
      EXPECT_EQ(image.GetAlpha(0, size - 1), 0) << "the desktop's background shows round the emblem";
      EXPECT_GT(image.GetAlpha(size / 2, size / 2), 200) << "and the emblem covers the middle";
    }
    const IconFile* drawing = FindIcon(name, 0);
    ASSERT_NE(drawing, nullptr) << name;
    const std::string_view svg(reinterpret_cast<const char*>(drawing->bytes.data()), drawing->bytes.size());
    EXPECT_NE(svg.find("<svg "), std::string_view::npos) << name;
  }
  EXPECT_EQ(ProgramIconFiles().size(), 2 * (std::size(kThemeSizes) + 1));
}

class ProgramIconFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    m_doc = std::make_unique<CQuorvelDoc>();
    m_doc->OnNewDocument();
    m_doc->SetPorts(&m_ports);
    std::string text = "0 Line\n2 4 0 0 0 40 0 0\n";
    FILE* f = fmemopen(text.data(), text.size(), "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(m_doc->LoadFromFile(f, 1, "line.ldr"), 1);
    std::fclose(f);
    m_frame = new CMainFrame(nullptr);
    m_commands = MakeDocumentCommands(*m_doc, nullptr);
    m_frame->Router().SetDocumentTarget(m_commands.get());
    m_frame->AttachDocument(m_doc.get());
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsSizeFinal(); }));
  }
  void TearDown() override {
    if (m_frame) {
      m_frame->AttachDocument(nullptr);
      m_frame->Router().SetDocumentTarget(nullptr);
      m_frame->Destroy();
      PumpEvents(30);
    }
    if (m_doc) m_doc->SetPorts(nullptr);
    m_doc.reset();
    SetProfile(nullptr);
  }

  // The window carries the icon in every size of the theme, none scaled from another.
  static void ExpectEverySize(const wxTopLevelWindow& window) {
    const wxIconBundle& icons = window.GetIcons();
    EXPECT_EQ(icons.GetIconCount(), std::size(kThemeSizes));
    for (int size : kThemeSizes) {
      const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
      ASSERT_TRUE(icon.IsOk()) << size;
      EXPECT_EQ(icon.GetWidth(), size);
      EXPECT_EQ(icon.GetHeight(), size);
    }
  }

  CScratchDir m_scratch;
  CWxDocumentPorts m_ports;
  std::unique_ptr<CQuorvelDoc> m_doc;
  std::unique_ptr<CCommandMap> m_commands;
  CMainFrame* m_frame = nullptr;
};

// Dialogs take the icon from the window they belong to (the toolkit does that for a transient
// window); the preview is a frame of its own and is given it.
TEST_F(ProgramIconFrameTest, TheMainWindowAndThePrintPreviewCarryTheIcon) {
  ExpectEverySize(*m_frame);
  m_frame->Router().Run(kPrintPreview);
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    for (auto node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
      if (auto* p = dynamic_cast<wxPreviewFrame*>(node->GetData()); p && p->IsShown()) preview = p;
    return preview != nullptr;
  }));
  ExpectEverySize(*preview);
  preview->Close();
  EXPECT_TRUE(PumpUntil([&] { return m_frame->IsEnabled(); }));
}

// A message box asked before the main window exists (the start-up questions) belongs to no window:
// the toolkit's default icon, which the start-up sets, is the program's in every size.
TEST(ProgramIconDefault, WindowsWithoutAnOwnerCarryTheIconToo) {
  REQUIRE_GUI();
  ASSERT_EQ(DefaultWindowIconCount(), 0u);
  UseProgramIconAsDefault();
  EXPECT_EQ(DefaultWindowIconCount(), std::size(kThemeSizes));
}

}  // namespace
