#pragma once

#include "base/core/Platform.h"

#include "sources/common/SourceProviderBase.h"

class CServiceResource;

// Lists a module's image resources. Any "resource" address and any path
// ending in exe or dll may be searched; a module counts as a container file
// only while the service's "ResourceAsFolder" is set.
class CSourceProviderResource final : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderResource(CServiceResource* service);

    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // A resource's parent is its module; a module's is the folder it is in.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderResource() override = default;

private:
    CServiceResource* m_serviceResource;
};
