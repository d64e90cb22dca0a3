#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceManager.h"

namespace test {

// A source provider that is enabled, searches everything and serves nothing:
// the tests' providers override only what they script.
class CStubSourceProvider : public ISourceProvider
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L""; }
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
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

} // namespace test
