#include "base/core/Platform.h"

#include "plugins/Paint/ServicePaint.h"
