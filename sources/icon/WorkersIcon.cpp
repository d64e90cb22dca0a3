#include "base/core/Platform.h"

#include "sources/icon/WorkersIcon.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/system/FallbackText.h"
#include "image/codecs/ImageIcon.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "services/basic/explorers/ExplorerPrompter.h"
#include "services/basic/explorers/NewImageFile.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "sources/icon/IconFile.h"
#include "sources/icon/IconIds.h"
#include "sources/icon/IconText.h"
#include "sources/icon/IconUri.h"
#include "sources/icon/ProvidersIcon.h"
#include "sources/icon/ServiceIcon.h"

#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr wchar_t kFormat[] = L"ico";
constexpr uint32_t kFullUpdateMask = 0x6F5;
constexpr uint32_t kTimeUpdateMask = 0xE0;
constexpr uint32_t kRenumberMask = kUpdateUri | kUpdateName;

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || text[0] == L'\0';
}

uint64_t LastWriteTime(const wchar_t* path)
{
    FILETIME time{};
    if (!GetFileLastWriteTime(path, time))
        return 0;
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The item of the image at index of path, owned by the caller; null when
// memory runs out.
IImageSource* MakeIconSource(ISourceProvider* owner, const wchar_t* path, int index, uint64_t time)
{
    auto* source = new (std::nothrow) CImageSourceVirtualFile(owner);
    if (source == nullptr)
        return nullptr;
    source->SetUri(MakeIconImageUri(path, index));
    source->SetName(MakeIconImageName(path, index));
    source->SetFormat(kFormat);
    source->SetExtension(kFormat);
    source->SetFileSize(-1);
    source->SetWidth(0);
    source->SetHeight(0);
    source->SetModifiedTime(&time);
    return source;
}

// Describes the image at index of path in update: all of it, or with
// timeOnly only the new modification time, the item being reloaded.
void FillIconUpdate(IImageUpdate* update, const wchar_t* path, int index, bool timeOnly)
{
    const uint64_t time = LastWriteTime(path);
    if (timeOnly) {
        update->SetMask(kTimeUpdateMask);
    } else {
        update->SetUri(MakeIconImageUri(path, index));
        update->SetName(MakeIconImageName(path, index));
        update->SetFormat(kFormat);
        update->SetExtension(kFormat);
        update->SetFileSize(-1);
        update->SetMask(kFullUpdateMask);
    }
    update->SetModifiedTime(&time);
}

} // namespace

CImageUpdate* MakeRenumberUpdate(const wchar_t* path, int oldIndex)
{
    CImageUpdate* update = CImageUpdate::Create();
    if (update == nullptr)
        return nullptr;
    update->SetSourceUri(MakeIconImageUri(path, oldIndex));
    update->SetUri(MakeIconImageUri(path, oldIndex - 1));
    update->SetName(MakeIconImageName(path, oldIndex - 1));
    update->SetMask(update->GetMask() | kRenumberMask);
    return update;
}

// ---- Listing ----

int CSourceServiceIcon::OnSearch(const wchar_t* uri)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr)
        return kResultFail;
    CString path;
    CString image;
    if (!ParseIconUri(uri, &path, &image, false))
        return kResultNotSupported;
    m_uri = uri;
    m_path = path;

    const uint64_t time = LastWriteTime(path);
    IServiceManager* manager = m_service->GetServiceManager();
    int count = 0;
    {
        IImageData* read = nullptr;
        if (ReadIconFileData(manager, controller, nullptr, path, nullptr, &read) < 0)
            return kResultFail;
        CKnownPtr<IImageData> data(read);
        count = CountIconEntries(static_cast<Stream*>(data.Get()));
    }
    if (count == 0)
        return kResultOk;

    int first = 0;
    int end = count;
    if (!image.IsEmpty()) {
        const int number = GetIconImageNumber(image);
        if (number < 1)
            return kResultFail;
        if (number > count)
            return kResultNotFound;
        first = number - 1;
        end = number;
    }
    // Without a decoder for icon files none of the images could be shown.
    if (manager == nullptr || manager->HasDecodeProvider(kFormat) == 0)
        return kResultOk;
    for (int i = first; i < end; ++i) {
        if (image.IsEmpty() && controller->IsCancelled() != 0)
            return kResultCancelled;
        // The controller takes each item it accepts.
        CKnownPtr<IImageSource> source(MakeIconSource(GetProvider(), path, i, time));
        if (source && controller->AddItem(source.Get()) >= 0)
            source.Detach();
    }
    return kResultOk;
}

