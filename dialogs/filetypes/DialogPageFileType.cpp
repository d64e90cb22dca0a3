#include "base/core/Platform.h"

#include "dialogs/filetypes/DialogPageFileType.h"

#include "base/system/Module.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "window/controls/TreeCtrl.h"
#include "window/images/CachedSystemImageList.h"
#include "window/images/ImageList.h"
#include "window/gdi/DC.h"
#include "window/gdi/GdiObject.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

// Icons of the tree's nodes and marks.
constexpr UINT kGroupIcon = 229;
constexpr UINT kOptionIcon = 215;
constexpr UINT kCheckedIcon = 362;
constexpr UINT kUncheckedIcon = 363;
constexpr UINT kPartlyIcon = 364;
constexpr int kMarkSize = 16;

const UINT kOptionTextIds[] = {0, IDS_FILETYPE_SHOW_CONTEXT_MENU, IDS_FILETYPE_DEFAULT_OPEN,
                               IDS_FILETYPE_ASSOCIATE_ICON};
// What the labels read when the module has no string table for them.
const wchar_t* const kOptionTexts[] = {nullptr, L"Show context menu", L"Open with this program by default",
                                       L"Associate icon"};

bool IsOptionData(LPARAM data)
{
    return data >= CDialogPageFileType::kOptionShowContextMenu &&
           data <= CDialogPageFileType::kOptionDefaultIcon;
}

// A parent's mark from its children's: partly when any child is partly or
// they differ, none without children.
int CombineMarks(int combined, int mark, bool first)
{
    if (first)
        return mark;
    return combined == mark ? combined : CDialogPageFileType::kMarkPartly;
}

// The shell's name for the type ("JPEG Image"); empty when it has none.
CString GetShellTypeName(const wchar_t* name, DWORD attributes)
{
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(name, attributes, &info, sizeof(info), SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES) ==
        0)
        return CString();
    return CString(info.szTypeName);
}

// Draws the three marks as check boxes when the module has no icons for
// them: images 0 (unused) and 1 unchecked, 2 checked, 3 partly checked.
bool AddDrawnMarks(CImageList& list)
{
    gdi::CDC screen;
    if (!screen.Attach(::CreateCompatibleDC(nullptr)))
        return false;
    const UINT styles[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED,
                           DFCS_BUTTON3STATE | DFCS_CHECKED};
    for (UINT style : styles) {
        gdi::CBitmap picture;
        gdi::CBitmap mask;
        if (!picture.Attach(::CreateBitmap(kMarkSize, kMarkSize, 1, 32, nullptr)) ||
            !mask.Attach(::CreateBitmap(kMarkSize, kMarkSize, 1, 1, nullptr)))
            return false;
        HGDIOBJ old = ::SelectObject(screen.GetSafeHdc(), picture.GetHandle());
        RECT box{0, 0, kMarkSize, kMarkSize};
        ::FillRect(screen.GetSafeHdc(), &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        RECT frame{1, 1, kMarkSize - 2, kMarkSize - 2};
        ::DrawFrameControl(screen.GetSafeHdc(), &frame, DFC_BUTTON, style | DFCS_FLAT);
        ::SelectObject(screen.GetSafeHdc(), mask.GetHandle());
        ::PatBlt(screen.GetSafeHdc(), 0, 0, kMarkSize, kMarkSize, BLACKNESS);
        ::SelectObject(screen.GetSafeHdc(), old);
        if (ImageList_Add(list.GetHandle(), static_cast<HBITMAP>(picture.GetHandle()),
                          static_cast<HBITMAP>(mask.GetHandle())) < 0)
            return false;
    }
    return true;
}

} // namespace

// The tree remembers where its last click went down: the click notification
// carries no position.
class CDialogPageFileType::CTypeTree final : public CTreeCtrl
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    POINT m_lastDown{-1, -1};
};

LRESULT CDialogPageFileType::CTypeTree::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        m_lastDown.x = static_cast<short>(LOWORD(lParam));
        m_lastDown.y = static_cast<short>(HIWORD(lParam));
    }
    return CTreeCtrl::HandleMessage(message, wParam, lParam);
}

