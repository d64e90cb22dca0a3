#include "base/core/Platform.h"

#include "browser/containers/ImageDataContainer.h"

CImageDataContainer::~CImageDataContainer() = default;
