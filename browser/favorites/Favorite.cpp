#include "base/core/Platform.h"

#include "browser/favorites/Favorite.h"

#include <cwchar>

CFavorite::CFavorite(const CFavorite& other) : IFavorite(other)
{
    *this = other;
}

CFavorite& CFavorite::operator=(const CFavorite& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_addresses = other.m_addresses;
    m_filter = other.m_filter;
    return *this;
}

CFavorite::~CFavorite() = default;

int CFavorite::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IFavorite))
        return 0;
    if (object != nullptr)
        *object = static_cast<IFavorite*>(this);
    return 1;
}

void CFavorite::Release()
{
    delete this;
}

int CFavorite::GetUri(int index, wchar_t* buffer, int* length)
{
    if (length == nullptr || index < 0 || index >= m_addresses.GetSize())
        return 0;
    const CString& address = m_addresses[index];
    const size_t size = address.GetLength();
    if (buffer == nullptr) {
        *length = static_cast<int>(size + 1);
        return 1;
    }
    if (*length <= 0)
        return 0;
    const size_t copied = size < static_cast<size_t>(*length - 1) ? size : static_cast<size_t>(*length - 1);
    wmemcpy(buffer, address.GetText(), copied);
    buffer[copied] = L'\0';
    *length = static_cast<int>(copied + 1);
    return 1;
}
