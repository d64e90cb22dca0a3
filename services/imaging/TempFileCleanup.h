#pragma once

#include "base/core/Platform.h"

class IServiceManager;

// Tells every registered service that keeps temporary files (its
// ITempFileService part answers HasTempFiles with non-zero) to delete them
// now; what each deletes is its own affair. 1, or 0 without a manager.
int ClearServiceTempFiles(IServiceManager* manager);
