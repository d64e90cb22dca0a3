#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"
#include "sources/self/SelfText.h"
#include "sources/self/ServiceSelf.h"

// Both providers of the Self service are CSourceProviderBase over the
// service's texts, their flags kept in the section "Self", and hold the
// package's path taken when they are made.
template <class TInterface, const GUID& Kind>
class CProviderSelf : public CSourceProviderBase<TInterface, Kind>
{
public:
    CServiceSelf* GetSelfService() { return static_cast<CServiceSelf*>(this->GetService()); }
    const CString& GetPackagePath() const { return m_packagePath; }

protected:
    CProviderSelf(CServiceSelf* service, const wchar_t* valueName, UINT nameId, UINT descriptionId)
        : CSourceProviderBase<TInterface, Kind>(service, valueName, kSelfTexts, kSelfTextCount, nameId,
                                                descriptionId),
          m_packagePath(service->GetPackagePath())
    {}

private:
    CString m_packagePath;
};

class CSourceProviderSelf final : public CProviderSelf<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderSelf(CServiceSelf* service);

    // The program's icon at the size.
    HICON GetIcon(int reserved, int size) override;
    // The package's own path only.
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

class CDataProviderSelf final : public CProviderSelf<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderSelf(CServiceSelf* service);

    // An address whose folder part is the package's path.
    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;
};