CDialogPageFileType::CDialogPageFileType(CModule* module, UINT templateId, HWND parent,
                                         const CAssociationEnvironment* environment)
    : CPropertyPage(module, templateId, parent),
      m_helper(environment != nullptr ? std::make_unique<CFileTypeRegisterHelper>(*environment)
                                      : std::make_unique<CFileTypeRegisterHelper>()),
      m_tree(std::make_unique<CTypeTree>()), m_images(std::make_unique<CCachedSystemImageList>()),
      m_states(std::make_unique<CImageList>())
{
    for (int option = kOptionShowContextMenu; option <= kOptionDefaultIcon; ++option) {
        if (module == nullptr || !module->LoadString(kOptionTextIds[option], m_optionLabels[option]) ||
            m_optionLabels[option].IsEmpty())
            m_optionLabels[option] = kOptionTexts[option];
    }
    EnsureLoaded();
}

CDialogPageFileType::~CDialogPageFileType() = default;

bool CDialogPageFileType::EnsureLoaded()
{
    if (m_loaded == 0 && m_helper->BuildWorkingList())
        m_loaded = 1;
    return m_loaded != 0;
}

bool CDialogPageFileType::ApplyRegistry()
{
    return EnsureLoaded() && m_helper->ApplyWorkingList();
}

bool CDialogPageFileType::ApplyPortable()
{
    return EnsureLoaded() && m_helper->SaveWorkingListOnly();
}

bool CDialogPageFileType::UnregisterAll()
{
    return EnsureLoaded() && m_helper->UnregisterAll();
}

void CDialogPageFileType::RestoreDefaults()
{
    m_helper->ResetWorkingList();
    m_changed = 1;
    if (Tree() != nullptr)
        RefreshMarks();
}

bool CDialogPageFileType::IsOptionOffered(const CFileTypeRegister& record, int option)
{
    switch (option) {
    case kOptionShowContextMenu:
        return true;
    case kOptionDefaultMenu:
        return !record.IsFolderType();
    case kOptionDefaultIcon:
        return record.HasIcon();
    default:
        return false;
    }
}

bool CDialogPageFileType::GetOptionCheck(const CFileTypeRegister& record, int option)
{
    switch (option) {
    case kOptionShowContextMenu:
        return record.GetShowContextMenu() != 0;
    case kOptionDefaultMenu:
        return record.GetShowContextMenu() != 0 && record.GetDefaultMenu() != 0;
    case kOptionDefaultIcon:
        return record.GetDefaultIcon() != 0;
    default:
        return false;
    }
}

void CDialogPageFileType::SetOption(CFileTypeRegister& record, int option, bool checked)
{
    switch (option) {
    case kOptionShowContextMenu:
        record.SetShowContextMenu(checked ? 1 : 0);
        if (!checked)
            record.SetDefaultMenu(0);
        break;
    case kOptionDefaultMenu:
        record.SetDefaultMenu(checked && !record.IsFolderType() && record.GetShowContextMenu() != 0 ? 1 : 0);
        break;
    case kOptionDefaultIcon:
        record.SetDefaultIcon(checked ? 1 : 0);
        break;
    default:
        break;
    }
}

void CDialogPageFileType::SetAllOptions(CFileTypeRegister& record, bool checked)
{
    // The verb first, so that the default can follow it.
    for (int option = kOptionShowContextMenu; option <= kOptionDefaultIcon; ++option) {
        if (IsOptionOffered(record, option))
            SetOption(record, option, checked);
    }
}

