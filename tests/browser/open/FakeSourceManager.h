#pragma once

#include "base/core/Platform.h"

#include "base/text/StringImpl.h"
#include "services/support/StubSourceProvider.h"
#include "support/FakeServiceManager.h"

#include <cwchar>

namespace test {

// A source provider whose ResolveUri answers a scripted result and text, and
// records the URIs it was asked about.
class CFakeResolvingProvider : public CStubSourceProvider
{
public:
    int resolveResult = 1;
    const wchar_t* resolvedText = L"";
    CStringArray askedUris;

    const wchar_t* GetName() override { return L"fake"; }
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
