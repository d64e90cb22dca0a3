#pragma once

#include "base/core/Platform.h"

#include "base/text/StringImpl.h"
#include "services/support/FakeServiceManager.h"

#include <cwchar>

namespace test {

// A source provider whose ResolveUri answers a scripted result and text, and
// records the URIs it was asked about.
class CFakeResolvingProvider : public ISourceProvider
{
public:
    int resolveResult = 1;
    const wchar_t* resolvedText = L"";
    CStringArray askedUris;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"fake"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t*) override { return 1; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override
    {
        if (worker != nullptr)
            *worker = nullptr;
        return 0;
    }
    int ResolveUri(const wchar_t* uri, IString* resolved) override
    {
        askedUris.Add(CString(uri));
        if (resolveResult > 0 && resolved != nullptr)
            resolved->SetString(resolvedText);
        return resolveResult;
    }
};

// Answers the fake provider for URIs that begin with its prefix, nothing for
// the others.
class CFakeSourceManager : public CFakeServiceManager
{
public:
    CFakeResolvingProvider provider;
    const wchar_t* prefix = L"fake:";

    ISourceProvider* FindSourceProvider(const wchar_t* uri) override
    {
        if (uri == nullptr || wcsncmp(uri, prefix, wcslen(prefix)) != 0)
            return nullptr;
        return &provider;
    }
};

} // namespace test
