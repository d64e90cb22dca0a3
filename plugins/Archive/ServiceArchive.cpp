#include "base/core/Platform.h"

#include "plugins/Archive/ServiceArchive.h"
