/*
 * Decodes the built-in PNG files of the program's icon into one bundle of icons; the default-icon
 * call hands each icon's pixbuf to the toolkit as the icon for windows without one.
 */
#include "app/ProgramIconBundle.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <string_view>
#include <vector>

#include "app/GtkDefaultIcons.h"
#include "app/ProgramIcons.h"

wxIconBundle ProgramIconBundle() {
  // The PNG handler is added only when absent, so repeated calls add no second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxIconBundle bundle;
  for (const IconFile& file : ProgramIconFiles()) {
    // Size 0 is the SVG drawing, which this PNG decoder cannot read.
    if (file.size == 0 || std::string_view(file.name) != kProgramIconName) continue;
    wxMemoryInputStream stream(file.bytes.data(), file.bytes.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    // A file that fails to decode is skipped, so the bundle may lack sizes or be empty.
    if (!image.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    bundle.AddIcon(icon);
  }
  return bundle;
}

void UseProgramIconAsDefault() {
  const wxIconBundle bundle = ProgramIconBundle();
  std::vector<void*> pixbufs;
  for (size_t i = 0; i < bundle.GetIconCount(); ++i) pixbufs.push_back(bundle.GetIconByIndex(i).GetPixbuf());
  SetDefaultWindowIcons(pixbufs);
}