// ---- Reading ----

int CDataServiceIcon::OnExecute(CDataServiceParam& param)
{
    CString path;
    CString image;
    if (!ParseIconUri(param.uri, &path, &image, false))
        return kResultFail;
    IServiceManager* manager = m_service->GetServiceManager();
    if (image.IsEmpty())
        return ReadIconFileData(manager, GetController(), GetProvider(), path, param.update, param.data);

    const int number = GetIconImageNumber(image);
    if (number < 1)
        return kResultFail;
    CImageIcon icon;
    {
        IImageData* read = nullptr;
        int result = ReadIconFileData(manager, GetController(), GetProvider(), path, param.update, &read);
        if (result < 0)
            return result;
        CKnownPtr<IImageData> data(read);
        TieCancelToImage(&icon);
        result = icon.DecodeEntry(static_cast<Stream*>(data.Get()), 0, number - 1);
        UntieCancel();
        if (result < 0)
            return result;
    }
    CKnownPtr<CImageDataMemory> memory(new (std::nothrow) CImageDataMemory());
    if (!memory)
        return kResultOutOfMemory;
    if (icon.Encode(memory.Get(), CImageIcon::kTypeIcon) != kResultOk)
        return kResultFail;
    if (param.update != nullptr) {
        param.update->SetFileSize(memory->GetSize());
        param.update->SetMask(param.update->GetMask() | kUpdateFileSize);
    }
    if (!memory->Seek(0, 0, nullptr))
        return kResultFail;
    *param.data = memory.Detach();
    return kResultOk;
}

// ---- Watching ----

CMonitorServiceIcon::CMonitorServiceIcon(CMonitorProviderIcon* provider, CServiceIcon* service)
    : CMonitorServiceBase(provider), m_monitors(provider), m_service(service)
{}

CMonitorServiceIcon::~CMonitorServiceIcon()
{
    if (m_started)
        m_monitors->Remove(this);
}

int CMonitorServiceIcon::OnStart(const wchar_t* uri)
{
    if (uri[0] == L'\0' || GetController() == nullptr || m_started)
        return kResultFail;
    m_uri = uri;
    if (!m_monitors->Add(this))
        return kResultOutOfMemory;
    m_started = true;
    return kResultOk;
}

int CMonitorServiceIcon::Stop()
{
    if (!m_started || !m_monitors->Remove(this))
        return kResultFail;
    m_started = false;
    return kResultOk;
}

void CMonitorServiceIcon::DeliverAdded(const wchar_t* fileUri, const wchar_t* path, int count, int first)
{
    IMonitorServiceController* controller = GetController();
    if (controller == nullptr || wcscmp(fileUri, m_uri) != 0)
        return;
    const uint64_t time = LastWriteTime(path);
    for (int i = first; i < count; ++i) {
        CKnownPtr<IImageSource> source(MakeIconSource(m_service->GetSourceProvider(), path, i, time));
        if (!source)
            break;
        if (controller->ItemAdded(source.Get()) >= 0)
            source.Detach();
    }
}

void CMonitorServiceIcon::DeliverRemoved(const wchar_t* imageUri, const wchar_t* path, int countBefore,
                                         int index)
{
    IMonitorServiceController* controller = GetController();
    if (controller == nullptr)
        return;
    controller->ItemRemoved(imageUri);
    for (int i = index + 1; i < countBefore; ++i) {
        CKnownPtr<CImageUpdate> update(MakeRenumberUpdate(path, i));
        if (!update)
            break;
        if (controller->ItemChanged(update->GetSourceUri(), update.Get()) >= 0)
            update.Detach();
    }
}

// ---- Storing ----

int CStorageServiceIcon::CreateItem(CCreateStorageParam* param)
{
    if (param == nullptr || param->size < sizeof(CCreateStorageParam))
        return kResultMissingArgument;
    if (param->data == nullptr || IsEmptyText(param->targetFolder) || IsEmptyText(param->fileName) ||
        IsEmptyText(param->extension))
        return kResultFail;
    CString path;
    CString image;
    if (!ParseIconUri(param->targetFolder, &path, &image, false) || !image.IsEmpty())
        return kResultFail;
    IServiceManager* manager = m_service->GetServiceManager();
    CImageArray added;
    if (DecodeToIcons(manager, param->data, param->extension, added) != kResultOk)
        return kResultFail;
    int first = 0;
    int count = 0;
    if (AppendIcons(manager, GetController(), path, added, &first, &count) != kResultOk)
        return kResultFail;
    if (param->update != nullptr)
        FillIconUpdate(param->update, path, first, false);
    else if (CMonitorProviderIcon* monitors = m_service->GetMonitorProvider(); monitors != nullptr)
        monitors->NotifyAdded(param->targetFolder, path, count, first);
    return kResultOk;
}

