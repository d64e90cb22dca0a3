#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

// Desktop window manager attributes through Dwmapi, bound at run time; E_FAIL
// without it. The process's instance (GetDwmAPI) is built on first use and
// read-only afterwards.
class CDwmAPI
{
public:
    struct Table
    {
        HRESULT(WINAPI* setWindowAttribute)(HWND, DWORD, const void*, DWORD);
    };

    // Loads Dwmapi from the system folder.
    CDwmAPI();
    // The given entry point and no library: an empty table is a system
    // without Dwmapi, a function of the test's own records the calls.
    explicit CDwmAPI(const Table& table) : m_table(table) {}
    virtual ~CDwmAPI() = default;
    CDwmAPI(const CDwmAPI&) = delete;
    CDwmAPI& operator=(const CDwmAPI&) = delete;

    bool IsLoaded() const { return m_library.Get() != nullptr; }
    HRESULT SetWindowAttribute(HWND window, DWORD attribute, const void* value, DWORD size) const;

private:
    Table m_table{};
    CLibraryHandle m_library;
};

const CDwmAPI& GetDwmAPI();
