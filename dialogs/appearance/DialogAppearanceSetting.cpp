#include "base/core/Platform.h"

#include "dialogs/appearance/DialogAppearanceSetting.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "dialogs/appearance/AppearanceIds.h"
#include "dialogs/common/SettingDialogModule.h"
#include "window/gdi/GdiObject.h"

#include <cwchar>

namespace {

int ReadRootInt(CAppContext* settings, const wchar_t* name, int fallback)
{
    int value = fallback;
    if (settings != nullptr)
        settings->ReadInt(nullptr, name, &value);
    return value;
}

CString ReadRootString(CAppContext* settings, const wchar_t* name)
{
    CString value;
    if (settings != nullptr)
        settings->ReadString(nullptr, name, value);
    return value;
}

bool LoadBitmapFile(const wchar_t* path, gdi::CBitmap& bitmap, BITMAP& info)
{
    HANDLE image = ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0,
                                LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
    if (bitmap.Attach(image) == 0)
        return false;
    return ::GetObjectW(bitmap.GetHandle(), sizeof(info), &info) == sizeof(info);
}

} // namespace

// --- listing ---

void CDialogAppearanceSetting::ListFolderFiles(
    const CString& folder, const wchar_t* pattern,
    const std::function<bool(const CString& path, const CString& name)>& accept, CStringArray& names)
{
    names.RemoveAll();
    names.Add(CString());
    if (folder.IsEmpty())
        return;
    CString search(folder);
    search.Append(pattern);
    WIN32_FIND_DATAW data;
    const CFindHandle find(::FindFirstFileW(search, &data));
    if (!find)
        return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const CString name(data.cFileName);
        CString path(folder);
        path.Append(name);
        if (!accept || accept(path, name))
            names.Add(name);
    } while (::FindNextFileW(find, &data));
    // A search that broke off part-way lists nothing rather than a guess.
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        names.RemoveAll();
        names.Add(CString());
    }
}

void CDialogAppearanceSetting::FillComboBox(HWND combo, const CStringArray& names, const CString& current)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < names.GetSize(); ++i)
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetText()));
    LRESULT index = CB_ERR;
    // The empty entry cannot be found by its text: an empty search text
    // matches the first entry whatever it is.
    if (!current.IsEmpty())
        index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(current.GetText()));
    ::SendMessageW(combo, CB_SETCURSEL, index == CB_ERR ? 0 : static_cast<WPARAM>(index), 0);
}

bool CDialogAppearanceSetting::GetComboSelection(HWND combo, const CStringArray& names, CString& name)
{
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR || index < 0 || index >= names.GetSize())
        return false;
    name = names[static_cast<int>(index)];
    return true;
}

// --- General ---

CDialogAppearanceGeneral::CDialogAppearanceGeneral(CDialogAppearanceSetting& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_APPEARANCE_GENERAL), m_sheet(sheet)
{}

bool CDialogAppearanceGeneral::IsBackgroundImageName(const wchar_t* name)
{
    CString extension;
    GetPathExtension(name, extension);
    for (const wchar_t* accepted : {L"bmp", L"jpg", L"png", L"vqd"}) {
        if (_wcsicmp(extension.GetText(), accepted) == 0)
            return true;
    }
    return false;
}

int CDialogAppearanceGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CAppContext* settings = m_sheet.GetSettings();
    m_titleFormat = ReadRootInt(settings, L"TitleFormat", 1);
    m_showBackground = ReadRootInt(settings, L"ShowBkgndImage", 1);
    m_backgroundImage = ReadRootString(settings, L"BkgndImage");
    CheckDlgButton(IDC_APPEARANCE_TITLE_NAME,
                   (m_titleFormat & kTitleFileName) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_APPEARANCE_TITLE_SCALE,
                   (m_titleFormat & kTitleScale) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_APPEARANCE_SHOW_BACKGROUND, m_showBackground != 0 ? BST_CHECKED : BST_UNCHECKED);
    CDialogAppearanceSetting::ListFolderFiles(
        m_sheet.GetProgramFolder(), L"*.*",
        [](const CString&, const CString& name) { return IsBackgroundImageName(name.GetText()); }, m_names);
    CDialogAppearanceSetting::FillComboBox(::GetDlgItem(m_window, IDC_APPEARANCE_IMAGE_LIST), m_names,
                                           m_backgroundImage);
    EnableImageControls();
    return TRUE;
}

