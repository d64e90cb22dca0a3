#pragma once

#include "base/core/Platform.h"

#include "sources/list/ContainerService.h"

// The List service, key "List": an image list file (".lst", one location a
// line) browsed as one location holding everything its lines name, and a
// picture of the list for its thumbnail. Its providers, in this order: the
// source provider (CSourceProviderList) and the data provider
// (CDataProviderList). Registered in every run mode.
class CServiceList final : public CContainerService, public IFilterStringService, public IFileTypeService
{
public:
    CServiceList();

    // IKnown for every part: the service, its filters and its file types.
    int QueryInterface(const GUID& iid, void** object) override
    {
        return CContainerService::QueryInterface(iid, object);
    }
    void Release() override { CContainerService::Release(); }

    // IFilterStringService: lists are opened, never saved.
    const wchar_t* GetOpenFilter() override;
    const wchar_t* GetSaveFilter() override { return L""; }

    // IFileTypeService: ".lst", owned by the caller.
    int EnumFileTypes(IEnumFileTypes** fileTypes) override;

protected:
    ~CServiceList() override = default;

    void* FindPart(const GUID& iid) override;

private:
    CString m_openFilter;
};

// Answers for list locations and makes the worker that searches each line of
// a list in place. Tests may run on any thread.
class CSourceProviderList final : public CContainerProvider<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderList(IService* service);

    HICON GetIcon(int reserved, int size) override;
    int CanSearch(const wchar_t* uri) override;
    // 1 with kind 0 for a list location.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // The browse address of the folder holding the list file.
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

protected:
    ~CSourceProviderList() override = default;
};

// Answers for list locations with the list's picture.
class CDataProviderList final : public CContainerProvider<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderList(IService* service);

    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;

protected:
    ~CDataProviderList() override = default;
};
