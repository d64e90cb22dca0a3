#pragma once

#include "base/core/Platform.h"

// The conflict list (or radio group) shows ask (3), replace (1), skip (0)
// and write beside (2) from index 0; an unknown action shows as ask, an
// unknown index reads as ask.
int IndexToConflictAction(int index);
int ConflictActionToIndex(int action);
