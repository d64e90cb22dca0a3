#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/FolderImageComposer.h"
#include "services/bases/WorkerBases.h"
#include "services/model/ImageSourceArray.h"
#include "sources/common/NestingSourceService.h"
#include "sources/common/SourceServiceSearcher.h"
#include "sources/list/ListFileParser.h"

class CSourceProviderList;
class CDataProviderList;

// Searches an image list: every line in the order of the file, each through
// the source that takes it (a folder, an image, an archive, a shortcut,
// another list), run in place on the search thread, and what those sources
// find goes to the controller with the URIs they gave it. A line no source
// takes, an interactive source (a capture), a line that fails and a list or
// shortcut met again in the same search are skipped.
class CSourceServiceList final : public CNestingSourceService, public CListFileParserHandler
{
public:
    explicit CSourceServiceList(CSourceProviderList* provider);

    // CListFileParserHandler: the controller's answer, and each line searched.
    int IsCancelled() override { return CNestingSourceService::IsCancelled(); }
    int OnLine(const CString& line) override;

protected:
    ~CSourceServiceList() override = default;

    // -1 without a controller, -7 for a text that is no list location, -4
    // for a list entered before in the same search or too deep; else the
    // parse's result (0, -1, -2, or -3 when cancelled).
    int OnSearch(const wchar_t* uri) override;
};

// The picture of an image list: its name, folder, size and date, how many
// containers and images its lines hold with the first of their names, and
// thumbnails of its first five images, on the list colours. The lines are
// searched as a search of the list would search them, with the same guard
// against lists that name each other.
class CListFolderImageComposer final : public CFolderImageComposer,
                                       public CSourceServiceSearcherHandler,
                                       public CListFileParserHandler
{
public:
    CListFolderImageComposer(const wchar_t* listPath, IServiceManager* manager, IController* outer,
                             int lineHeight = 0);
    ~CListFolderImageComposer() override;

    bool Gather() override;
    bool GetIconImage(CImage& image) override;
    int DrawIcon(HDC dc, POINT point) override;
    int GetSampleCount() override { return m_sampleCount; }
    int LoadSample(int index, IImage** image) override;
    int ReadSampleData(int index, IImageData** data, CString& format) override;
    int GetListCount() override { return m_containers.GetCount() + m_images.GetCount(); }
    int GetListIcon(int index) override;
    bool GetListName(int index, CString& name) override;
    bool GetLabel(int code, CString& label) override;
    bool GetColors(COLORREF& top, COLORREF& bottom) override;

    // One answer for the picture's requests, the nested searches and the
    // parse.
    int IsCancelled() override { return CFolderImageComposer::IsCancelled(); }
    int IsSilent() override { return CFolderImageComposer::IsSilent(); }
    HWND GetOwnerWindow() override { return CFolderImageComposer::GetOwnerWindow(); }
    int InsertItem(IImageSource* source) override { return AddItem(source); }
    int AddItem(IImageSource* source) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int OnLine(const CString& line) override;

    // For the tests: what was gathered.
    int GetImageCount() const { return m_fileCount; }
    int GetContainerCount() const { return m_folderCount; }
    IImageSource* GetListSource(int index) const;
    IImageSource* GetSample(int index) const;

private:
    CSourceServiceSearcher m_searcher;
    // The first found containers and images, as many as the name list shows
    // (and at least the samples); owned.
    CImageSourceArray m_containers;
    CImageSourceArray m_images;
    int m_sampleCount = 0;
};

// Answers a list location's data with its picture (BMP).
class CDataServiceList final : public CDataServiceBase
{
public:
    explicit CDataServiceList(CDataProviderList* provider);

protected:
    ~CDataServiceList() override = default;

    // -7 for a text that is no list location; else the picture's result.
    int OnExecute(CDataServiceParam& param) override;

private:
    CDataProviderList* m_listProvider;
};
