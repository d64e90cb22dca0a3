#include "base/core/Platform.h"

#include "dialogs/listconfig/DialogListConfigure.h"

#include "base/core/HandleOwner.h"
#include "dialogs/open/DialogOpen.h"
#include "window/dialogs/DlgTemplate.h"

#include <string>

bool ReadListFile(const wchar_t* path, std::vector<CString>& lines, bool& utf16)
{
    lines.clear();
    utf16 = true;
    CKernelHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    LARGE_INTEGER size{};
    // A list is a few thousand lines at most; anything huge is not one.
    if (!::GetFileSizeEx(file, &size) || size.QuadPart > 64 * 1024 * 1024)
        return false;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return false;
    std::wstring text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text.assign(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    } else {
        utf16 = false;
        size_t start = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        const int count = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start,
                                                static_cast<int>(bytes.size() - start), nullptr, 0);
        text.resize(static_cast<size_t>(count));
        if (count > 0)
            ::MultiByteToWideChar(CP_UTF8, 0, bytes.data() + start, static_cast<int>(bytes.size() - start),
                                  text.data(), count);
    }
    lines = SplitLines(text.c_str());
    return true;
}

bool WriteListFile(const wchar_t* path, const std::vector<CString>& lines, bool utf16)
{
    std::wstring text;
    for (const CString& line : lines) {
        text.append(line.GetText(), line.GetLength());
        text += L"\r\n";
    }
    std::string bytes;
    if (utf16) {
        bytes = "\xFF\xFE";
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    } else if (!text.empty()) {
        const int count = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(count));
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), count,
                              nullptr, nullptr);
    }
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return bytes.empty() ||
           (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size());
}

CDialogListConfigure::CDialogListConfigure(HWND parent, const wchar_t* title, const wchar_t* listFile)
    : CFormDialog(parent, 0, title, 260, 170), m_file(listFile)
{}

bool CDialogListConfigure::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 7, 246, 132, kListId,
                                  kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                      ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                                  kEdit, L"");
}

int CDialogListConfigure::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    if (!ReadListFile(m_file.GetText(), m_entries, m_utf16)) {
        // Editing an unreadable list would overwrite what could not be shown.
        ::EnableWindow(::GetDlgItem(m_window, kListId), FALSE);
        ::EnableWindow(::GetDlgItem(m_window, IDOK), FALSE);
    }
    SetDlgItemText(kListId, JoinLines(m_entries));
    return TRUE;
}

bool CDialogListConfigure::Accept()
{
    if (!::IsWindowEnabled(::GetDlgItem(m_window, IDOK)))
        return false;
    CString text;
    GetDlgItemText(kListId, text);
    std::vector<CString> entries = SplitLines(text.GetText());
    bool same = entries.size() == m_entries.size();
    for (size_t i = 0; same && i < entries.size(); ++i)
        same = entries[i] == m_entries[i];
    if (same)
        return true;
    if (!WriteListFile(m_file.GetText(), entries, m_utf16))
        return false;
    m_entries = std::move(entries);
    m_changed = true;
    return true;
}
