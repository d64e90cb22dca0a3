#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/ServiceManager.h"
#include "support/FakeServiceManager.h"
#include "support/RecordingControllers.h"
#include "support/ScriptedPasswords.h"

#include <atomic>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace test {

// A manager for the search: every existing file is readable, the listed
// extensions decode, and files of the claimed extension belong to another
// source provider (as archives do).
class CSearchManager : public CFakeServiceManager
{
public:
    std::set<std::wstring> decodable{L"jpg", L"png"};
    std::wstring claimed = L"zip";
    ISourceProvider* claimant = nullptr;

    int HasDataProvider(const wchar_t* uri) override
    {
        return GetFileAttributesW(uri) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
    }
    int HasDecodeProvider(const wchar_t* extension) override
    {
        return decodable.count(Lower(extension)) != 0 ? 1 : 0;
    }
    ISourceProvider* FindSourceProviderEx(const wchar_t* uri, int* kind) override
    {
        const wchar_t* dot = wcsrchr(uri, L'.');
        if (claimant == nullptr || dot == nullptr || Lower(dot + 1) != claimed)
            return nullptr;
        if (kind != nullptr)
            *kind = 1;
        return claimant;
    }

private:
    static std::wstring Lower(const wchar_t* text)
    {
        std::wstring lower(text);
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(towlower(c));
        return lower;
    }
};

} // namespace test
