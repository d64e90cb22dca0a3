#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/resource/ResourceEnumerator.h"

class IServiceManager;

// One listing of a module: every resource the query names that the service
// manager can read and decode becomes an item "resource:///" path "?"
// query, named value "." extension. Runs on the search thread.
class CSourceServiceResource final : public CSourceServiceBase, public CResourceEnumHandler
{
public:
    CSourceServiceResource(ISourceProvider* provider, IServiceManager* manager);

    bool IsCancelled() override;
    int OnResource(const wchar_t* query, const wchar_t* name, const wchar_t* extension) override;

protected:
    ~CSourceServiceResource() override = default;
    // -1 without a controller or when the module does not load or the query
    // is malformed; -7 for an address that is not a module's.
    int OnSearch(const wchar_t* uri) override;

private:
    IServiceManager* m_manager;
    CString m_uri;
    CString m_path;
};
