#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

// A service's provider enumerator that its service fills once, in the order
// the service manager is to file them, and releases with itself. The built-in
// sources build theirs in their service's constructor:
//
//   CProviderList* list = new (std::nothrow) CProviderList(this);
//   list->Add(new (std::nothrow) CSourceProviderClipboard(this));
//   ...
//
// A provider that could not be made (null) is left out. One thread at a
// time, like every enumerator.
class CProviderList final : public CEnumBasic<IEnumProviders, IProvider, IID_IEnumProviders>
{
public:
    explicit CProviderList(IKnown* owner) : CEnumBasic(owner) {}

    // Takes the provider.
    void Add(IProvider* provider) { Append(provider); }

protected:
    ~CProviderList() override = default;
};
