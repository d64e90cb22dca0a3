#include "base/core/Platform.h"

#include "plugins/Paint/frame/MainFrame.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "plugins/Paint/editor/ImageService.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/utilities/Messages.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/colors/ColorBox.h"
#include "window/core/CmdUI.h"
#include "window/core/WaitCursor.h"

#include <iterator>
#include <new>
#include <vector>

namespace paint {

namespace {

CString LoadText(UINT id)
{
    CString text;
    const kit::CApplication* application = kit::GetApplication();
    if (application != nullptr)
        application->LoadString(id, text);
    return text;
}

bool IsProcessorCommand(UINT id)
{
    return id >= CMainFrame::kFirstProcessorCommand && id <= CMainFrame::kLastProcessorCommand;
}

// One picture as a layered container of one frame in fresh memory, rewound
// for the reader; null when it cannot be made.
CKnownPtr<CImageDataMemory> WriteOneFrame(CImage& image)
{
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data)
        return data;
    CImageDataHelper helper(data.Get());
    if (!helper.EncodeImage(&image) || !data->Seek(0, 0, nullptr))
        return CKnownPtr<CImageDataMemory>();
    return data;
}

// A submenu item of menu without a command id whose text is group (case
// ignored); null when there is none.
HMENU FindGroupMenu(HMENU menu, const wchar_t* group)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        HMENU subMenu = GetSubMenu(menu, index);
        if (subMenu == nullptr)
            continue;
        wchar_t text[256] = {};
        if (GetMenuStringW(menu, static_cast<UINT>(index), text, static_cast<int>(std::size(text)),
                           MF_BYPOSITION) <= 0)
            continue;
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text, -1, group, -1) == CSTR_EQUAL)
            return subMenu;
    }
    return nullptr;
}

} // namespace

CMainFrame::CMainFrame()
{
    m_mainBar.SetCmdTarget(GetCommandTarget());
}

CMainFrame::~CMainFrame()
{
    // Here, not in the base: the window's last messages still reach the
    // document and the bar, which go before the base's destructor runs.
    if (IsWindowAlive())
        DestroyWindow();
    if (HasDocument())
        DetachDocument();
}

void CMainFrame::SetColorManaged(bool managed)
{
    m_colorManaged = managed;
    GetView().GetBoard().GetPaper().GetContext().SetDrawOption(
        managed ? static_cast<int>(CImage::kDrawColorManaged) : 0);
    if (CColorBox* box = GetColorBox())
        box->SetColorManagement(managed ? 1 : 0);
}

bool CMainFrame::OpenImages(const wchar_t* name, CImageArray& images, bool readOnly)
{
    if (HasDocument()) {
        DetachDocument();
        m_document.OnCloseDocument();
    }
    if (!m_document.OpenImage(name, images, readOnly))
        return false;
    if (!AttachDocument(&m_document)) {
        m_document.OnCloseDocument();
        return false;
    }
    SetColorManaged(m_colorManaged);
    return true;
}

bool CMainFrame::WriteResult(IImageData* data)
{
    if (data == nullptr || m_resultImage.GetLayerCount() == 0)
        return false;
    return m_resultImage.Save(data);
}

bool CMainFrame::WriteSelection(IImageData* data)
{
    if (data == nullptr)
        return false;
    CImageDataHelper helper(data);
    if (!HasDocument())
        return m_resultSelection.IsValid() && helper.EncodeImage(&m_resultSelection);
    CSelection* selection = GetSelection();
    if (selection == nullptr || selection->IsEmpty())
        return false;
    return helper.EncodeImage(&selection->GetMask());
}

bool CMainFrame::CloseDocument()
{
    return CanClose();
}

