#pragma once

// The requests a plug-in's editing or viewing worker must refuse before any
// window shows: a picture handed in a kind the worker does not read (by URI,
// or as the item's encoded bytes), no data at all, and data that is no
// frame container. The bytes of the last live as long as the table.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "services/model/ExplorerInterfaces.h"

#include <array>

namespace test {

struct SRefusedRequest
{
    const char* name;
    int inputKind;
    IImageData* input;
};

class CRefusedRequests
{
public:
    // picture: the container the worker would take as the current image.
    explicit CRefusedRequests(IImageData* picture)
        : m_rows{{{"by URI", kInputByUri, picture},
                  {"item data", kInputItemData, picture},
                  {"no data", kInputCurrentImage, nullptr},
                  {"not a container", kInputCurrentImage, m_garbage.Get()}}}
    {
        m_garbage->Write("not a container", 15);
    }
    CRefusedRequests(const CRefusedRequests&) = delete;
    CRefusedRequests& operator=(const CRefusedRequests&) = delete;

    const SRefusedRequest* begin() const { return m_rows.data(); }
    const SRefusedRequest* end() const { return m_rows.data() + m_rows.size(); }

private:
    CKnownPtr<CImageDataMemory> m_garbage{new CImageDataMemory};
    std::array<SRefusedRequest, 4> m_rows;
};

} // namespace test
