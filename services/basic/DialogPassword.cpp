#include "base/core/Platform.h"

#include "services/basic/DialogPassword.h"

#include "base/core/Buffer.h"
#include "services/basic/PasswordVault.h"

#include <cstdint>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

// Writes a DLGTEMPLATE with its items into 16-bit words: each item starts on
// a 4-byte boundary, and classes and titles are inline texts.
class CTemplateWriter
{
public:
    void Dialog(DWORD style, short cx, short cy, const wchar_t* title, int items)
    {
        DLGTEMPLATE header = {};
        header.style = style | DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        header.cdit = static_cast<WORD>(items);
        header.cx = cx;
        header.cy = cy;
        Raw(&header, sizeof(header));
        Word(0); // no menu
        Word(0); // the dialog class
        Text(title);
        Word(9);
        Text(L"MS Shell Dlg");
    }
    void Item(WORD classAtom, DWORD style, short x, short y, short cx, short cy, int id, const wchar_t* title)
    {
        Align();
        DLGITEMTEMPLATE item = {};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = static_cast<WORD>(id);
        Raw(&item, sizeof(item));
        Word(0xFFFF);
        Word(classAtom);
        Text(title);
        Word(0); // no creation data
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Raw(const void* data, size_t bytes)
    {
        const WORD* words = static_cast<const WORD*>(data);
        m_words.insert(m_words.end(), words, words + bytes / sizeof(WORD));
    }
    void Word(WORD word) { m_words.push_back(word); }
    void Text(const wchar_t* text)
    {
        for (; *text != L'\0'; ++text)
            m_words.push_back(static_cast<WORD>(*text));
        m_words.push_back(0);
    }
    void Align()
    {
        if (m_words.size() % 2 != 0)
            m_words.push_back(0);
    }

    // DWORD-aligned storage, as the system requires of a template.
    std::vector<WORD> m_words;
};

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

} // namespace

bool ReadPasswordField(HWND edit, CString& text)
{
    WipePasswordText(text);
    const int length = edit != nullptr ? GetWindowTextLengthW(edit) : 0;
    if (length <= 0)
        return true;
    CBuffer buffer(CBuffer::kWipeOnFree);
    if (!buffer.Allocate((static_cast<size_t>(length) + 1) * sizeof(wchar_t)))
        return false;
    const int copied = GetWindowTextW(edit, buffer.As<wchar_t>(), length + 1);
    text.Assign(buffer.As<wchar_t>(), static_cast<size_t>(copied > 0 ? copied : 0));
    return true;
}

CDialogPassword::CDialogPassword(HWND owner, HWND centerOn) : CDialog(nullptr, 0, owner), m_centerOn(centerOn)
{}

CDialogPassword::~CDialogPassword()
{
    WipePasswordText(m_prompt.password);
}

void CDialogPassword::SetPrompt(const CPasswordPrompt& prompt)
{
    WipePasswordText(m_prompt.password);
    m_prompt.key = prompt.key;
    m_prompt.password = prompt.password;
    m_prompt.show = prompt.show;
    m_prompt.save = prompt.save;
}

void CDialogPassword::GetPrompt(CPasswordPrompt& prompt) const
{
    WipePasswordText(prompt.password);
    prompt.password = m_prompt.password;
    prompt.show = m_prompt.show;
    prompt.save = m_prompt.save;
}

int CDialogPassword::DoModal()
{
    CTemplateWriter writer;
    writer.Dialog(DS_CENTER, 220, 96, L"Enter Password", 7);
    writer.Item(kStatic, SS_LEFT, 7, 7, 206, 8, -1,
                L"Please enter the password for the following protected resource:");
    writer.Item(kStatic, SS_LEFT | SS_PATHELLIPSIS, 7, 17, 206, 8, kIdFile, L"");
    writer.Item(kEdit, ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 7, 29, 206, 13, kIdPassword,
                L"");
    writer.Item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 47, 100, 10, kIdShow, L"&Show password");
    writer.Item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 113, 47, 100, 10, kIdSave, L"Sa&ve password");
    writer.Item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 109, 75, 50, 14, IDOK, L"OK");
    writer.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 163, 75, 50, 14, IDCANCEL, L"Cancel");
    const int result = DoModalIndirect(writer.Get());
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogPassword::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    m_passwordChar =
        static_cast<wchar_t>(SendDlgItemMessageW(m_window, kIdPassword, EM_GETPASSWORDCHAR, 0, 0));
    SetDlgItemText(kIdFile, m_prompt.key);
    SetDlgItemText(kIdPassword, m_prompt.password);
    CheckDlgButton(kIdShow, m_prompt.show != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdSave, m_prompt.save != 0 ? BST_CHECKED : BST_UNCHECKED);
    ApplyShow();
    if (m_centerOn != nullptr) {
        if (CWindow* known = FromHandlePermanent(m_centerOn)) {
            CenterWindow(known);
        } else {
            // A window of no object here: lent to a stand-in for the call.
            CWindow stand;
            if (stand.Attach(m_centerOn)) {
                CenterWindow(&stand);
                stand.Detach();
            }
        }
    }
    return FALSE;
}

LRESULT CDialogPassword::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogPassword::OnCommand(int id, int code)
{
    switch (id) {
    case kIdShow:
        if (code == BN_CLICKED)
            ApplyShow();
        break;
    case IDOK: {
        CString typed;
        if (!ReadPasswordField(GetDlgItem(m_window, kIdPassword), typed) || typed.IsEmpty())
            break;
        WipePasswordText(m_prompt.password);
        m_prompt.password = std::move(typed);
        m_prompt.show = IsDlgButtonChecked(kIdShow) ? 1 : 0;
        m_prompt.save = IsDlgButtonChecked(kIdSave) ? 1 : 0;
        EndDialog(m_window, IDOK);
        break;
    }
    case IDCANCEL:
        EndDialog(m_window, IDCANCEL);
        break;
    }
}

void CDialogPassword::ApplyShow()
{
    HWND edit = GetDlgItem(m_window, kIdPassword);
    const bool show = IsDlgButtonChecked(kIdShow);
    LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    style = show ? (style & ~static_cast<LONG_PTR>(ES_PASSWORD)) : (style | ES_PASSWORD);
    SetWindowLongPtrW(edit, GWL_STYLE, style);
    // An edit made without a mask has none to give back: the usual dot then.
    const wchar_t mask = m_passwordChar != 0 ? m_passwordChar : L'\x25CF';
    SendMessageW(edit, EM_SETPASSWORDCHAR, show ? 0 : mask, 0);
    InvalidateRect(edit, nullptr, TRUE);
    SetFocus(edit);
}
