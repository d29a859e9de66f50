#pragma once
// The main frame with a small model (the cube) in edit mode, fitted into its panes as an opened
// model is: the status line shows the model's step count, or the coordinates of a pane the pointer
// rests on (under the help of a button it rests on).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <memory>

#include "GuiTest.h"
#include "ViewTestSupport.h"
#include "app/MainFrame.h"
#include "app/QuorvelView.h"
#include "app/StatusBar.h"
#include "platform/Profile.h"
#include "support/TestData.h"

class CCubeFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_GUI();
    SetProfile(std::make_unique<CFileProfile>(m_scratch / "Plandor.conf"));
    m_doc = NewDocumentWith(CubeModel());
    ASSERT_TRUE(m_doc);
    m_frame = new CMainFrame(nullptr);
    m_frame->SetSize(0, 0, 1000, 760);
    m_frame->Show();
    ASSERT_TRUE(PumpUntil([this] { return m_frame->IsSizeFinal(); }));
    m_frame->AttachDocument(m_doc.get());
    ASSERT_EQ(m_doc->GetEditMode(), 1);
    m_doc->UpdateAllViews(HINT_REFIT);
    // The program's own text: the help of a button the pointer rests on may stand above it.
    ASSERT_TRUE(PumpUntil([this] {
      const wxString text = GetStatusLineText(m_frame);
      return Pane(0)->State().IsInitialised() && (text.StartsWith("Step ") || text.StartsWith("x = "));
    })) << GetStatusLineText(m_frame);
  }
  void TearDown() override {
    if (m_frame) {
      m_frame->AttachDocument(nullptr);
      m_frame->Destroy();
      PumpEvents(30);
    }
    SetProfile(nullptr);
  }

  CQuorvelView* Pane(int i) const { return dynamic_cast<CQuorvelView*>(m_frame->GetViewPane(i / 2, i % 2)); }
  wxString Shown() const { return m_frame->GetStatusBar()->GetStatusText(0); }

  CViewSettingsScope m_settings;
  CScratchDir m_scratch;
  std::unique_ptr<CQuorvelDoc> m_doc;
  CMainFrame* m_frame = nullptr;
};
