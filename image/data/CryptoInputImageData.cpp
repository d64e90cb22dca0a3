#include "base/core/Platform.h"

#include "image/data/CryptoInputImageData.h"

namespace {
constexpr uint32_t kBufferSize = 4096;
} // namespace

CCryptoInputImageData::~CCryptoInputImageData() = default;

bool CCryptoInputImageData::Init(IImageData* inner, const uint8_t* key, const uint8_t* iv)
{
    if (!CanAdopt(inner))
        return false;
    return Adopt(inner, m_stream.Init(static_cast<Stream*>(inner), key, iv, kBufferSize));
}
