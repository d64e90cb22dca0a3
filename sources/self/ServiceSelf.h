#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "sources/common/BuiltInServiceBase.h"

// The Self service: a running image package or screen saver browses and
// reads the images packed into its own executable. Its source provider lists
// the package's entries, its data provider reads one entry, both through the
// package reader, with passwords remembered by or asked for through the
// host's password provider. Key and settings section "Self"; registered in
// the package and screen-saver run modes only.
//
// Addresses: the package is the executable's full path; an image is that
// path, "\" and the entry name (C:\Shows\Trip.exe\3.jpg), letters compared
// without regard to case. Nothing outside the own executable is opened.
//
// Made and initialised by the service manager on the main thread; its
// providers make one worker per request, which runs on the caller's thread
// and opens the package anew.
class CServiceSelf final : public CBuiltInServiceBase
{
public:
    static constexpr const wchar_t* kKey = L"Self";

    // The package is the running executable; tests name a package file of
    // their own instead.
    CServiceSelf();
    explicit CServiceSelf(const wchar_t* packagePath);

    // Keeps the manager, reads "ServiceEnabled" and makes the providers:
    // source, data; 1.
    int Initialize(IServiceManager* manager) override;

    // The package's path: empty when the executable's path cannot be read.
    const CString& GetPackagePath() const { return m_packagePath; }

private:
    ~CServiceSelf() override;

    void LoadText(UINT id, CString& text) override;

    CString m_packagePath;
};
