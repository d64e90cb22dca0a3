#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/ServiceManager.h"
#include "services/support/FakeServiceManager.h"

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
    IPasswordProvider* passwords = nullptr;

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
    IPasswordProvider* GetPasswordProvider() override { return passwords; }

private:
    static std::wstring Lower(const wchar_t* text)
    {
        std::wstring lower(text);
        for (wchar_t& c : lower)
            c = static_cast<wchar_t>(towlower(c));
        return lower;
    }
};

// What the search handed over, in order.
struct CFoundItem
{
    std::wstring uri;
    std::wstring name;
    std::wstring extension;
    std::wstring decryptedName;
    int flags;
};

// Records every item and owns it; cancels once cancelAfter items arrived
// (-1: never).
class CRecordingController : public ISourceServiceController
{
public:
    std::vector<CFoundItem> items;
    int cancelAfter = -1;
    int silent = 0;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsCancelled() override
    {
        return cancelAfter >= 0 && static_cast<int>(items.size()) >= cancelAfter ? 1 : 0;
    }
    int SetCancelCallback(CancelCallback, void*) override { return 0; }
    int IsSilent() override { return silent; }
    HWND GetOwnerWindow() override { return nullptr; }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override
    {
        m_owned.emplace_back(source);
        items.push_back({source->GetUri(), source->GetName(), source->GetExtension(),
                         source->GetDecryptedName(), source->GetItemFlags()});
        return 0;
    }
    int SetPositionCallback(PositionCallback, void*) override { return 0; }

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const CFoundItem& item : items)
            names.push_back(item.name);
        return names;
    }

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
};

// A password provider with fixed answers that counts the dialogs it would
// have shown.
class CFixedPasswords : public IPasswordProvider
{
public:
    std::wstring known;
    std::wstring asked;
    int enabled = 1;
    std::atomic<int> asks{0};

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    int IsEncryptionEnabled() override { return enabled; }
    int LookupPassword(const wchar_t*, IString* password) override
    {
        if (known.empty())
            return 0;
        password->SetString(known.c_str());
        return 1;
    }
    int AskPassword(HWND, const wchar_t*, IString* password) override
    {
        ++asks;
        if (asked.empty())
            return 0;
        password->SetString(asked.c_str());
        return 1;
    }
    int ResetCancel() override { return 1; }
};

} // namespace test
