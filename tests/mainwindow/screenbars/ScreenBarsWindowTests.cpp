#include "base/core/Platform.h"

#include <gtest/gtest.h>
