#include "base/core/Platform.h"
