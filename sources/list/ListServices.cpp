#include "base/core/Platform.h"

#include "sources/list/ListServices.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellIcons.h"
#include "image/raster/Image.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "sources/list/ServiceList.h"

#include <commctrl.h>

CSourceServiceList::CSourceServiceList(CSourceProviderList* provider) : CNestingSourceService(provider) {}

int CSourceServiceList::OnSearch(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr)
        return kResultFail;
    CString path;
    if (!ParseListUri(uri, &path))
        return kResultNotSupported;
    if (!GetSearcher().Enter(controller, path))
        return kResultSkipped;
    controller->SetCancelCallback(&CSourceServiceSearcher::CancelCallbackOf, &GetSearcher());
    CListFileParser parser(this);
    const int result = parser.Parse(path);
    controller->SetCancelCallback(nullptr, nullptr);
    return result;
}

int CSourceServiceList::OnLine(const CString& line)
{
    // A line that fails contributes nothing; the next one is searched all
    // the same.
    return GetSearcher().Search(line);
}

CListFolderImageComposer::CListFolderImageComposer(const wchar_t* listPath, IServiceManager* manager,
                                                   IController* outer, int lineHeight)
    : CFolderImageComposer(listPath, manager, outer, lineHeight)
{
    m_searcher.SetHandler(this);
}

CListFolderImageComposer::~CListFolderImageComposer() = default;

bool CListFolderImageComposer::Gather()
{
    GetPathFileName(m_address, m_name);
    GetPathFolder(m_address, m_folder);
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    m_totalSize = 0;
    if (GetFileAttributesExW(m_address, GetFileExInfoStandard, &attributes)) {
        m_created = attributes.ftCreationTime;
        m_totalSize = uint64_t(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow;
    }
    m_containers.ReleaseAll();
    m_images.ReleaseAll();
    m_fileCount = m_folderCount = 0;
    m_sampleCount = 0;
    m_truncated = 0;
    if (m_level == kLevelLeast)
        return true;
    // A picture is a search of its own: the record of entered lists starts
    // with this one.
    if (!m_searcher.Enter(nullptr, m_address))
        return false;
    CListFileParser parser(this);
    return parser.Parse(m_address) >= 0;
}

int CListFolderImageComposer::OnLine(const CString& line)
{
    return m_searcher.Search(line);
}

int CListFolderImageComposer::AddItem(IImageSource* source)
{
    if (source == nullptr || source->GetUri() == nullptr)
        return kResultFail;
    // Taken: kept for the name list and the samples, else let go at once.
    CKnownPtr<IImageSource> found(source);
    const bool keepName = GetListCount() < GetListSlots();
    if ((source->GetItemFlags() & kItemFlagContainer) != 0) {
        ++m_folderCount;
        if (keepName && m_containers.Add(source))
            found.Detach();
        return kResultOk;
    }
    ++m_fileCount;
    if ((keepName || m_images.GetCount() < kMaxSamples) && m_images.Add(source)) {
        found.Detach();
        m_sampleCount = m_images.GetCount() < kMaxSamples ? m_images.GetCount() : kMaxSamples;
    }
    return kResultOk;
}

IImageSource* CListFolderImageComposer::GetListSource(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < m_containers.GetCount())
        return m_containers.GetAt(index);
    return m_images.GetAt(index - m_containers.GetCount());
}

IImageSource* CListFolderImageComposer::GetSample(int index) const
{
    return index >= 0 && index < m_sampleCount ? m_images.GetAt(index) : nullptr;
}

bool CListFolderImageComposer::GetIconImage(CImage& image)
{
    const int index = GetShellIconIndex(m_address, false, true);
    HIMAGELIST large = GetSystemImageList(false);
    if (index < 0 || large == nullptr)
        return false;
    CIcon icon(ImageList_GetIcon(large, index, ILD_TRANSPARENT));
    return icon && image.CreateFromIcon(icon.Get());
}

int CListFolderImageComposer::DrawIcon(HDC dc, POINT point)
{
    int width = 32;
    int height = 32;
    GetSystemIconSize(false, false, width, height);
    HIMAGELIST large = GetSystemImageList(false);
    const int index = GetShellIconIndex(m_address, false, true);
    if (large != nullptr && index >= 0)
        ImageList_Draw(large, index, dc, point.x, point.y, ILD_TRANSPARENT);
    return height > 0 ? height : 32;
}

int CListFolderImageComposer::LoadSample(int index, IImage** image)
{
    IImageSource* sample = GetSample(index);
    if (image == nullptr || sample == nullptr || m_manager == nullptr)
        return kResultFail;
    const SIZE wanted{kSampleBox, kSampleBox};
    return m_manager->LoadThumbnail(this, GetDecodeController(), sample->GetUri(), sample->GetLocation(),
                                    sample->GetFormat(), &wanted, nullptr, image);
}

int CListFolderImageComposer::ReadSampleData(int index, IImageData** data, CString& format)
{
    IImageSource* sample = GetSample(index);
    if (data == nullptr || sample == nullptr || m_manager == nullptr)
        return kResultFail;
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return kResultOutOfMemory;
    const int result = m_manager->ReadData(this, sample->GetUri(), sample->GetLocation(), update.Get(), data);
    if (result >= 0)
        format = (update->GetMask() & kUpdateFormat) != 0 ? update->GetFormat() : sample->GetFormat();
    return result;
}

int CListFolderImageComposer::GetListIcon(int index)
{
    IImageSource* source = GetListSource(index);
    return source != nullptr ? GetShellIconIndex(source->GetUri(), true, true) : -1;
}

bool CListFolderImageComposer::GetListName(int index, CString& name)
{
    IImageSource* source = GetListSource(index);
    if (source == nullptr)
        return false;
    name = source->GetName();
    return true;
}

bool CListFolderImageComposer::GetLabel(int code, CString& label)
{
    return LoadResultText(code, label);
}

bool CListFolderImageComposer::GetColors(COLORREF& top, COLORREF& bottom)
{
    top = 0xFFBB00;
    bottom = 0x936700;
    return true;
}

CDataServiceList::CDataServiceList(CDataProviderList* provider)
    : CDataServiceBase(provider), m_listProvider(provider)
{}

int CDataServiceList::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || *param.uri == L'\0' || param.data == nullptr)
        return kResultFail;
    CString path;
    if (!ParseListUri(param.uri, &path))
        return kResultNotSupported;
    IServiceManager* manager = m_listProvider != nullptr ? m_listProvider->GetManager() : nullptr;
    CListFolderImageComposer composer(path, manager, GetController());
    CString format;
    const int result = composer.Compose(param.data, format);
    if (result >= 0 && param.update != nullptr) {
        param.update->SetFormat(format);
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    return result;
}
