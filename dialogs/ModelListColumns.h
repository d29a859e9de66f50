#pragma once
// The model list of the model-sequence and model-selection dialogs: a "Name" and a "Description"
// column, one row per model with its position as item data.
#include <string>
#include <vector>

#include "model/MpdFile.h"

class wxListCtrl;

void FillModelList(wxListCtrl& list, const std::vector<ModelRow>& models);
// Shows one row's texts (after a move).
void SetModelRow(wxListCtrl& list, long row, const ModelRow& model);
// The names show whole (the list scrolls sideways when they are too long); the description
// column takes the rest of the list's width, and at least minDescription pixels.
void FitModelColumns(wxListCtrl& list, const std::vector<ModelRow>& models, int minDescription);
// The width the name column needs for the longest name.
int ModelNameColumnWidth(const wxListCtrl& list, const std::vector<ModelRow>& models);