int CStorageServiceIcon::DeleteItem(CDeleteStorageParam* param)
{
    if (param == nullptr || param->size < sizeof(CDeleteStorageParam))
        return kResultMissingArgument;
    if (IsEmptyText(param->path))
        return kResultFail;
    CString path;
    CString image;
    if (!ParseIconUri(param->path, &path, &image, false) || image.IsEmpty())
        return kResultFail;
    const int number = GetIconImageNumber(image);
    if (number < 1)
        return kResultMissingArgument;
    const int index = number - 1;
    int countBefore = 0;
    const int result = DeleteIcon(m_service->GetServiceManager(), GetController(), path, index, &countBefore);
    if (result != kResultOk)
        return result;

    if (param->update != nullptr) {
        param->update->SetMask(kUpdateRemoved);
        IImageUpdate* last = param->update;
        for (int i = index + 1; i < countBefore; ++i) {
            CImageUpdate* renumber = MakeRenumberUpdate(path, i);
            if (renumber == nullptr)
                break;
            last->SetNested(renumber);
            last = renumber;
        }
    }
    if (CMonitorProviderIcon* monitors = m_service->GetMonitorProvider(); monitors != nullptr)
        monitors->NotifyRemoved(param->path, path, countBefore, index);
    return kResultOk;
}

int CStorageServiceIcon::UpdateItem(CUpdateStorageParam* param)
{
    if (param == nullptr || param->size < sizeof(CUpdateStorageParam))
        return kResultMissingArgument;
    if (param->data == nullptr || IsEmptyText(param->path) || IsEmptyText(param->extension))
        return kResultFail;
    CString path;
    CString image;
    if (!ParseIconUri(param->path, &path, &image, false))
        return kResultFail;
    int index = -1;
    if (!image.IsEmpty()) {
        const int number = GetIconImageNumber(image);
        if (number < 1)
            return kResultFail;
        index = number - 1;
    }
    const int result = ReplaceIcon(m_service->GetServiceManager(), GetController(), path, param->data,
                                   param->extension, &index);
    if (result != kResultOk)
        return result;
    if (param->update != nullptr)
        FillIconUpdate(param->update, path, index, image.IsEmpty());
    return kResultOk;
}

// ---- New Icon ----

int CIconNewExplorerServiceIcon::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IContextMenuExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorerService*>(this);
    return 1;
}

int CIconNewExplorerServiceIcon::Run(HWND owner, const wchar_t* uri, int, CImageSourceSelection*)
{
    CString path;
    CString image;
    if (!ParseIconUri(uri, &path, &image, false) || !image.IsEmpty())
        return 0;
    // A new icon starts fully transparent: black with alpha 0, 32 bits.
    CNewImageOptions options{0, 0, 32, 0};
    CExplorerPrompter& prompter = GetExplorerPrompter();
    if (!prompter.ChooseNewImage(owner, 0, options))
        return 0;

    CImageArray added;
    std::unique_ptr<CImageIcon> made(new (std::nothrow) CImageIcon());
    if (!made || !added.Add(made.get()))
        return 0;
    CImageIcon* icon = made.release();
    if (!CreateBlankImage(options, *icon))
        return 0;

    auto* service = static_cast<CServiceIcon*>(m_explorer->GetProvider()->GetService());
    int first = 0;
    int count = 0;
    if (AppendIcons(service->GetServiceManager(), nullptr, path, added, &first, &count) != kResultOk) {
        CString format;
        LoadIconText(IDS_ICON_NEW_FAILED, format);
        CString text;
        text.Format(CheckedFormat(format, L"Error happened when creating a new icon in file \"%s\"."),
                    path.GetText());
        prompter.ShowError(owner, text);
        return 0;
    }
    if (CMonitorProviderIcon* monitors = service->GetMonitorProvider(); monitors != nullptr)
        monitors->NotifyAdded(uri, path, count, first);
    return 1;
}
