#include "base/core/Platform.h"

#include "plugins/Quillset/explorer/QuillsetNewExplorerServiceQuillset.h"

#include "base/system/FallbackText.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/explorer/DialogNewImageOption.h"
#include "plugins/Quillset/explorer/QuillsetNewExplorerQuillset.h"
#include "plugins/Quillset/format/ImageQuillset.h"
#include "plugins/Quillset/service/ExplorerProviderQuillset.h"
#include "plugins/Quillset/service/MonitorProviderQuillset.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "plugins/Quillset/storage/BrushSetLock.h"
#include "plugins/Quillset/storage/BrushSetStorage.h"
#include "window/dialogs/MessageBoxEx.h"

#include <memory>
#include <new>

namespace quillset {

namespace {

constexpr const wchar_t* kNewBrushFailedText = L"Error happened when creating a new brush in file \"%s\".";
constexpr const wchar_t* kNewBrushCaptionText = L"ABR Service";

// The brush colour without its alpha: the new brush carries the colour the
// set is shown in, but every sample is 0.
constexpr uint32_t kNewBrushColorMask = 0x00FFFFFF;

} // namespace

int CQuillsetNewExplorerServiceQuillset::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IContextMenuExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorerService*>(this);
    return 1;
}

IExplorer* CQuillsetNewExplorerServiceQuillset::GetExplorer()
{
    return m_explorer;
}

bool CQuillsetNewExplorerServiceQuillset::AskBrushSize(HWND owner, int& width, int& height)
{
    CDialogNewImageOption dialog(owner);
    dialog.SetSize(0, 0);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetSize(width, height);
    return true;
}

void CQuillsetNewExplorerServiceQuillset::ShowRewriteError(HWND owner, const wchar_t* setPath)
{
    CString format;
    kit::LoadLibraryText(IDS_QUILLSET_NEW_BRUSH_FAILED, format);
    // A language pack's text must take the one path argument, nothing else.
    CString text;
    text.Format(CheckedFormat(format, kNewBrushFailedText), setPath);
    CString caption;
    if (!kit::LoadLibraryText(IDS_QUILLSET_SERVICE_NAME, caption))
        caption = kNewBrushCaptionText;
    ShowMessageBoxEx(owner, text, caption, MB_OK | MB_ICONERROR);
}

int CQuillsetNewExplorerServiceQuillset::Run(HWND owner, const wchar_t* uri, int, CImageSourceSelection*)
{
    CString setPath;
    if (m_explorer == nullptr || !CQuillsetNewExplorerQuillset::SplitBrushSet(uri, setPath))
        return 0;
    int width = 0;
    int height = 0;
    if (!AskBrushSize(owner, width, height))
        return 0;
    // The codec reads no brush with a side above kMaxBrushSide, so appending
    // one would make the whole set unreadable; such a size ends the command
    // as silently as one the image model cannot hold, before the file.
    if (width < 1 || height < 1 || width > kMaxBrushSide || height > kMaxBrushSide)
        return 0;

    CServiceQuillset* service = m_explorer->GetQuillsetProvider()->GetQuillsetService();
    CImageArray added;
    std::unique_ptr<CImageQuillset> made(new (std::nothrow) CImageQuillset());
    if (!made || !made->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32))
        return 0;
    if (!made->FillRect(0, 0, width, height, service->GetBrushPixel() & kNewBrushColorMask))
        return 0;
    if (!added.Add(made.get()))
        return 0;
    made.release();

    int first = -1;
    {
        // The set's lock spans the rewrite and the notice, so a watch never
        // hears of a brush another change has already rewritten away. It is
        // let go before the message box's own loop runs.
        CBrushSetLock lock(setPath);
        if (!lock.IsHeld())
            return 0;
        int total = 0;
        first = InsertBrushes(service->GetServiceManager(), nullptr, setPath, &added, &total);
        if (first >= 0) {
            if (CMonitorProviderQuillset* monitors = service->GetBrushMonitors(); monitors != nullptr)
                monitors->NotifyBrushesAdded(uri, setPath, total, first);
        }
    }
    if (first < 0) {
        ShowRewriteError(owner, setPath);
        return 0;
    }
    return 1;
}

} // namespace quillset
