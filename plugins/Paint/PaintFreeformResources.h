#pragma once
#include "base/core/Platform.h"

// Labels of the free shape tool's and the selection tools' option boxes.
// The selection-mode label is the option box framework's
// (IDS_PAINT_LABEL_SELECTION_MODE in PaintOptionBoxResources.h).
#define IDS_PAINT_LABEL_FREEFORM_TYPE 113
