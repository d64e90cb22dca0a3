#pragma once

#include "base/core/Platform.h"

class CMenuImageMgr;

// Hands out the tool-bar images of the main window, one manager per image
// size index (0 to 3: 16, 24, 32 and 48 pixels). A manager may be deleted
// and made again when the skin changes, so holders ask for it anew each time.
class CImageMgrProvider
{
public:
    // Made and loaded on first request; null when it cannot be loaded.
    virtual CMenuImageMgr* GetImageMgr(int sizeIndex) = 0;
    virtual CMenuImageMgr* GetCurrentImageMgr() = 0;
    virtual int GetImageSizeIndex() = 0;

protected:
    ~CImageMgrProvider() = default;
};
