#include "base/core/Platform.h"

#include "program/operations/ProgramListViewOperations.h"

#include "operations/imagefiles/ItemImageFiles.h"
#include "operations/explorers/ExplorerRuns.h"
#include "program/operations/BrowserItemOperations.h"
#include "operations/print/PrintPlacement.h"
#include "dialogs/print/DialogPrintOptions.h"
#include "dialogs/prompts/Prompts.h"
#include "appcore/settings/AppContext.h"
#include "operations/transfer/ClipboardTransfer.h"
#include "base/core/ComPtr.h"
#include "base/core/Result.h"
#include "browser/categories/CategoryMgr.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "mainwindow/transfer/DataObjectHelper.h"
#include "operations/options/SaveTarget.h"

#include <ole2.h>
#include <shlobj.h>

namespace {

// A folder path on disk that the program can write into: an existing
// folder, not a file and not a virtual location.
bool IsFolderOnDisk(const CString& path)
{
    if (path.IsEmpty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(path.GetText());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

CProgramListViewOperations::CProgramListViewOperations(CAppContext* settings, CCategoryMgr* categories)
    : m_settings(settings), m_categories(categories)
{}

CAppContext* CProgramListViewOperations::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

CCategoryMgr* CProgramListViewOperations::Categories() const
{
    return m_categories != nullptr ? m_categories : GetCategoryManager();
}

bool CProgramListViewOperations::CopyToClipboard(CImageController* controller, const CPositionSet& positions,
                                                 DWORD effect)
{
    if (controller == nullptr || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE))
        return false;
    return CopyItemsToClipboard(controller, positions, effect);
}

bool CProgramListViewOperations::CanPaste()
{
    // Asked at every menu and tool-bar update: the formats are enough, the
    // data is read only by the paste.
    static const UINT descriptor = ::RegisterClipboardFormatW(CFSTR_FILEDESCRIPTORW);
    return ::IsClipboardFormatAvailable(CF_HDROP) ||
           (descriptor != 0 && ::IsClipboardFormatAvailable(descriptor));
}

bool CProgramListViewOperations::CanAcceptNewItems(CImageController* controller)
{
    CString location;
    return controller != nullptr && controller->GetOpenLocation(location) && IsFolderOnDisk(location);
}

int CProgramListViewOperations::Paste(CImageController* controller, HWND)
{
    CString location;
    if (controller == nullptr || !controller->GetOpenLocation(location) || !IsFolderOnDisk(location))
        return kResultFail;
    IDataObject* raw = nullptr;
    if (FAILED(::OleGetClipboard(&raw)) || raw == nullptr)
        return kResultFail;
    CComPtr<IDataObject> dataObject;
    dataObject.Attach(raw);
    // What was cut moves; everything else is copied.
    const DWORD effect = CDataObjectHelper().GetPreferredDropEffect(dataObject.Get()) & DROPEFFECT_MOVE
                             ? DROPEFFECT_MOVE
                             : DROPEFFECT_COPY;
    dataObject.Reset();
    return PasteIntoFolder(location, effect);
}

bool CProgramListViewOperations::CopyAddresses(CImageController* controller, HWND owner,
                                               const CPositionSet& positions)
{
    return controller != nullptr && CopyItemUrisToClipboard(controller, owner, positions);
}

bool CProgramListViewOperations::Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text, UINT icon)
{
    CAppContext* settings = Settings();
    if (settings == nullptr || text == nullptr)
        return false;
    return ShowConfirmDialog(*settings, owner, nullptr, valueName, text, icon);
}

bool CProgramListViewOperations::GetCategoryFolder(wchar_t typed, CString& folder)
{
    const wchar_t key[2] = {NormalizeTypedKey(typed), 0};
    CCategoryMgr* categories = Categories();
    if (key[0] == 0 || categories == nullptr)
        return false;
    const CCategory* category = categories->FindByKey(key);
    if (category == nullptr || category->GetPath().IsEmpty())
        return false;
    const CString& path = category->GetPath();
    const DWORD attributes = ::GetFileAttributesW(path.GetText());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // The shell makes the missing parents too; it refuses relative paths.
        const int made = ::SHCreateDirectoryExW(nullptr, path.GetText(), nullptr);
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (!IsFolderOnDisk(path))
        return false;
    folder = path;
    return true;
}

int CProgramListViewOperations::SetWallpaper(CImageController* controller, int index, int style)
{
    if (controller == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    return SetItemAsWallpaper(*controller, index, style);
}

bool CProgramListViewOperations::RunPrintOptions(HWND owner, IImage* image, const wchar_t* documentName)
{
    if (image == nullptr)
        return false;
    if (!m_printOptionsRunner)
        return true;
    // The dialog works on a copy, so a cancel leaves the options as they were.
    CPrintOption edited = m_printOption;
    if (m_printOptionsRunner(owner, image, documentName != nullptr ? documentName : L"", edited) != IDOK)
        return false;
    m_printOption = edited;
    return true;
}

void CProgramListViewOperations::UsePrintOptionsDialog()
{
    m_printOptionsRunner = &RunPrintOptionsDialog;
}

void CProgramListViewOperations::PrintPage(HDC dc, IImage* image)
{
    if (dc != nullptr && image != nullptr)
        PrintImagePage(dc, image, &m_printOption);
}

int CProgramListViewOperations::SaveItemWith(CImageController* controller, int index, HWND owner,
                                             IExplorer* explorer)
{
    if (controller == nullptr || explorer == nullptr || controller->GetItem(index) == nullptr)
        return kResultFail;
    CSaveTarget target;
    FillSaveRequestFromItem(controller, index, target);
    if (!InvokeStorageFileExplorer(explorer, owner, target, m_catalog))
        return kResultCancelled;
    // Only a decoded image can be written in another format.
    CImageItem* item = controller->GetItem(index);
    if (item == nullptr || !item->HasImage())
        return kResultFail;
    const int saved = SaveItemAs(controller, index, target, owner);
    if (saved == kSaveItemAsSaved)
        return kResultOk;
    return saved < 0 ? saved : kResultFail;
}
