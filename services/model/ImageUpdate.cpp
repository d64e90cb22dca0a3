#include "base/core/Platform.h"

#include "services/model/ImageUpdate.h"

#include <new>
#include <utility>

namespace {

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

uint64_t ValueOrZero(const uint64_t* value)
{
    return value != nullptr ? *value : 0;
}

// A copy of location owned by the caller; engaged unless location is null or
// the copy failed, which clone tells apart.
CKnownPtr<ILocation> CloneLocation(ILocation* location, bool& failed)
{
    CKnownPtr<ILocation> clone(location != nullptr ? location->Clone() : nullptr);
    failed = location != nullptr && !clone;
    return clone;
}

CKnownPtr<IImageUpdate> CloneUpdate(IImageUpdate* update, bool& failed)
{
    CKnownPtr<IImageUpdate> clone(update != nullptr ? update->Clone() : nullptr);
    failed = update != nullptr && !clone;
    return clone;
}

} // namespace

CImageUpdate::CImageUpdate(const CImageUpdate& other)
    : IImageUpdate(other), m_index(other.m_index), m_sourceUri(other.m_sourceUri), m_mask(other.m_mask),
      m_uri(other.m_uri), m_name(other.m_name), m_format(other.m_format), m_extension(other.m_extension),
      m_description(other.m_description), m_text7(other.m_text7), m_imageSize(other.m_imageSize),
      m_fileSize(other.m_fileSize), m_modifiedTime(other.m_modifiedTime), m_createdTime(other.m_createdTime),
      m_itemFlags(other.m_itemFlags), m_itemFlagsMask(other.m_itemFlagsMask), m_frameCount(other.m_frameCount)
{
    bool failed = false;
    m_location = CloneLocation(other.m_location.Get(), failed);
    m_nested = CloneUpdate(other.m_nested.Get(), failed);
}

CImageUpdate::~CImageUpdate() = default;

CImageUpdate* CImageUpdate::Create()
{
    return new (std::nothrow) CImageUpdate();
}

int CImageUpdate::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IImageUpdate))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageUpdate*>(this);
    return 1;
}

void CImageUpdate::Release()
{
    delete this;
}

uint32_t CImageUpdate::GetMask()
{
    return m_mask;
}

int CImageUpdate::SetMask(uint32_t mask)
{
    // A bit that names no field would travel on to whoever applies the
    // record and be taken for a field added later.
    if ((mask & ~static_cast<uint32_t>(kUpdateKnownBits)) != 0)
        return -1;
    m_mask = mask;
    return 1;
}

int CImageUpdate::GetIndex()
{
    return m_index;
}

void CImageUpdate::SetIndex(int index)
{
    m_index = index;
}

const wchar_t* CImageUpdate::GetSourceUri()
{
    return m_sourceUri;
}

void CImageUpdate::SetSourceUri(const wchar_t* uri)
{
    if (uri != nullptr)
        m_sourceUri = uri;
}

const wchar_t* CImageUpdate::GetUri()
{
    return m_uri;
}

void CImageUpdate::SetUri(const wchar_t* uri)
{
    if (uri != nullptr)
        m_uri = uri;
}

ILocation* CImageUpdate::GetLocation()
{
    return m_location.Get();
}

void CImageUpdate::SetLocation(ILocation* location)
{
    m_location.Attach(location);
}

const wchar_t* CImageUpdate::GetName()
{
    return m_name;
}

void CImageUpdate::SetName(const wchar_t* name)
{
    if (name != nullptr)
        m_name = name;
}

const wchar_t* CImageUpdate::GetFormat()
{
    return m_format;
}

void CImageUpdate::SetFormat(const wchar_t* format)
{
    if (format != nullptr)
        m_format = format;
}

const wchar_t* CImageUpdate::GetExtension()
{
    return m_extension;
}

void CImageUpdate::SetExtension(const wchar_t* extension)
{
    if (extension != nullptr)
        m_extension = extension;
}

const uint64_t* CImageUpdate::GetImageSize()
{
    return &m_imageSize;
}

void CImageUpdate::SetImageSize(const uint64_t* size)
{
    if (size != nullptr)
        m_imageSize = *size;
}

int64_t CImageUpdate::GetFileSize()
{
    return m_fileSize;
}

void CImageUpdate::SetFileSize(int64_t size)
{
    m_fileSize = size;
}

const uint64_t* CImageUpdate::GetModifiedTime()
{
    return &m_modifiedTime;
}

void CImageUpdate::SetModifiedTime(const uint64_t* time)
{
    if (time != nullptr)
        m_modifiedTime = *time;
}

const uint64_t* CImageUpdate::GetCreatedTime()
{
    return &m_createdTime;
}

