#include "base/core/Platform.h"

#include "plugins/Panorama/ServicePanorama.h"
