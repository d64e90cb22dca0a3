#include "base/core/Platform.h"

#include "sources/clipboard/ExplorersClipboard.h"

#include "base/files/Path.h"
#include "base/text/Compare.h"
#include "base/text/StringImpl.h"
#include "services/model/ExplorerParams.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"
#include "sources/clipboard/ClipboardIds.h"
#include "sources/clipboard/ClipboardText.h"
#include "sources/clipboard/ProvidersClipboard.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/common/SourceText.h"

#include <new>

namespace {

// The folder-of-captures explorer's icon, the program's folder picture.
constexpr UINT kCaptureFolderIcon = 203;

// Shared icons belong to the system's cache: callers never destroy them.
HICON LoadSharedIcon(UINT id, int size)
{
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED));
}

bool AnswersFor(const GUID& iid, std::initializer_list<const GUID*> iids)
{
    for (const GUID* known : iids) {
        if (SameGuid(iid, *known))
            return true;
    }
    return false;
}

// The existing file a selected capture is kept in: its temporary file, or
// the file its URI names.
bool GetSelectedCaptureFile(CImageSourceSelection* selection, CString& path)
{
    if (selection == nullptr || selection->GetCount() <= 0)
        return false;
    IImageSource* source = selection->GetAt(0);
    if (source == nullptr)
        return false;
    ILocation* location = source->GetLocation();
    if (location != nullptr) {
        ICachedFileLocation* cached = nullptr;
        if (location->QueryInterface(IID_ICachedFileLocation, reinterpret_cast<void**>(&cached)) == 0 ||
            cached == nullptr)
            return false;
        path = cached->GetPath();
    } else {
        path = source->GetUri();
    }
    return !path.IsEmpty() && FileExists(path);
}

} // namespace

int COpenExplorerClipboard::QueryInterface(const GUID& iid, void** object)
{
    if (!AnswersFor(iid, {&IID_IKnown, &IID_IExplorer, &IID_IOffSiteExplorer, &IID_IOpenExplorer}))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOpenExplorer*>(this);
    return 1;
}

const wchar_t* COpenExplorerClipboard::GetName()
{
    LoadSourceText(IDS_CLIPBOARD_OPEN_NAME, kClipboardTexts, m_name);
    return m_name;
}

const wchar_t* COpenExplorerClipboard::GetDescription()
{
    LoadSourceText(IDS_CLIPBOARD_OPEN_DESCRIPTION, kClipboardTexts, m_description);
    return m_description;
}

HICON COpenExplorerClipboard::GetIcon(int, int size)
{
    return LoadSharedIcon(IDI_CLIPBOARD, size);
}

int COpenExplorerClipboard::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IOpenExplorer;
    return 1;
}

IExplorerProvider* COpenExplorerClipboard::GetProvider()
{
    return m_provider;
}

int COpenExplorerClipboard::CreateService(IOpenExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) COpenExplorerServiceClipboard(this);
    return *session != nullptr ? 1 : 0;
}

int CMyCapturesExplorerClipboard::QueryInterface(const GUID& iid, void** object)
{
    if (!AnswersFor(iid, {&IID_IKnown, &IID_IExplorer, &IID_IOffSiteExplorer, &IID_IContextMenuExplorer}))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorer*>(this);
    return 1;
}

const wchar_t* CMyCapturesExplorerClipboard::GetName()
{
    LoadSourceText(IDS_CLIPBOARD_FOLDER_NAME, kClipboardTexts, m_name);
    return m_name;
}

const wchar_t* CMyCapturesExplorerClipboard::GetDescription()
{
    LoadSourceText(IDS_CLIPBOARD_FOLDER_DESCRIPTION, kClipboardTexts, m_description);
    return m_description;
}

HICON CMyCapturesExplorerClipboard::GetIcon(int, int size)
{
    return LoadSharedIcon(kCaptureFolderIcon, size);
}

int CMyCapturesExplorerClipboard::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IContextMenuExplorer;
    return 1;
}

IExplorerProvider* CMyCapturesExplorerClipboard::GetProvider()
{
    return m_provider;
}

int CMyCapturesExplorerClipboard::IsApplicable(const wchar_t* uri, int, CImageSourceSelection*)
{
    return uri != nullptr && SkipPrefixNoCase(uri, L"clipboard") != nullptr ? 1 : 0;
}

int CMyCapturesExplorerClipboard::CreateService(IContextMenuExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CMyCapturesExplorerServiceClipboard(this);
    return *session != nullptr ? 1 : 0;
}

int COpenExplorerServiceClipboard::QueryInterface(const GUID& iid, void** object)
{
    if (!AnswersFor(iid, {&IID_IKnown, &IID_IOpenExplorerService}))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOpenExplorerService*>(this);
    return 1;
}

int COpenExplorerServiceClipboard::Run(COpenExplorerParam* param)
{
    if (param == nullptr || param->address == nullptr)
        return 0;
    return param->address->SetString(L"clipboard:///") == 0 ? 1 : 0;
}

int CMyCapturesExplorerServiceClipboard::QueryInterface(const GUID& iid, void** object)
{
    if (!AnswersFor(iid, {&IID_IKnown, &IID_IContextMenuExplorerService}))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorerService*>(this);
    return 1;
}

int CMyCapturesExplorerServiceClipboard::Run(HWND, const wchar_t* uri, int, CImageSourceSelection* selection)
{
    if (uri == nullptr || SkipPrefixNoCase(uri, L"clipboard") == nullptr || m_explorer == nullptr)
        return 0;
    CCaptureServiceBase* service = m_explorer->GetClipboardProvider()->GetCaptureService();
    IServiceManager* manager = service != nullptr ? service->GetServiceManager() : nullptr;
    if (manager == nullptr)
        return 0;
    CString folder;
    CString file;
    if (GetSelectedCaptureFile(selection, file))
        GetPathFolder(file, folder);
    if (folder.IsEmpty() && !service->GetOutputSetting().GetOutputFolder(folder))
        return 0;
    if (folder.IsEmpty())
        return 0;
    return manager->OpenLocation(folder) >= 0 ? 1 : 0;
}
