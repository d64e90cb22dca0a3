#include "base/core/Platform.h"

#include "mainwindow/address/AddressComboBox.h"

#include "appcore/histories/OpenHistory.h"
#include "base/files/Path.h"
#include "base/files/RelativePath.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/Module.h"
#include "mainwindow/address/AddressBoxHandler.h"
#include "mainwindow/address/AddressProviderSource.h"
#include "window/drawing/IconConversions.h"

#include <shellapi.h>

namespace {

SIZE SmallIconSize()
{
    return SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

// Adds an icon under key; a copy made for the list is destroyed here, the
// icon itself stays its owner's.
void AddIconCopy(CImageMapMgr& images, UINT_PTR key, HICON icon)
{
    if (icon == nullptr)
        return;
    HICON converted = ConvertIconForImageList(icon);
    CIcon convertedOwner(converted != icon ? converted : nullptr);
    images.AddIcon(key, converted);
}

} // namespace

bool CAddressComboBox::Create(HWND parent, DWORD style, const RECT& rect, UINT id)
{
    return CComboBoxEx::Create(0, style, rect, parent, id);
}

LRESULT CAddressComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CComboBoxEx::HandleMessage(message, wParam, lParam);
        if (result == -1)
            return -1;
        OnCreate();
        return result;
    }
    case WM_DESTROY:
        if (m_innerCombo.GetHandle() != nullptr)
            m_innerCombo.UnsubclassWindow();
        if (m_edit.GetHandle() != nullptr)
            m_edit.UnsubclassWindow();
        break;
    }
    return CComboBoxEx::HandleMessage(message, wParam, lParam);
}

void CAddressComboBox::OnCreate()
{
    const SIZE size = SmallIconSize();
    m_images.Create(CSize(size.cx, size.cy), ILC_COLOR32 | ILC_MASK);
    if (m_sources.resources != nullptr) {
        HICON icon =
            LoadIconImage(m_sources.resources->GetResourceInstance(), kDefaultIconId, size.cx, size.cy);
        AddIconCopy(m_images, 0, icon);
    }
    m_innerCombo.SetObserver(this);
    m_edit.SetObserver(this);
    if (GetComboControl() != nullptr)
        m_innerCombo.SubclassWindow(GetComboControl());
    if (GetEditControl() != nullptr) {
        m_edit.SubclassWindow(GetEditControl());
        DragAcceptFiles(GetEditControl(), TRUE);
    }
    SendMessageW(m_window, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.GetImageList()));
}

bool CAddressComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The parent still sees these notifications; the box only keeps its list.
    if (message == WM_COMMAND) {
        switch (HIWORD(wParam)) {
        case CBN_DROPDOWN:
            FillFromHistory();
            break;
        case CBN_CLOSEUP:
            m_dropped = 0;
            break;
        }
    }
    return CComboBoxEx::OnChildNotify(message, wParam, lParam, result);
}

int CAddressComboBox::OnReturn()
{
    return m_handler != nullptr ? m_handler->OnEnter() : 0;
}

int CAddressComboBox::OnDropFiles(HDROP drop)
{
    if (m_dropTarget != nullptr)
        m_dropTarget->OnDropFiles(drop);
    return 1;
}

int CAddressComboBox::OnKillFocus()
{
    // Choosing from the open list moves the focus into the list; that is not
    // the user leaving the box.
    if (m_dropped != 0)
        return 1;
    return m_handler != nullptr ? m_handler->OnEditKillFocus() : 0;
}

int CAddressComboBox::OnHover(int hover)
{
    return m_handler != nullptr ? m_handler->OnHover(hover) : 0;
}

int CAddressComboBox::PushAddress(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return 0;
    for (int i = 0; i < m_texts.GetSize(); ++i) {
        if (lstrcmpiW(m_texts[i], text) == 0) {
            SendMessageW(m_window, CBEM_DELETEITEM, static_cast<WPARAM>(i), 0);
            m_texts.RemoveAt(i);
            break;
        }
    }
    InsertEntry(0, text);
    SetCurSel(0);
    return 1;
}

void CAddressComboBox::SetText(const wchar_t* text)
{
    SetWindowTextW(m_window, text != nullptr ? text : L"");
}

bool CAddressComboBox::GetText(CString& text) const
{
    const bool read = GetWindowText(text);
    const wchar_t* typed = text;
    const bool dot = typed[0] == L'.' && typed[1] == L'\0';
    const bool dotFolder = typed[0] == L'.' && typed[1] == L'\\';
    if (!dot && !dotFolder)
        return read;
    CString folder = m_sources.programFolder;
    if (folder.IsEmpty() && !GetAppFolder(folder))
        return read;
    CRelativePath path(text, folder);
    if (!path.IsValid())
        return read;
    CString resolved;
    path.GetAbsolutePath(resolved);
    text = resolved;
    return read;
}

void CAddressComboBox::AddProviderIcons()
{
    CAddressProviderSource* providers = m_sources.providers;
    if (providers == nullptr)
        return;
    const int size = SmallIconSize().cx;
    const int count = providers->GetProviderCount();
    for (int i = 0; i < count; ++i) {
        const void* key = providers->GetProviderKey(i);
        if (key != nullptr)
            AddIconCopy(m_images, reinterpret_cast<UINT_PTR>(key), providers->GetProviderIcon(i, size));
    }
}

int CAddressComboBox::InsertEntry(int index, const wchar_t* text)
{
    if (text == nullptr)
        return -1;
    if (index < 0 || index > m_texts.GetSize())
        index = m_texts.GetSize();
    if (!m_texts.InsertAt(index, CString(text)))
        return -1;
    const void* key = m_sources.providers != nullptr ? m_sources.providers->FindProviderKey(text) : nullptr;
    int image = GetImageIndexFor(key);
    if (image < 0)
        image = GetImageIndexFor(nullptr);
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(text);
    item.iImage = image;
    item.iSelectedImage = image;
    const LRESULT inserted = InsertItem(item);
    if (inserted < 0) {
        m_texts.RemoveAt(index);
        return -1;
    }
    return static_cast<int>(inserted);
}

int CAddressComboBox::GetImageIndexFor(const void* key) const
{
    return m_images.GetIndex(reinterpret_cast<UINT_PTR>(key));
}

void CAddressComboBox::FillFromHistory()
{
    m_dropped = 1;
    if (m_filled != 0)
        return;
    AddProviderIcons();
    SendMessageW(m_window, CB_RESETCONTENT, 0, 0);
    m_texts.RemoveAll();
    if (COpenHistory* history = m_sources.history) {
        for (int i = history->GetCount() - 1; i >= 0; --i) {
            CString text;
            if (history->GetAt(i, text) && !text.IsEmpty())
                InsertEntry(-1, text);
        }
    }
    m_filled = 1;
}

bool CAddressComboBox::GetEntry(int index, CString& text) const
{
    return m_texts.GetAt(index, text);
}

int CAddressComboBox::GetEntryImage(int index) const
{
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_IMAGE;
    item.iItem = index;
    if (!GetItem(item))
        return -1;
    return item.iImage;
}
