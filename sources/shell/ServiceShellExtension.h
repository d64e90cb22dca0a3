#pragma once

#include "base/core/Platform.h"

#include "sources/common/BuiltInServiceBase.h"
#include "sources/common/SourceProviderBase.h"

// The built-in service that browses the shell namespace, key
// "ShellExtension": folders without a file-system path (those that shell
// extensions provide) open by "shell:///" + their parsing name, their
// subfolders and images are listed, images that exist only as shell streams
// are read through IStream, and a folder read as an image gives its folder
// picture. Owns its source and data providers.
//
// Made, initialised and released by the service manager on the main thread;
// its workers run on the browser's search thread and the loader's threads.
class CServiceShellExtension final : public CBuiltInServiceBase
{
public:
    CServiceShellExtension();

protected:
    ~CServiceShellExtension() override;

    void LoadText(UINT id, CString& text) override;
};

// Lists a shell folder: any "shell" address may be searched, and every one
// is a container (not a container file).
class CSourceProviderShellExtension final : public CSourceProviderBase<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderShellExtension(IService* service);

    // The program's icon 214 at the size; shared, never destroyed by callers.
    HICON GetIcon(int, int size) override;
    int CanSearch(const wchar_t* uri) override;
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override;
    // "shell:///" followed by the canonical form of the address's parsing
    // name; 0 for an address that is not a shell address or without a
    // desktop folder. Runs on a thread that has entered COM.
    int ResolveUri(const wchar_t* uri, IString* resolved) override;

protected:
    ~CSourceProviderShellExtension() override = default;
};

// Reads a shell item's stream, or a shell folder's picture.
class CDataProviderShellExtension final : public CSourceProviderBase<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderShellExtension(IService* service);

    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

protected:
    ~CDataProviderShellExtension() override = default;
};
