#pragma once

#include "base/core/Platform.h"

#include "browser/items/ImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "services/model/ImageSourceBase.h"

#include "base/graphics/GdiOwners.h"

#include <cstdint>
#include <vector>

namespace test {

// A plain image source that counts its releases in a counter the test owns,
// so a test sees a double release (2) or a leak (0) after the item is gone.
// A timeless source fails both time queries, as a source that cannot read
// its file's times does.
class CCountingSource : public CImageSourceBase
{
public:
    explicit CCountingSource(int* releases = nullptr) : CImageSourceBase(nullptr), m_releases(releases) {}

    void Release() override
    {
        if (m_releases != nullptr)
            ++*m_releases;
        CImageSourceBase::Release();
    }
    int GetModifiedTime(uint64_t* time) override
    {
        return m_timeless ? 0 : CImageSourceBase::GetModifiedTime(time);
    }
    int GetCreatedTime(uint64_t* time) override
    {
        return m_timeless ? 0 : CImageSourceBase::GetCreatedTime(time);
    }

    void SetTimeless(bool timeless) { m_timeless = timeless; }

private:
    int* m_releases;
    bool m_timeless = false;
};

// What a generated source carries; empty texts and zero values stay unset.
struct SourceSpec
{
    const wchar_t* uri = L"";
    const wchar_t* name = L"";
    const wchar_t* decryptedName = L"";
    const wchar_t* extension = L"";
    int flags = 0;
    int width = 0;
    int height = 0;
    int64_t fileSize = -1;
    uint64_t modified = 0;
    uint64_t created = 0;
    int frames = -1;
    bool timeless = false;
};

inline CCountingSource* MakeSource(const SourceSpec& spec, int* releases = nullptr)
{
    CCountingSource* source = new CCountingSource(releases);
    source->SetUri(spec.uri);
    source->SetName(spec.name);
    source->SetDecryptedName(spec.decryptedName);
    source->SetExtension(spec.extension);
    source->SetItemFlags(spec.flags);
    source->SetWidth(spec.width);
    source->SetHeight(spec.height);
    source->SetFileSize(spec.fileSize);
    if (spec.modified != 0)
        source->SetModifiedTime(&spec.modified);
    if (spec.created != 0)
        source->SetCreatedTime(&spec.created);
    source->SetFrameCount(spec.frames);
    source->SetTimeless(spec.timeless);
    return source;
}

inline CImageItem* MakeItem(const SourceSpec& spec, int* releases = nullptr)
{
    return new CImageItem(MakeSource(spec, releases));
}

// A decoded image with a fixed answer to each question the item asks, an
// optional metadata set it owns, and a release counter.
class CFakeImage final : public IImage
{
public:
    CFakeImage(int width, int height, int* releases = nullptr)
        : m_width(width), m_height(height), m_releases(releases)
    {}

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override
    {
        if (m_releases != nullptr)
            ++*m_releases;
        if (m_attributes != nullptr)
            m_attributes->Release();
        delete this;
    }
    int GetSize(int* size) override
    {
        if (size == nullptr || m_width <= 0 || m_height <= 0)
            return 0;
        size[0] = m_width;
        size[1] = m_height;
        return 1;
    }
    int Draw(HDC, const RECT*, const RECT*, const uint32_t*, int, int, DrawCache*) override { return 0; }
    uint32_t GetMemorySize() override { return static_cast<uint32_t>(m_width * m_height * 4); }
    int Save(IImageData*) override { return -1; }
    int GetXDpi() override { return 96; }
    int GetYDpi() override { return 96; }
    int GetBitCount() override { return m_bitCount; }
    int HasTransparency() override { return m_transparent; }
    int GetFrameCount() override { return 1; }
    int Resize(int, int, int, bool, bool, void*, IImage**) override { return 0; }
    int Rotate(int) override { return 0; }
    int Flip(int) override { return 0; }
    void Cancel() override {}
    IAttributes* GetAttributes() override { return m_attributes; }
    void SetAttributes(IAttributes* attributes) override
    {
        if (m_attributes != nullptr && m_attributes != attributes)
            m_attributes->Release();
        m_attributes = attributes;
    }
    IAttributes* DetachAttributes() override
    {
        IAttributes* attributes = m_attributes;
        m_attributes = nullptr;
        return attributes;
    }
    IAttribute* GetAttribute(int) override { return nullptr; }

    void SetColor(int bitCount, int transparent)
    {
        m_bitCount = bitCount;
        m_transparent = transparent;
    }

private:
    ~CFakeImage() = default;

    int m_width;
    int m_height;
    int* m_releases;
    int m_bitCount = 24;
    int m_transparent = 0;
    IAttributes* m_attributes = nullptr;
};

// A decoded image that paints its destination in one colour and keeps the
// rectangles it was drawn at (when given a list).
class CPaintingImage final : public IImage
{
public:
    CPaintingImage(int width, int height, COLORREF color, std::vector<RECT>* draws)
        : m_width(width), m_height(height), m_color(color), m_draws(draws)
    {}

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int GetSize(int* size) override
    {
        size[0] = m_width;
        size[1] = m_height;
        return 1;
    }
    int Draw(HDC dc, const RECT* destination, const RECT*, const uint32_t*, int, int, DrawCache*) override
    {
        if (m_draws != nullptr)
            m_draws->push_back(*destination);
        CGdiObject<HBRUSH> brush(CreateSolidBrush(m_color));
        FillRect(dc, destination, brush.Get());
        return 1;
    }
    uint32_t GetMemorySize() override { return static_cast<uint32_t>(m_width * m_height * 4); }
    int Save(IImageData*) override { return -1; }
    int GetXDpi() override { return 96; }
    int GetYDpi() override { return 96; }
    int GetBitCount() override { return 24; }
    int HasTransparency() override { return 0; }
    int GetFrameCount() override { return 1; }
    int Resize(int, int, int, bool, bool, void*, IImage**) override { return 0; }
    int Rotate(int) override { return 0; }
    int Flip(int) override { return 0; }
    void Cancel() override {}
    IAttributes* GetAttributes() override { return nullptr; }
    void SetAttributes(IAttributes*) override {}
    IAttributes* DetachAttributes() override { return nullptr; }
    IAttribute* GetAttribute(int) override { return nullptr; }

private:
    ~CPaintingImage() = default;

    int m_width;
    int m_height;
    COLORREF m_color;
    std::vector<RECT>* m_draws;
};

} // namespace test
