#include "base/core/Platform.h"

#include "services/model/ImageSourceBase.h"

#include "base/core/Result.h"

namespace {

uint64_t FileTimeValue(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

int SetText(CString& field, const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    field = text;
    return 1;
}

} // namespace

CImageSourceBase::CImageSourceBase(ISourceProvider* provider) : m_provider(provider) {}

CImageSourceBase::~CImageSourceBase() = default;

int CImageSourceBase::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IImageSource))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageSource*>(this);
    return 1;
}

void CImageSourceBase::Release()
{
    delete this;
}

ISourceProvider* CImageSourceBase::GetProvider()
{
    return m_provider;
}

const wchar_t* CImageSourceBase::GetUri()
{
    return m_uri;
}

int CImageSourceBase::GetUriLength()
{
    return static_cast<int>(m_uri.GetLength());
}

int CImageSourceBase::SetUri(const wchar_t* uri)
{
    return SetText(m_uri, uri);
}

ILocation* CImageSourceBase::GetLocation()
{
    return nullptr;
}

int CImageSourceBase::SetLocation(ILocation* location)
{
    if (location != nullptr)
        location->Release();
    return 0;
}

const wchar_t* CImageSourceBase::GetName()
{
    return m_name;
}

int CImageSourceBase::SetName(const wchar_t* name)
{
    // Callers of the name setter have always been told 0, whatever happened.
    SetText(m_name, name);
    return 0;
}

const wchar_t* CImageSourceBase::GetFormat()
{
    return m_format;
}

int CImageSourceBase::SetFormat(const wchar_t* format)
{
    return SetText(m_format, format);
}

const wchar_t* CImageSourceBase::GetExtension()
{
    return m_extension;
}

int CImageSourceBase::SetExtension(const wchar_t* extension)
{
    return SetText(m_extension, extension);
}

int CImageSourceBase::GetWidth()
{
    return m_width;
}

int CImageSourceBase::SetWidth(int width)
{
    if (width < 0)
        return 0;
    m_width = width;
    return 1;
}

int CImageSourceBase::GetHeight()
{
    return m_height;
}

int CImageSourceBase::SetHeight(int height)
{
    if (height < 0)
        return 0;
    m_height = height;
    return 1;
}

int64_t CImageSourceBase::GetFileSize()
{
    return m_fileSize;
}

int CImageSourceBase::SetFileSize(int64_t size)
{
    m_fileSize = size;
    return 1;
}

int CImageSourceBase::GetModifiedTime(uint64_t* time)
{
    if (time == nullptr)
        return 0;
    *time = m_modifiedTime;
    return 1;
}

int CImageSourceBase::SetModifiedTime(const uint64_t* time)
{
    if (time == nullptr)
        return 0;
    m_modifiedTime = *time;
    return 1;
}

int CImageSourceBase::GetCreatedTime(uint64_t* time)
{
    if (time == nullptr)
        return 0;
    *time = m_createdTime;
    return 1;
}

int CImageSourceBase::SetCreatedTime(const uint64_t* time)
{
    if (time == nullptr)
        return 0;
    m_createdTime = *time;
    return 1;
}

int CImageSourceBase::Reserved24()
{
    return kResultNotSupported;
}

int CImageSourceBase::GetParentUri(IString* parent)
{
    return 0;
}

int CImageSourceBase::GetItemFlags()
{
    return static_cast<int>(m_itemFlags);
}

void CImageSourceBase::SetItemFlags(int flags)
{
    m_itemFlags = static_cast<uint32_t>(flags);
}

int CImageSourceBase::RevealInShell(HWND owner, int testOnly)
{
    return 0;
}

int CImageSourceBase::CopyUriTo(IString* uri)
{
    if (uri == nullptr)
        return 0;
    return uri->SetString(m_uri) == 0 ? 1 : 0;
}

IAttributes* CImageSourceBase::GetAttributes()
{
    return m_attributes.Get();
}

void CImageSourceBase::SetAttributes(IAttributes* attributes)
{
    m_attributes.Attach(attributes);
}

const wchar_t* CImageSourceBase::GetDescription()
{
    return m_description;
}

int CImageSourceBase::SetDescription(const wchar_t* description)
{
    return SetText(m_description, description);
}

const wchar_t* CImageSourceBase::GetDecryptedName()
{
    return m_decryptedName;
}

int CImageSourceBase::SetDecryptedName(const wchar_t* name)
{
    return SetText(m_decryptedName, name);
}

int CImageSourceBase::GetFrameCount()
{
    return m_frameCount;
}

int CImageSourceBase::SetFrameCount(int count)
{
    m_frameCount = count;
    return 1;
}

void CImageSourceBase::SetItemFlag(uint32_t mask, bool on)
{
    m_itemFlags = on ? (m_itemFlags | mask) : (m_itemFlags & ~mask);
}

int CImageSourceBase::HasItemFlag(uint32_t mask) const
{
    return (m_itemFlags & mask) != 0 ? 1 : 0;
}

int CImageSourceBase::UpdateFromFileSystem()
{
    ReadFileFacts(m_uri);
    return 1;
}

void CImageSourceBase::ReadFileFacts(const wchar_t* path)
{
    m_fileSize = -1;
    m_modifiedTime = 0;
    m_createdTime = 0;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (path == nullptr || path[0] == L'\0' || !::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        m_fileSize = 0;
    else
        m_fileSize =
            static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    m_modifiedTime = FileTimeValue(data.ftLastWriteTime);
    m_createdTime = FileTimeValue(data.ftCreationTime);
}
