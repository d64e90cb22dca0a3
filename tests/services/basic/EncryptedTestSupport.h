// What the tests of encrypted files over the Basic providers share: an access
// that knows the password, a manager that caches thumbnails with the Basic
// encoder, and a count of the cache files left on disk.
#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestManager.h"
#include "services/basic/EncodeProviderBasic.h"
#include "support/FakeSettings.h"

namespace test {

class CKnownPasswordAccess : public CBasicServiceAccess
{
public:
    int IsEncryptionEnabled() override { return 1; }
    int LookupPassword(const wchar_t*, CString& password) override
    {
        password = L"right";
        return 1;
    }
};

class CCachingManager : public CBasicTestManager
{
public:
    explicit CCachingManager(CBasicServiceAccess* access)
        : CBasicTestManager(access), m_encode(new CEncodeProviderBasic(nullptr, access))
    {}
    IPersistentKeyService* GetSettings() override { return &settings; }
    IEncodeProvider* FindEncodeProvider(const wchar_t* extension) override
    {
        return m_encode->IsSupported(extension) != 0 ? m_encode.Get() : nullptr;
    }
    CFakeSettings settings;

private:
    CKnownPtr<CEncodeProviderBasic> m_encode;
};

// The folder ends in a separator.
inline int CountCacheFiles(const CString& folder)
{
    CString pattern(folder);
    pattern += L"thumbnail*.tmp";
    WIN32_FIND_DATAW found;
    CFindHandle find(FindFirstFileW(pattern, &found));
    if (!find)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileW(find, &found));
    return count;
}

} // namespace test
