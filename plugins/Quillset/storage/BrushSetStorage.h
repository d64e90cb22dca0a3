#pragma once

#include "base/core/Platform.h"

class CImageArray;
class IController;
class IServiceManager;

namespace quillset {

// Appends the brushes of list to the set file at setPath, rewriting it
// whole through a temporary file in its folder; the set is untouched when
// anything fails. Answers the index of the first appended brush and sets
// total to the number of brushes written, or answers a negative result.
// The list gives up its brushes. controller may be null (the New Brush
// command has none).
int InsertBrushes(IServiceManager* manager, IController* controller, const wchar_t* setPath,
                  CImageArray* list, int* total);

} // namespace quillset