bool CMainFrame::CanClose()
{
    if (!HasDocument())
        return true;
    if (m_resultState == kResultNone && GetEditor().IsDirty()) {
        const CString text = LoadText(IDS_PAINT_CONFIRM_MODIFIED);
        const CString caption = LoadText(IDS_PAINT_FRAME_TITLE);
        const int answer = ShowMessage(m_window, text, caption, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
            m_resultState = kResultOk;
        } else if (answer != IDNO) {
            // Cancel, or a box that could not be shown: the edits stay.
            return false;
        }
    }
    if (m_resultState != kResultNone && !TakeResult()) {
        m_resultState = kResultNone;
        return false;
    }
    // The viewers read the selection after the window is gone.
    m_resultSelection.Destroy();
    CSelection* selection = GetSelection();
    if (m_resultState != kResultNone && selection != nullptr && !selection->IsEmpty())
        m_resultSelection.CopyFrom(selection->GetMask());
    DetachDocument();
    m_document.OnCloseDocument();
    return true;
}

bool CMainFrame::TakeResult()
{
    // The tool's unfinished edit becomes part of the image first.
    ReactivateTool();
    CMultiLayerImage taken;
    if (!m_document.ExportLayers(taken)) {
        // The layers left the document before they were prepared: they go
        // back, so that a frame kept open still holds the user's image.
        m_document.GetLayers().TakeFrom(taken);
        return false;
    }
    m_resultImage.TakeFrom(taken);
    return true;
}

void CMainFrame::OnStatusText(int pane, const wchar_t* text, int extra)
{
    if (m_statusObserver != nullptr)
        m_statusObserver->OnStatusText(pane, text, extra);
}

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && OnMainCommand(LOWORD(wParam))) {
        // A processor's id also reaches the paint frame, like any command.
        if (IsProcessorCommand(LOWORD(wParam)))
            return CPaintFrame::HandleMessage(message, wParam, lParam);
        return 0;
    }
    return CPaintFrame::HandleMessage(message, wParam, lParam);
}

bool CMainFrame::OnMainCommand(UINT id)
{
    switch (id) {
    case ID_PAINT_OK:
    case ID_PAINT_OK_AND_SAVE:
        // Whatever asked (menu, button or key): an unchanged image is not
        // handed back, so the host does not encode it again.
        if (!HasDocument() || !GetEditor().IsDirty())
            return true;
        m_resultState = id == ID_PAINT_OK ? kResultOk : kResultOkAndSave;
        SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    default:
        if (!IsProcessorCommand(id))
            return false;
        ApplyProcessor(static_cast<int>(id - kFirstProcessorCommand));
        return true;
    }
}

void CMainFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return;
    const UINT id = commandUI->m_id;
    if (id == ID_PAINT_OK || id == ID_PAINT_OK_AND_SAVE) {
        commandUI->Enable(HasDocument() && GetEditor().IsDirty());
        return;
    }
    if (IsProcessorCommand(id)) {
        commandUI->Enable(HasDocument() && !IsReadOnly());
        return;
    }
    CPaintFrame::OnUpdateCmdUI(commandUI);
}

void CMainFrame::OnPopupMenu(HMENU menu, UINT index)
{
    CPaintFrame::OnPopupMenu(menu, index);
    if (IsFiltersMenu(menu))
        BuildFiltersMenu(menu);
}

bool CMainFrame::IsFiltersMenu(HMENU menu) const
{
    if (menu == nullptr)
        return false;
    if (menu == m_filtersMenu)
        return true;
    const UINT first = GetMenuItemID(menu, 0);
    return first == ID_PAINT_FILTERS || first == kFirstProcessorCommand;
}

