#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"

#include <cstdint>
#include <string>

namespace test {

// An image data object in memory holding the text's bytes, and the text read
// back from one; the undo tests use texts as recognisable image states.
inline CKnownPtr<CImageDataMemory> MakeMemoryData(const std::string& text)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    if (!text.empty())
        data->Write(text.data(), static_cast<uint32_t>(text.size()));
    data->Seek(0, 0, nullptr);
    return data;
}

inline std::string ReadMemoryData(CImageDataMemory* data)
{
    std::string text(data->GetSize(), '\0');
    data->Seek(0, 0, nullptr);
    if (!text.empty())
        text.resize(data->Read(text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

} // namespace test
