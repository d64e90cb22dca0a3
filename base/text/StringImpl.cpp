#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "base/text/StringImpl.h"

#include <cwchar>

CStringImpl::~CStringImpl() = default;

int CStringImpl::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IString))
        return 0;
    if (object != nullptr)
        *object = static_cast<IString*>(this);
    return 1;
}

void CStringImpl::Release()
{
    delete this;
}

const wchar_t* CStringImpl::GetString() const
{
    return m_string.GetText();
}

int CStringImpl::SetString(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    m_string.Assign(text);
    // Assign leaves the string empty when it cannot allocate the copy.
    if (text[0] != L'\0' && m_string.IsEmpty())
        return kResultOutOfMemory;
    return kResultOk;
}
