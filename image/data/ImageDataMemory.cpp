#include "base/core/Platform.h"

#include "image/data/ImageDataMemory.h"

CImageDataMemory::CImageDataMemory() : CStreamImageData(4096, 4096) {}

CImageDataMemory::~CImageDataMemory()
{
    Close();
}

uint8_t* CImageDataMemory::GetBuffer()
{
    return m_stream.Flatten();
}
