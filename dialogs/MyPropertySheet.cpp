/*
 * Builds the settings dialog as a book of six pages and moves one SettingsSheetValues in and out
 * of them. SetValues hands each group of settings to its page's m_values and then has every page
 * fill its controls from there. GetValues gathers the same six groups back. Accept validates every
 * page before any page copies its controls back into m_values. The tab-change handler runs the
 * same Validate on the page being left, so a page with bad input keeps the focus whether the user
 * presses OK or changes tab.
 */
#include "dialogs/MyPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/SettingsPageDocument.h"
#include "dialogs/SettingsPageGeneral.h"
#include "dialogs/SettingsPageGrid.h"
#include "dialogs/SettingsPagePrinting.h"
#include "dialogs/SettingsPageRendering.h"
#include "dialogs/SettingsPageViewMode.h"
#include "dialogs/UiText.h"
#include "platform/StringTable.h"
#include "resources/StringIds.h"

namespace {
constexpr int kTabPadding = 60;  // a tab's width beyond its text
}

CMyPropertySheet::CMyPropertySheet(wxWindow* parent) {
  Create(parent, wxID_ANY, wxString::FromUTF8(LoadResString(kStringSettingsCaption)), wxDefaultPosition, wxDefaultSize,
         wxDEFAULT_DIALOG_STYLE, "SettingsSheet");
  wxBookCtrlBase* book = GetBookCtrl();
  m_page1 = new CMyPropertyPage1(book);
  m_page2 = new CMyPropertyPage2(book);
  m_page3 = new CMyPropertyPage3(book);
  m_page4 = new CMyPropertyPage4(book);
  m_page5 = new CMyPropertyPage5(book);
  m_page6 = new CMyPropertyPage6(book);
  for (wxWindow* page : {static_cast<wxWindow*>(m_page1), static_cast<wxWindow*>(m_page2),
                         static_cast<wxWindow*>(m_page3), static_cast<wxWindow*>(m_page4),
                         static_cast<wxWindow*>(m_page5), static_cast<wxWindow*>(m_page6)})
    book->AddPage(page, Tr(page->GetName().utf8_string()));
  // Wide enough for every tab at once: a scrolled tab row hides pages.
  int tabs = 0;
  // Each tab is measured as its text width plus kTabPadding: six labels of 70 px each give 6 × (70
  // + 60) = 780 px as the book's minimum width.
  for (size_t i = 0; i < book->GetPageCount(); ++i) tabs += book->GetTextExtent(book->GetPageText(i)).x + kTabPadding;
  book->SetMinSize(wxSize(tabs, -1));
  CreateButtons(wxOK | wxCANCEL);
  LabelStockButtons(this);
  LayoutDialog();
  // OK is handled here rather than by the default handler, so a failed Accept keeps the dialog
  // open on the page that failed, which Accept has already selected.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Accept()) EndModal(wxID_OK);
  }, wxID_OK);
  // Leaving a page takes its values; a page that does not validate is not left.
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
    // The old selection is negative when no page was selected before, as while the first page is
    // added; nothing is validated then.
    wxWindow* page = event.GetOldSelection() >= 0 ? GetBookCtrl()->GetPage(event.GetOldSelection()) : nullptr;
    if (page && !page->Validate()) event.Veto();
  });
}

// The pages are added in the order m_page1 to m_page6, so refreshing every book page after the
// assignments reaches each page once, after its m_values is set.
void CMyPropertySheet::SetValues(const SettingsSheetValues& v) {
  m_page1->m_values = v.general;
  m_page2->m_values = v.rendering;
  m_page3->m_values = v.printing;
  m_page4->m_values = v.document;
  m_page5->m_values = v.grid;
  m_page6->m_values = v.viewMode;
  wxBookCtrlBase* book = GetBookCtrl();
  for (size_t i = 0; i < book->GetPageCount(); ++i) book->GetPage(i)->TransferDataToWindow();
}

SettingsSheetValues CMyPropertySheet::GetValues() const {
  SettingsSheetValues v;
  v.general = m_page1->m_values;
  v.rendering = m_page2->m_values;
  v.printing = m_page3->m_values;
  v.document = m_page4->m_values;
  v.grid = m_page5->m_values;
  v.viewMode = m_page6->m_values;
  return v;
}

// Two passes are used so that no page copies its controls back unless all pages validate; after a
// failed OK, GetValues still returns what SetValues gave. The result of TransferDataFromWindow is
// not looked at.
bool CMyPropertySheet::Accept() {
  wxBookCtrlBase* book = GetBookCtrl();
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    if (!book->GetPage(i)->Validate()) {
      book->ChangeSelection(i);
      return false;
    }
  }
  for (size_t i = 0; i < book->GetPageCount(); ++i) book->GetPage(i)->TransferDataFromWindow();
  return true;
}