void CDialogAppearanceGeneral::FillImageList()
{
    HWND combo = ::GetDlgItem(m_window, IDC_APPEARANCE_IMAGE_LIST);
    CString selected;
    CDialogAppearanceSetting::GetComboSelection(combo, m_names, selected);
    CDialogAppearanceSetting::ListFolderFiles(
        m_sheet.GetProgramFolder(), L"*.*",
        [](const CString&, const CString& name) { return IsBackgroundImageName(name.GetText()); }, m_names);
    CDialogAppearanceSetting::FillComboBox(combo, m_names, selected);
}

void CDialogAppearanceGeneral::EnableImageControls()
{
    const BOOL enable = IsDlgButtonChecked(IDC_APPEARANCE_SHOW_BACKGROUND) ? TRUE : FALSE;
    for (int id : {IDC_APPEARANCE_IMAGE_LABEL, IDC_APPEARANCE_IMAGE_LIST, IDC_APPEARANCE_IMAGE_REFRESH})
        ::EnableWindow(::GetDlgItem(m_window, id), enable);
}

LRESULT CDialogAppearanceGeneral::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_APPEARANCE_SHOW_BACKGROUND:
            EnableImageControls();
            return 0;
        case IDC_APPEARANCE_IMAGE_REFRESH:
            FillImageList();
            return 0;
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogAppearanceGeneral::OnOK()
{
    CString image;
    if (!CDialogAppearanceSetting::GetComboSelection(::GetDlgItem(m_window, IDC_APPEARANCE_IMAGE_LIST),
                                                     m_names, image))
        return false;
    CAppContext* settings = m_sheet.GetSettings();
    const CAppearanceActions& actions = m_sheet.GetActions();

    const int format = (IsDlgButtonChecked(IDC_APPEARANCE_TITLE_NAME) ? kTitleFileName : 0) |
                       (IsDlgButtonChecked(IDC_APPEARANCE_TITLE_SCALE) ? kTitleScale : 0);
    if (format != m_titleFormat) {
        m_changed = 1;
        if (settings != nullptr)
            settings->WriteInt(nullptr, L"TitleFormat", format);
        if (actions.setTitleFormat)
            actions.setTitleFormat(format);
    }

    const int show = IsDlgButtonChecked(IDC_APPEARANCE_SHOW_BACKGROUND) ? 1 : 0;
    const bool showChanged = show != (m_showBackground != 0 ? 1 : 0);
    if (showChanged) {
        m_changed = 1;
        if (settings != nullptr)
            settings->WriteInt(nullptr, L"ShowBkgndImage", show);
    }
    const bool imageChanged = !(image == m_backgroundImage);
    if (imageChanged) {
        m_changed = 1;
        if (settings != nullptr)
            settings->WriteString(nullptr, L"BkgndImage", image.GetText());
    }
    if ((showChanged || (show != 0 && imageChanged)) && actions.refreshBackgroundImage)
        actions.refreshBackgroundImage();

    m_titleFormat = format;
    m_showBackground = show;
    m_backgroundImage = image;
    return true;
}

// --- Toolbar ---

CDialogAppearanceToolBar::CDialogAppearanceToolBar(CDialogAppearanceSetting& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_APPEARANCE_TOOLBAR), m_sheet(sheet)
{}

bool CDialogAppearanceToolBar::IsSkinSize(int width, int height)
{
    return height >= kMinSkinHeight && height <= kMaxSkinHeight &&
           static_cast<long long>(width) >= static_cast<long long>(kMinSkinImages) * height;
}

int CDialogAppearanceToolBar::ProbeSkinFile(const wchar_t* path)
{
    gdi::CBitmap bitmap;
    BITMAP info{};
    if (!LoadBitmapFile(path, bitmap, info))
        return 0;
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return IsSkinSize(info.bmWidth, height) ? height : 0;
}

int CDialogAppearanceToolBar::PreviewCount(int width, int size)
{
    if (size <= 0 || width <= 0)
        return 0;
    const int count = width / (size + kPreviewGap);
    return count > kMinSkinImages ? kMinSkinImages : count;
}

int CDialogAppearanceToolBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    m_skinFile = ReadRootString(m_sheet.GetSettings(), L"SkinFile");
    CDialogAppearanceSetting::ListFolderFiles(
        m_sheet.GetProgramFolder(), L"*.bmp",
        [](const CString& path, const CString&) { return ProbeSkinFile(path.GetText()) > 0; }, m_names);
    CDialogAppearanceSetting::FillComboBox(::GetDlgItem(m_window, IDC_APPEARANCE_SKIN_LIST), m_names,
                                           m_skinFile);
    LoadSelectedSkin();
    return TRUE;
}

