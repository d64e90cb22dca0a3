#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogProperties.h"

#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "plugins/Paint/utilities/Clipboard.h"
#include "plugins/Paint/utilities/Messages.h"

#include <cwchar>

namespace paint {

namespace {

// The size dialog whose keys the thread's hook watches.
thread_local CDialogProperties* t_hookedSizeDialog = nullptr;

} // namespace

int ReadPositiveNumber(HWND dialog, int id)
{
    wchar_t text[16] = {};
    ::GetDlgItemTextW(dialog, id, text, 16);
    // ES_NUMBER does not stop a paste: every character is checked here, and
    // the digit count bounds the value well inside an int.
    const size_t length = std::wcslen(text);
    if (length == 0 || length > static_cast<size_t>(CDialogProperties::kMaxDigits))
        return 0;
    int value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return 0;
        value = value * 10 + (text[i] - L'0');
    }
    return value;
}

CDialogProperties::CDialogProperties(HWND parent) : CDialogProperties(parent, IDD_PAINT_SIZE) {}

CDialogProperties::CDialogProperties(HWND parent, UINT templateId)
    : CDialog(kit::GetApplication(), templateId, parent, false)
{}

int CDialogProperties::DoModal()
{
    const int result = CDialog::DoModal();
    // Closing by the system menu or Escape is a cancel too.
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

bool CDialogProperties::IsBigImage(int width, int height)
{
    return static_cast<long long>(width) * height >= kBigImagePixels;
}

bool CDialogProperties::ConfirmBigImage(HWND owner, int width, int height)
{
    if (!IsBigImage(width, height))
        return true;
    CString format, caption;
    kit::LoadLibraryText(IDS_PAINT_BIG_IMAGE_QUESTION, format);
    kit::LoadLibraryText(IDS_PAINT_FRAME_TITLE, caption);
    // The format comes from the library's own table and takes two numbers.
    wchar_t text[512] = {};
    std::swprintf(text, 512, format.GetText(), width, height);
    return ShowMessage(owner, text, caption.GetText(), MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
}

void CDialogProperties::ShowSize(int width, int height)
{
    for (const auto& [id, value] :
         {std::pair{IDC_PAINT_SIZE_WIDTH, width}, std::pair{IDC_PAINT_SIZE_HEIGHT, height}}) {
        wchar_t text[16] = {};
        if (value > 0)
            std::swprintf(text, 16, L"%d", value);
        ::SetDlgItemTextW(m_window, id, text);
    }
}

int CDialogProperties::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (int id : {IDC_PAINT_SIZE_WIDTH, IDC_PAINT_SIZE_HEIGHT})
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kMaxDigits, 0);
    ShowSize(m_width, m_height);
    m_previousHooked = t_hookedSizeDialog;
    t_hookedSizeDialog = this;
    m_hook.Attach(::SetWindowsHookExW(WH_MSGFILTER, &KeyFilter, nullptr, ::GetCurrentThreadId()));
    return TRUE;
}

LRESULT CALLBACK CDialogProperties::KeyFilter(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    CDialogProperties* dialog = t_hookedSizeDialog;
    if (code >= 0 && message != nullptr && message->message == WM_KEYDOWN && dialog != nullptr &&
        dialog->m_window != nullptr &&
        (message->hwnd == dialog->m_window || ::IsChild(dialog->m_window, message->hwnd)) &&
        dialog->OnSizeKey(static_cast<UINT>(message->wParam)))
        return 1;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CDialogProperties::OnSizeKey(UINT virtualKey)
{
    if (virtualKey != 'C' && virtualKey != 'S')
        return false;
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0)
        return false;
    if (virtualKey == 'S') {
        ShowSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
        return true;
    }
    const int format = GetClipboardImageFormat();
    if (format == CF_DIB || format == CF_BITMAP) {
        CImage picture;
        if (ReadClipboardImage(m_window, picture, false)) {
            const SIZE size = picture.GetSize();
            ShowSize(size.cx, size.cy < 0 ? -size.cy : size.cy);
        }
    } else if (format == CF_TEXT && m_measure) {
        CString text;
        if (ReadClipboardText(m_window, text) && !text.IsEmpty()) {
            const SIZE size = m_measure(text);
            ShowSize(size.cx, size.cy);
        }
    }
    return true;
}

bool CDialogProperties::OnOk()
{
    const int width = ReadPositiveNumber(m_window, IDC_PAINT_SIZE_WIDTH);
    const int height = ReadPositiveNumber(m_window, IDC_PAINT_SIZE_HEIGHT);
    // Nothing to say: the edits still show what is wrong.
    if (width < 1 || height < 1)
        return false;
    if (!ConfirmBigImage(m_window, width, height))
        return false;
    m_width = width;
    m_height = height;
    return true;
}

LRESULT CDialogProperties::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
            if (OnOk())
                ::EndDialog(m_window, IDOK);
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
        break;
    case WM_DESTROY:
        m_hook.Close();
        if (t_hookedSizeDialog == this)
            t_hookedSizeDialog = m_previousHooked;
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

} // namespace paint
