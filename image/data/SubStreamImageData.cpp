#include "base/core/Platform.h"

#include "image/data/SubStreamImageData.h"

CSubStreamImageData::~CSubStreamImageData() = default;

// A second inner object is refused before the window moves.
bool CSubStreamImageData::Init(IImageData* inner)
{
    if (!CanAdopt(inner))
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner)));
}

bool CSubStreamImageData::Init(IImageData* inner, uint64_t length)
{
    if (!CanAdopt(inner))
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner), length));
}

bool CSubStreamImageData::Init(IImageData* inner, uint64_t offset, uint64_t length)
{
    if (!CanAdopt(inner))
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner), offset, length));
}