void CDialogAppearanceToolBar::FillSkinList()
{
    HWND combo = ::GetDlgItem(m_window, IDC_APPEARANCE_SKIN_LIST);
    CString selected;
    CDialogAppearanceSetting::GetComboSelection(combo, m_names, selected);
    CDialogAppearanceSetting::ListFolderFiles(
        m_sheet.GetProgramFolder(), L"*.bmp",
        [](const CString& path, const CString&) { return ProbeSkinFile(path.GetText()) > 0; }, m_names);
    CDialogAppearanceSetting::FillComboBox(combo, m_names, selected);
    LoadSelectedSkin();
}

void CDialogAppearanceToolBar::LoadSelectedSkin()
{
    m_images.Destroy();
    m_imageSize = 0;
    CString name;
    const CString folder = m_sheet.GetProgramFolder();
    if (CDialogAppearanceSetting::GetComboSelection(::GetDlgItem(m_window, IDC_APPEARANCE_SKIN_LIST), m_names,
                                                    name) &&
        !name.IsEmpty() && !folder.IsEmpty()) {
        CString path(folder);
        path.Append(name);
        gdi::CBitmap bitmap;
        BITMAP info{};
        if (FileExists(path) && LoadBitmapFile(path.GetText(), bitmap, info)) {
            const int size = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
            if (size > 0 && m_images.Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0)) {
                // The list copies the pictures; the bitmap stays ours.
                ImageList_AddMasked(m_images.GetHandle(), static_cast<HBITMAP>(bitmap.GetHandle()),
                                    RGB(0, 0, 0));
                m_imageSize = size;
            }
        }
    }
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void CDialogAppearanceToolBar::PaintPreview()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    HWND frame = ::GetDlgItem(m_window, IDC_APPEARANCE_SKIN_PREVIEW);
    RECT rect{};
    if (m_images.GetHandle() != nullptr && frame != nullptr && ::GetWindowRect(frame, &rect)) {
        ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
        const int count = PreviewCount(rect.right - rect.left, m_imageSize);
        const int y = rect.top + (rect.bottom - rect.top - m_imageSize) / 2;
        for (int i = 0; i < count; ++i)
            ImageList_Draw(m_images.GetHandle(), i, dc,
                           rect.left + kPreviewGap + i * (m_imageSize + kPreviewGap), y, ILD_NORMAL);
    }
    ::EndPaint(m_window, &paint);
}

LRESULT CDialogAppearanceToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        // The dialog's own painting draws nothing of its own beneath the
        // controls, so the page paints the preview in its place.
        PaintPreview();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_APPEARANCE_SKIN_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
            LoadSelectedSkin();
            return 0;
        }
        if (LOWORD(wParam) == IDC_APPEARANCE_SKIN_REFRESH && HIWORD(wParam) == BN_CLICKED) {
            FillSkinList();
            return 0;
        }
        break;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogAppearanceToolBar::OnOK()
{
    CString skin;
    if (!CDialogAppearanceSetting::GetComboSelection(::GetDlgItem(m_window, IDC_APPEARANCE_SKIN_LIST),
                                                     m_names, skin))
        return false;
    if (!(skin == m_skinFile)) {
        m_changed = 1;
        if (CAppContext* settings = m_sheet.GetSettings())
            settings->WriteString(nullptr, L"SkinFile", skin.GetText());
        if (m_sheet.GetActions().reloadToolBarSkin)
            m_sheet.GetActions().reloadToolBarSkin();
        m_skinFile = skin;
    }
    return true;
}

// --- the sheet ---

CDialogAppearanceSetting::CDialogAppearanceSetting(HWND parent)
    : CPropertySheet(GetSettingDialogModule(), parent), m_general(*this), m_toolBar(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    SetTitle(CString(L"Appearance"));
    AddPage(&m_general);
    AddPage(&m_toolBar);
}

CDialogAppearanceSetting::~CDialogAppearanceSetting() = default;

int CDialogAppearanceSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertySheet::OnInitDialog(wParam, lParam);
    CenterWindow();
    return result;
}

bool CDialogAppearanceSetting::IsChanged() const
{
    return m_general.IsChanged() || m_toolBar.IsChanged();
}

CAppContext* CDialogAppearanceSetting::GetSettings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

CString CDialogAppearanceSetting::GetProgramFolder() const
{
    CString folder(m_folder);
    if (folder.IsEmpty() && !GetAppFolder(folder))
        return CString();
    AddTrailingSlash(folder);
    return folder;
}