int CDialogPageFileType::GetMark(HWND tree, HTREEITEM item)
{
    const UINT state = static_cast<UINT>(TreeView_GetItemState(tree, item, TVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12) - 1;
}

void CDialogPageFileType::SetMark(HWND tree, HTREEITEM item, int mark)
{
    TreeView_SetItemState(tree, item, INDEXTOSTATEIMAGEMASK(mark + 1), TVIS_STATEIMAGEMASK);
}

HWND CDialogPageFileType::Tree() const
{
    return GetHandle() != nullptr ? ::GetDlgItem(GetHandle(), IDC_FILETYPE_TREE) : nullptr;
}

void CDialogPageFileType::CreateImageLists()
{
    HMODULE resources = GetModule() != nullptr ? GetModule()->GetResourceInstance() : nullptr;
    const int small = ::GetSystemMetrics(SM_CXSMICON);
    m_images->Destroy();
    m_groupImage = m_optionImage = -1;
    if (m_images->Create(small, small, ILC_COLOR32 | ILC_MASK, 8, 8)) {
        HIMAGELIST list = m_images->m_imageList.GetHandle();
        m_groupImage = ImageListAddResourceIcon(resources, kGroupIcon, small, list);
        if (m_groupImage < 0)
            m_groupImage = m_images->AddFolderIcon(true, false);
        m_optionImage = ImageListAddResourceIcon(resources, kOptionIcon, small, list);
    }

    m_states->Destroy();
    if (!m_states->Create(kMarkSize, kMarkSize, ILC_COLOR32 | ILC_MASK, 4, 0))
        return;
    const UINT icons[] = {kUncheckedIcon, kUncheckedIcon, kCheckedIcon, kPartlyIcon};
    for (UINT icon : icons) {
        if (ImageListAddResourceIcon(resources, icon, kMarkSize, m_states->GetHandle()) < 0) {
            ImageList_RemoveAll(m_states->GetHandle());
            AddDrawnMarks(*m_states);
            break;
        }
    }
}

int CDialogPageFileType::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertyPage::OnInitDialog(wParam, lParam);
    CreateImageLists();
    if (Tree() != nullptr &&
        (m_tree->GetHandle() == Tree() || m_tree->SubclassDlgItem(IDC_FILETYPE_TREE, this))) {
        ::SetWindowLongPtrW(Tree(), GWL_STYLE, ::GetWindowLongPtrW(Tree(), GWL_STYLE) | TVS_TRACKSELECT);
        m_tree->SetImageList(m_images->m_imageList.GetHandle(), TVSIL_NORMAL);
        m_tree->SetImageList(m_states->GetHandle(), TVSIL_STATE);
        FillTree();
    }
    CheckDlgButton(IDC_FILETYPE_AUTO_CREATE, m_autoCreate != 0 ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
    return result;
}

void CDialogPageFileType::FillTree()
{
    HWND tree = Tree();
    EnsureLoaded();
    ::SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    m_tree->DeleteAllItems();
    CFileTypeRegisterArray& list = m_helper->GetWorkingList();
    const CString folderTypeName = GetShellTypeName(L"folder", FILE_ATTRIBUTE_DIRECTORY);
    for (int i = 0; i < list.GetCount(); ++i) {
        CFileTypeRegister* record = list[i];
        // Types that share a description share a group.
        HTREEITEM group = m_tree->GetRootItem();
        for (; group != nullptr; group = m_tree->GetNextSiblingItem(group)) {
            if (m_tree->GetItemText(group) == record->GetName())
                break;
        }
        if (group == nullptr) {
            group = m_tree->InsertItem(
                TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM, record->GetName(),
                m_groupImage, m_groupImage, 0, 0, 0, TVI_ROOT, TVI_LAST);
            TVITEMW children{};
            children.mask = TVIF_CHILDREN | TVIF_HANDLE;
            children.hItem = group;
            children.cChildren = 1;
            m_tree->SetItem(children);
        }

        CString extension = record->GetExtension();
        CString typeName;
        int image;
        if (record->IsClassKey()) {
            typeName = folderTypeName;
            image = m_images->AddFolderIcon(true, false);
        } else {
            typeName = GetShellTypeName(extension, FILE_ATTRIBUTE_NORMAL);
            image = m_images->AddPathIcon(extension, true, false);
            extension = extension.Mid(1);
        }
        ::CharUpperW(const_cast<wchar_t*>(extension.GetText()));
        CString label = extension;
        label += L" (";
        label += typeName;
        label += L")";
        HTREEITEM type =
            m_tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, label, image, image,
                               0, 0, reinterpret_cast<LPARAM>(record), group, TVI_LAST);
        TVITEMW children{};
        children.mask = TVIF_CHILDREN | TVIF_HANDLE;
        children.hItem = type;
        children.cChildren = 1;
        m_tree->SetItem(children);
        for (int option = kOptionShowContextMenu; option <= kOptionDefaultIcon; ++option) {
            if (IsOptionOffered(*record, option))
                m_tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                   m_optionLabels[option], m_optionImage, m_optionImage, 0, 0, option, type,
                                   TVI_LAST);
        }
    }
    RefreshMarks();
    if (HTREEITEM first = m_tree->GetRootItem())
        m_tree->Expand(first, TVE_EXPAND);
    ::SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(tree, nullptr, TRUE);
}

void CDialogPageFileType::RefreshMarks()
{
    RefreshMarks(TVI_ROOT);
}

