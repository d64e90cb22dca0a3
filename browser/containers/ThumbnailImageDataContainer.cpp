#include "base/core/Platform.h"

#include "browser/containers/ThumbnailImageDataContainer.h"

CThumbnailImageDataContainer::~CThumbnailImageDataContainer() = default;
