#include "base/core/Platform.h"

#include "plugins/Paint/layers/ImageSurface.h"

#include "image/metadata/ExifInfo.h"
#include "image/metadata/ImageExif.h"

#include <cstring>
#include <cwchar>
#include <memory>

namespace paint {

namespace {

// CustomRendered 2 marks a hidden layer; anything else reads as visible.
constexpr int32_t kHiddenLayer = 2;
constexpr int32_t kVisibleLayer = 0;
// The user comment holds at most 511 characters.
constexpr size_t kMaxNameLength = 511;

} // namespace

bool CImageSurface::CreateLayer(int width, int height)
{
    // Create keeps the pixels of a layer that already has the size.
    return Create(width, height) && Clear();
}

bool CImageSurface::CopyLayer(const CImageSurface& other)
{
    if (!CopyFrom(other))
        return false;
    m_visible = other.m_visible;
    m_name = other.m_name;
    return true;
}

bool CImageSurface::CopyImage(const CImage& image)
{
    if (!CopyFromAs32(image))
        return false;
    LoadLayerInfo();
    return true;
}

bool CImageSurface::TakeImage(CImage& image)
{
    if (!image.IsValid() || !TakeOver(image, true) || !ConvertTo32())
        return false;
    LoadLayerInfo();
    return true;
}

bool CImageSurface::IsOpaque() const
{
    if (!IsValid() || GetBitCount() != 32)
        return true;
    for (int row = 0; row < GetHeight(); ++row) {
        const BYTE* alpha = GetRow(row) + 3;
        for (int x = 0; x < GetWidth(); ++x, alpha += 4) {
            if (*alpha != 255)
                return false;
        }
    }
    return true;
}

void CImageSurface::LoadLayerInfo()
{
    m_name.clear();
    m_visible = true;
    if (!GetExtraBlock())
        return;
    // The record is large (texts of every tag); it lives on the heap.
    const auto info = std::make_unique<ExifInfo>();
    if (!ReadImageExif(*this, info.get()))
        return;
    m_name.assign(info->comment, wcsnlen(info->comment, kMaxNameLength));
    m_visible = info->customRendered != kHiddenLayer;
}

bool CImageSurface::StoreLayerInfo()
{
    if (!GetExtraBlock() && m_name.empty() && m_visible)
        return true;
    const auto info = std::make_unique<ExifInfo>();
    if (GetExtraBlock())
        ReadImageExif(*this, info.get());
    const size_t length = m_name.size() < kMaxNameLength ? m_name.size() : kMaxNameLength;
    std::memset(info->comment, 0, sizeof(info->comment));
    std::wmemcpy(info->comment, m_name.c_str(), length);
    info->customRendered = m_visible ? kVisibleLayer : kHiddenLayer;
    std::memset(info->software, 0, sizeof(info->software));
    std::strcpy(info->software, "Pixavon");
    return WriteImageExif(*this, *info);
}

} // namespace paint
