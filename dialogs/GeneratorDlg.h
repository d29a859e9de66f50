#pragma once
// What the five part generator dialogs share: labelled number, text and check fields (with an
// up-down control where the field has one), the output choice, and the generator file rebuilt from
// the fields whenever one changes. Typing is lenient: a number field turns red while its text is
// not one number or while it breaks a rule of the dialog (its range, or a condition between
// fields), its numeric prefix counts, and the preview says why it cannot draw the part. OK stays
// open on such a field and names it with the rule it breaks, so no geometry is built from it.
#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/Geometry.h"
#include "dialogs/ECController.h"
#include "model/GeneratorFile.h"

class CModelPreview;

class wxFlexGridSizer;
class wxSpinEvent;
class wxTextCtrl;

class CGeneratorDlg : public wxDialog {
 public:
  // 0 "Insert into current file", 1 "New submodel", 2 "New file", 3 the generated-part element.
  int m_output = 3;
  // When cleared before showing (editing an existing generated part), the choice is disabled.
  int m_outputEnabled = 1;
  // After OK: the built geometry, without the measuring grid.
  CGeneratorFile m_file;

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  bool IsInitialised() const { return m_initialised; }
  // The preview of the generator file (control 1121), with its measuring grid.
  CModelPreview* GetPreview() const { return m_preview; }

 protected:
  CGeneratorDlg(wxWindow* parent, int dialogId, const wxString& title);

  // What an up-down step does with the proposed value (old value given): the value to store.
  // Returning the old value refuses the change.
  using SpinRule = std::function<double(double proposed, double old)>;
  void AddReal(const wxString& label, int id, double& value, int spinId = 0, double step = 0, SpinRule rule = {});
  void AddInt(const wxString& label, int id, int32_t& value, int spinId = 0, double step = 0, SpinRule rule = {});
  void AddText(const wxString& label, int id, std::string& value);
  void AddCheck(const wxString& label, int id, int32_t& value);
  // A row of two cells placed by the dialog itself (choices, radio groups).
  wxFlexGridSizer* Grid() { return m_grid; }
  // Adds the output choice and the buttons and lays the dialog out; partLabel names choice 3.
  void Finish(const wxString& partLabel);

  // A rule a field breaks with the current parameters, said as it follows the field's label.
  struct BrokenRule {
    int id;
    std::string rule;
  };
  using Rules = std::vector<BrokenRule>;
  // Adds the rule to broken unless it holds.
  static void Check(Rules& broken, int id, bool holds, const std::string& rule);
  // "must lie between lo and hi", and the check of a length against the builders' bound.
  static std::string Between(double lo, double hi);
  static void CheckLength(Rules& broken, int id, double value);

  // The builder with the current parameters.
  virtual void Build(CGeneratorFile& file) const = 0;
  // The builders' bounds and the dialog's own conditions, in the order of the fields.
  virtual void CheckRules(Rules& broken) const = 0;
  // Called on a successful OK, before the dialog closes.
  virtual void Accepted() {}
  // Fields read leniently (strict false) or strictly; false when one is not a whole number.
  bool ReadFields(bool strict);
  void Rebuild();
  // Rebuilds after the dialog's own controls (choices, radio buttons) changed a parameter.
  void OnParamChanged();
  // The first field OK would refuse, as "label rule"; empty when every field is acceptable.
  std::string FirstFault() const;
  // The fields' label without its colon, for messages.
  std::string LabelOf(int id) const;
  // The orientation the preview opens in; identity unless the dialog sets another before showing.
  void SetPreviewView(const CMatrix3& view) { m_previewView = view; }

 private:
  enum class Kind { Real, Int, Text, Check };
  struct Field {
    Kind kind;
    int id;
    std::string label;
    double* real = nullptr;
    int32_t* integer = nullptr;
    std::string* text = nullptr;
    int spinId = 0;
    double step = 0;
    SpinRule rule;
  };
  void AddField(const wxString& label, Field field);
  void WriteField(const Field& f);
  void OnSpin(const Field& f, int direction);
  void OnOk(wxCommandEvent&);

  // Marks the fields that break a rule; the broken rules in field order.
  Rules ApplyRules();

  std::vector<Field> m_fields;
  CECController m_controller;
  wxFlexGridSizer* m_grid;
  CModelPreview* m_preview = nullptr;
  CMatrix3 m_previewView = CMatrix3::Identity();
  bool m_initialised = false;
};