void CMainFrame::BuildFiltersMenu(HMENU menu)
{
    if (menu == nullptr)
        return;
    // DeleteMenu also destroys the group submenus of an earlier build.
    while (GetMenuItemCount(menu) > 0) {
        if (!DeleteMenu(menu, 0, MF_BYPOSITION))
            break;
    }
    m_filtersMenu = menu;
    CImageService* service = GetImageService();
    if (service == nullptr)
        return;
    const std::vector<IProcessor*>& processors = service->GetProcessors();
    // Each entry owns the id 41101 + its index; ids beyond 41200 would run
    // nothing, so the walk ends at the hundredth entry, whether the entries
    // before were items, separators or grouped.
    const size_t count = processors.size() < static_cast<size_t>(kMaxProcessorEntries)
                             ? processors.size()
                             : static_cast<size_t>(kMaxProcessorEntries);
    bool addedSinceSeparator = false;
    for (size_t index = 0; index < count; ++index) {
        IProcessor* processor = processors[index];
        const UINT id = kFirstProcessorCommand + static_cast<UINT>(index);
        if (processor == nullptr) {
            if (addedSinceSeparator && AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
                addedSinceSeparator = false;
            continue;
        }
        if (!service->IsProcessorUsable(processor))
            continue;
        const wchar_t* name = processor->GetName();
        CString text(name != nullptr ? name : L"");
        if (processor->OpensDialog() != 0)
            text += L"...";
        const wchar_t* group = processor->GetCategory();
        HMENU target = menu;
        if (group != nullptr && group[0] != L'\0') {
            target = FindGroupMenu(menu, group);
            if (target == nullptr) {
                CMenuOwner created(CreatePopupMenu());
                if (!created || !AppendMenuW(menu, MF_POPUP | MF_STRING,
                                             reinterpret_cast<UINT_PTR>(created.Get()), group))
                    continue;
                // The Filters popup owns it from now on.
                target = created.Detach();
            }
        }
        if (AppendMenuW(target, MF_STRING, id, text))
            addedSinceSeparator = true;
    }
}

IProcessor* CMainFrame::GetProcessor(int index) const
{
    CImageService* service = GetImageService();
    if (service == nullptr || index < 0 || index >= kMaxProcessorEntries)
        return nullptr;
    const std::vector<IProcessor*>& processors = service->GetProcessors();
    return static_cast<size_t>(index) < processors.size() ? processors[static_cast<size_t>(index)] : nullptr;
}

bool CMainFrame::ApplyProcessor(int index)
{
    if (!HasDocument() || IsReadOnly())
        return false;
    IProcessor* processor = GetProcessor(index);
    CPaintPaper* paper = GetPaper();
    CImageSurface* layer = GetEditor().GetActiveLayer();
    RECT area{};
    if (processor == nullptr || paper == nullptr || layer == nullptr || !GetArea(area))
        return false;
    IProcessorService* created = nullptr;
    const int made = processor->CreateService(&created);
    CKnownPtr<IProcessorService> worker(created);
    if (made <= 0 || !worker)
        return false;
    ReactivateTool();

    if (processor->OpensDialog() != 0) {
        // The preview sees the area as it is; without a copy the dialog
        // still opens, only without a preview.
        CSurface preview;
        CKnownPtr<CImageDataMemory> previewData;
        if (preview.CopyRectFrom(*layer, area))
            previewData = WriteOneFrame(preview);
        if (worker->ShowOptions(m_window, previewData.Get()) == 0)
            return false;
    }

    CSurface processed;
    {
        CWaitCursor wait;
        CSurface copy;
        if (!CopyArea(area, copy))
            return false;
        CKnownPtr<CImageDataMemory> data = WriteOneFrame(copy);
        // Apply answers 1 for success; 0 (or a negative code) is a failure.
        if (!data || worker->Apply(data.Get()) != 1 || !data->Seek(0, 0, nullptr))
            return false;
        CImage decoded;
        CImageDataHelper helper(data.Get());
        if (helper.DecodeImage(&decoded, 0) != 0 || !processed.CopyFromAs32(decoded))
            return false;
    }

    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (processed.GetWidth() == width && processed.GetHeight() == height) {
        CSurface& work = paper->GetWorkSurface();
        const RECT source{0, 0, width, height};
        CSelection* selection = GetSelection();
        const bool masked = selection != nullptr && !selection->IsEmpty();
        const bool written = masked ? work.CopyMasked(area, selection->GetMask(), area, processed, source)
                                    : work.Copy(area, processed, source);
        if (written && paper->RecordRegion(area))
            return true;
        // The work surface goes back to the layer's pixels.
        paper->StoreWorkRect(area);
        return false;
    }
    // Another size cannot go into the layer as it is: it floats, centred
    // on the area, for the user to place.
    CSurface background;
    if (!MakeAreaBackground(area, background))
        return false;
    const POINT topLeft{area.left + width / 2 - processed.GetWidth() / 2,
                        area.top + height / 2 - processed.GetHeight() / 2};
    return FloatImage(processed, background, area, topLeft);
}

} // namespace paint
