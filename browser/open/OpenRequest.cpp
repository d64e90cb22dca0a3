#include "base/core/Platform.h"

#include "browser/open/OpenRequest.h"

COpenRequest::COpenRequest(const wchar_t* address, int32_t dontRememberFlag) : dontRemember(dontRememberFlag)
{
    if (address != nullptr)
        addresses.Add(CString(address));
}

COpenRequest::COpenRequest(const CStringArray& addressList, int32_t dontRememberFlag)
    : addresses(addressList), dontRemember(dontRememberFlag)
{}

void COpenRequest::Clear()
{
    addresses.RemoveAll();
    selectName = 0;
    nameToSelect = L"";
    dontRemember = 0;
}
