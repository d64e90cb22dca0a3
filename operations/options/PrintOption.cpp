#include "base/core/Platform.h"

#include "operations/options/PrintOption.h"

#include "window/drawing/Metrics.h"

CPrintOption::CPrintOption()
{
    const int margin = GetDefaultCellMargin(IsMetricLocale());
    SetOffsets(RECT{margin, margin, margin, margin});
}
