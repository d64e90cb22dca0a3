#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ProviderBase.h"
#include "plugins/Quillset/service/ServiceQuillset.h"

namespace quillset {

// What the seven providers of the brush-set service share: the kit's
// provider slots (texts from the string table, the enable flag under the
// provider's own key in the "Quillset" section) and the service they belong
// to, which their workers read the brush colour and the host's manager from.
//
// Made and released by the service's provider list on the main thread; the
// host may call their tests from its search and loader threads.
template <class TInterface, const GUID& Kind>
class CProviderQuillset : public kit::CProviderBase<TInterface, Kind>
{
public:
    CServiceQuillset* GetQuillsetService() const { return m_quillset; }

protected:
    CProviderQuillset(CServiceQuillset* service, const wchar_t* key, UINT nameId, UINT descriptionId)
        : kit::CProviderBase<TInterface, Kind>(service, key, nameId, descriptionId), m_quillset(service)
    {}
    ~CProviderQuillset() override = default;

private:
    CServiceQuillset* m_quillset;
};

} // namespace quillset