void CImageUpdate::SetCreatedTime(const uint64_t* time)
{
    if (time != nullptr)
        m_createdTime = *time;
}

const wchar_t* CImageUpdate::GetDescription()
{
    return m_description;
}

void CImageUpdate::SetDescription(const wchar_t* description)
{
    if (description != nullptr)
        m_description = description;
}

const wchar_t* CImageUpdate::GetText7()
{
    return m_text7;
}

void CImageUpdate::SetText7(const wchar_t* text)
{
    if (text != nullptr)
        m_text7 = text;
}

uint32_t CImageUpdate::GetItemFlags(uint32_t* mask)
{
    if (mask != nullptr)
        *mask = m_itemFlagsMask;
    return m_itemFlags;
}

uint32_t CImageUpdate::SetItemFlags(uint32_t value, uint32_t mask)
{
    m_itemFlags = (m_itemFlags & ~mask) | (value & mask);
    m_itemFlagsMask |= mask;
    return m_itemFlags;
}

int CImageUpdate::CopyFrom(IImageUpdate* other)
{
    if (other == nullptr)
        return 0;
    if (other == this)
        return 1;
    // Clone first: a copy that cannot be made leaves this record as it was.
    bool locationFailed = false;
    bool nestedFailed = false;
    CKnownPtr<ILocation> location = CloneLocation(other->GetLocation(), locationFailed);
    CKnownPtr<IImageUpdate> nested = CloneUpdate(other->GetNested(), nestedFailed);
    if (locationFailed || nestedFailed)
        return 0;
    m_index = other->GetIndex();
    m_sourceUri = OrEmpty(other->GetSourceUri());
    m_mask = other->GetMask();
    m_uri = OrEmpty(other->GetUri());
    m_name = OrEmpty(other->GetName());
    m_format = OrEmpty(other->GetFormat());
    m_extension = OrEmpty(other->GetExtension());
    m_description = OrEmpty(other->GetDescription());
    m_text7 = OrEmpty(other->GetText7());
    m_imageSize = ValueOrZero(other->GetImageSize());
    m_fileSize = other->GetFileSize();
    m_modifiedTime = ValueOrZero(other->GetModifiedTime());
    m_createdTime = ValueOrZero(other->GetCreatedTime());
    m_itemFlags = other->GetItemFlags(&m_itemFlagsMask);
    m_frameCount = other->GetFrameCount();
    m_location = std::move(location);
    m_nested = std::move(nested);
    return 1;
}

int CImageUpdate::Merge(IImageUpdate* other)
{
    if (other == nullptr || other == this)
        return 1;
    const uint32_t mask = other->GetMask();
    m_mask |= mask;
    if (mask & kUpdateUri)
        m_uri = OrEmpty(other->GetUri());
    if (mask & kUpdateName)
        m_name = OrEmpty(other->GetName());
    if (mask & kUpdateFormat)
        m_format = OrEmpty(other->GetFormat());
    if (mask & kUpdateExtension)
        m_extension = OrEmpty(other->GetExtension());
    if (mask & kUpdateDescription)
        m_description = OrEmpty(other->GetDescription());
    if (mask & kUpdateText7)
        m_text7 = OrEmpty(other->GetText7());
    if (mask & kUpdateImageSize)
        m_imageSize = ValueOrZero(other->GetImageSize());
    if (mask & kUpdateFileSize)
        m_fileSize = other->GetFileSize();
    if (mask & kUpdateModifiedTime)
        m_modifiedTime = ValueOrZero(other->GetModifiedTime());
    if (mask & kUpdateCreatedTime)
        m_createdTime = ValueOrZero(other->GetCreatedTime());
    if (mask & kUpdateItemFlags) {
        uint32_t flagsMask = 0;
        const uint32_t value = other->GetItemFlags(&flagsMask);
        SetItemFlags(value, flagsMask);
    }
    if (mask & kUpdateFrameCount)
        m_frameCount = other->GetFrameCount();
    if (mask & kUpdateLocation) {
        bool failed = false;
        m_location = CloneLocation(other->GetLocation(), failed);
    }
    return 1;
}

IImageUpdate* CImageUpdate::GetNested()
{
    return m_nested.Get();
}

void CImageUpdate::SetNested(IImageUpdate* nested)
{
    m_nested.Attach(nested);
}

IImageUpdate* CImageUpdate::Clone()
{
    CKnownPtr<CImageUpdate> clone(Create());
    if (!clone || !clone->CopyFrom(this))
        return nullptr;
    return clone.Detach();
}

int CImageUpdate::GetFrameCount()
{
    return m_frameCount;
}

void CImageUpdate::SetFrameCount(int count)
{
    m_frameCount = count;
}
