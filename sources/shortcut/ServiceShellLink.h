#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/common/NestingSourceService.h"
#include "sources/common/SourceServiceSearcher.h"
#include "sources/list/ContainerService.h"

// The ShellLink service, key "ShellLink": a shell shortcut (".lnk") stands
// for what it points to. Its source lists the target (a folder's images, one
// image, or any container another source opens, another shortcut too) and
// its data provider reads the target's bytes, so a shortcut met among a
// folder's items shows its target's picture. Its providers, in this order:
// CSourceProviderShellLink and CDataProviderShellLink. Registered in the
// normal run mode.
class CServiceShellLink final : public CContainerService
{
public:
    CServiceShellLink();

protected:
    ~CServiceShellLink() override = default;
};

// Whether text names a shortcut whose target the program can show: the text
// is the shortcut's plain path or "link:///" followed by it (the scheme in
// any case, no authority, one trailing "/" ignored); the file exists with the
// extension "lnk"; its stored target path names an existing file or folder;
// and the target is a folder, a container some source opens, or a file the
// manager can search and decode. shortcut and target, when given, receive
// the two paths.
//
// A shortcut to a shortcut is tested through the inner one. Shortcuts that
// point at each other in a ring, and chains deeper than
// CSourceServiceSearcher::kMaxDepth, are refused: each thread keeps the
// shortcuts it is testing. Enters COM for the shell's shortcut object when
// the thread has not. Any thread.
bool ResolveLinkUri(IServiceManager* manager, const wchar_t* text, CString* shortcut, CString* target);

class CSourceProviderShellLink final : public CContainerProvider<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderShellLink(IService* service);

    HICON GetIcon(int reserved, int size) override;
    int CanSearch(const wchar_t* uri) override;
    // 1 with kind 1 for a shortcut that resolves.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // The browse address of the folder holding the target, not the shortcut.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    // The target's path.
    int ResolveUri(const wchar_t* uri, IString* resolved) override;

protected:
    ~CSourceProviderShellLink() override = default;
};

class CDataProviderShellLink final : public CContainerProvider<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderShellLink(IService* service);

    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

protected:
    ~CDataProviderShellLink() override = default;
};

// Lists a shortcut's target through the target's own source, run in place.
// The items keep the URIs that source gives them (paths inside the target).
class CSourceServiceShellLink final : public CNestingSourceService
{
public:
    explicit CSourceServiceShellLink(CSourceProviderShellLink* provider);

protected:
    ~CSourceServiceShellLink() override = default;

    // -1 without a controller or for a shortcut that does not resolve, -4
    // for a shortcut entered before in the same search or too deep; else the
    // target's search.
    int OnSearch(const wchar_t* uri) override;
};

// Reads the target's data; the format is the reading source's, else the
// target's extension.
class CDataServiceShellLink final : public CDataServiceBase
{
public:
    explicit CDataServiceShellLink(CDataProviderShellLink* provider);

protected:
    ~CDataServiceShellLink() override = default;

    // -7 for a shortcut that does not resolve; else the read's result.
    int OnExecute(CDataServiceParam& param) override;

private:
    CDataProviderShellLink* m_linkProvider;
};
