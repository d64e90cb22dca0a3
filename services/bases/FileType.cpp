#include "base/core/Platform.h"

#include "services/bases/FileType.h"

CFileType::CFileType(const wchar_t* extension, const wchar_t* description, int flags, int formatId)
    : m_extension(extension), m_description(description), m_flags(flags), m_formatId(formatId)
{}

CFileType::CFileType(const CFileType& other)
    : IFileType(other), m_extension(other.m_extension), m_description(other.m_description),
      m_flags(other.m_flags), m_formatId(other.m_formatId)
{}

CFileType& CFileType::operator=(const CFileType& other)
{
    m_extension = other.m_extension;
    m_description = other.m_description;
    m_flags = other.m_flags;
    m_formatId = other.m_formatId;
    return *this;
}

CFileType::~CFileType() = default;

int CFileType::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IFileType))
        return 0;
    if (object != nullptr)
        *object = static_cast<IFileType*>(this);
    return 1;
}

void CFileType::Release()
{
    delete this;
}

const wchar_t* CFileType::GetExtension()
{
    return m_extension;
}

const wchar_t* CFileType::GetDescription()
{
    return m_description;
}

int CFileType::GetFlags()
{
    return m_flags;
}

int CFileType::GetFormatId()
{
    return m_formatId;
}

int CFileType::HasFlags(int mask) const
{
    return (m_flags & mask) != 0 ? 1 : 0;
}

void CFileType::SetFlags(int mask, bool on)
{
    m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
}
