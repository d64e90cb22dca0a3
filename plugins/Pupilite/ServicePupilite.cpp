#include "base/core/Platform.h"

#include "plugins/Pupilite/ServicePupilite.h"
