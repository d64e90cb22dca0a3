#pragma once

#include "base/core/Platform.h"

#include "services/bases/DataServiceBridge.h"

// A data bridge that falls back to the plain local file when no data
// provider reads the URI.
class CFileDataServiceBridge : public CDataServiceBridge
{
public:
    using CDataServiceBridge::CDataServiceBridge;

    // The bridge's read; when it fails and the URI is not empty, the URI is
    // opened as a local file for reading (0), or -1 when it cannot be.
    int ReadData(const wchar_t* uri, ILocation* location, IImageUpdate* update, IImageData** data) override;
};