// Sets every mark below parent from the records; answers parent's own mark.
int CDialogPageFileType::RefreshMarks(HTREEITEM parent)
{
    HWND tree = Tree();
    const LPARAM parentData = parent == TVI_ROOT ? 0 : m_tree->GetItemData(parent);
    HTREEITEM child = parent == TVI_ROOT ? m_tree->GetRootItem() : m_tree->GetChildItem(parent);
    int combined = kMarkUnchecked;
    for (bool first = true; child != nullptr; child = m_tree->GetNextSiblingItem(child), first = false) {
        const LPARAM data = m_tree->GetItemData(child);
        int mark;
        if (IsOptionData(data) && parentData != 0 && !IsOptionData(parentData))
            mark = GetOptionCheck(*reinterpret_cast<CFileTypeRegister*>(parentData), static_cast<int>(data))
                       ? kMarkChecked
                       : kMarkUnchecked;
        else
            mark = RefreshMarks(child);
        SetMark(tree, child, mark);
        combined = CombineMarks(combined, mark, first);
    }
    return combined;
}

void CDialogPageFileType::OnTreeClick()
{
    UINT flags = 0;
    HTREEITEM item = m_tree->HitTest(m_tree->m_lastDown, &flags);
    if (item == nullptr)
        return;
    const UINT toggling = IsOptionData(m_tree->GetItemData(item))
                              ? TVHT_ONITEMSTATEICON | TVHT_ONITEMICON | TVHT_ONITEMLABEL
                              : TVHT_ONITEMSTATEICON;
    if ((flags & toggling) == 0)
        return;
    SetMark(Tree(), item, GetMark(Tree(), item) == kMarkChecked ? kMarkUnchecked : kMarkChecked);
    ::PostMessageW(GetHandle(), kApplyMarkMessage, 0, reinterpret_cast<LPARAM>(item));
}

void CDialogPageFileType::OnTreeSpace()
{
    HTREEITEM item = m_tree->GetSelectedItem();
    if (item == nullptr)
        return;
    // Space swaps a checked and an unchecked mark; a partly checked one stays
    // and the posted message then leaves it alone.
    const int mark = GetMark(Tree(), item);
    if (mark == kMarkChecked || mark == kMarkUnchecked)
        SetMark(Tree(), item, mark == kMarkChecked ? kMarkUnchecked : kMarkChecked);
    ::PostMessageW(GetHandle(), kApplyMarkMessage, 0, reinterpret_cast<LPARAM>(item));
}

void CDialogPageFileType::ApplyValue(HTREEITEM item, bool checked)
{
    const LPARAM data = m_tree->GetItemData(item);
    if (IsOptionData(data)) {
        const LPARAM typeData = m_tree->GetItemData(m_tree->GetParentItem(item));
        if (typeData != 0 && !IsOptionData(typeData))
            SetOption(*reinterpret_cast<CFileTypeRegister*>(typeData), static_cast<int>(data), checked);
        return;
    }
    // Children in order: a type's verb before its default, which follows it.
    for (HTREEITEM child = m_tree->GetChildItem(item); child != nullptr;
         child = m_tree->GetNextSiblingItem(child))
        ApplyValue(child, checked);
}

void CDialogPageFileType::ApplyMark(HTREEITEM item)
{
    HWND tree = Tree();
    if (tree == nullptr || item == nullptr)
        return;
    const int mark = GetMark(tree, item);
    if (mark != kMarkChecked && mark != kMarkUnchecked)
        return;
    ApplyValue(item, mark == kMarkChecked);
    m_changed = 1;
    // The records decide every mark: an option the rules refused goes back
    // to its old mark, and the ancestors follow their children.
    RefreshMarks();
}

bool CDialogPageFileType::OnOK()
{
    m_autoCreate = IsDlgButtonChecked(IDC_FILETYPE_AUTO_CREATE) ? 1 : 0;
    return true;
}

LRESULT CDialogPageFileType::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != IDC_FILETYPE_TREE || header->hwndFrom != Tree())
            break;
        if (header->code == NM_CLICK)
            OnTreeClick();
        else if (header->code == TVN_KEYDOWN &&
                 reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_SPACE)
            OnTreeSpace();
        break;
    }
    case kApplyMarkMessage:
        ApplyMark(reinterpret_cast<HTREEITEM>(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_FILETYPE_RESTORE && HIWORD(wParam) == BN_CLICKED) {
            RestoreDefaults();
            return 0;
        }
        break;
    default:
        break;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}
