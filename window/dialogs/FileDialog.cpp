#include "base/core/Platform.h"

#include "window/dialogs/FileDialog.h"

#include "window/core/StateService.h"

namespace {

// Set by tests in the system's place.
FileDialogSystem g_fileDialogSystem;

bool SameText(const CString& a, const CString& b)
{
    return CompareStringOrdinal(a.GetText(), static_cast<int>(a.GetLength()), b.GetText(),
                                static_cast<int>(b.GetLength()), TRUE) == CSTR_EQUAL;
}

// "*.jpg" gives "jpg", "*.*" gives "*", a pattern without "." itself.
CString PatternExtension(const CString& pattern)
{
    const wchar_t* text = pattern.GetText();
    const wchar_t* dot = wcschr(text, L'.');
    return dot != nullptr ? CString(dot + 1) : pattern;
}

std::vector<CString> Split(const CString& text, wchar_t separator)
{
    std::vector<CString> parts;
    const wchar_t* start = text.GetText();
    for (;;) {
        const wchar_t* end = wcschr(start, separator);
        if (end == nullptr) {
            parts.emplace_back(start);
            return parts;
        }
        parts.emplace_back(start, 0, static_cast<size_t>(end - start));
        start = end + 1;
    }
}

// The chosen entry's extension after a chosen name that has none.
CString WithFilterExtension(const CFileDialog& dialog, const CString& path)
{
    CString directory, name, extension;
    if (path.IsEmpty() || !SplitFilePath(path, directory, name, extension) || !extension.IsEmpty())
        return path;
    const CString filterExtension = dialog.GetFilterExtension();
    if (!CFileDialog::IsUsableExtension(filterExtension))
        return path;
    CString result = path;
    result += L'.';
    result += filterExtension;
    return result;
}
} // namespace

CFileDialog::CFileDialog(bool open, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, const wchar_t* selectExtension, HWND owner,
                         const wchar_t* initialDirectory)
    : CDialog(nullptr, 0, owner), m_file(kBufferLength + 2, L'\0'), m_open(open ? 1 : 0)
{
    // The layout without the reserved tail, as the Part of the system
    // describes the record.
    m_record.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    m_record.hwndOwner = owner;
    m_record.lpstrDefExt = defaultExtension;
    if (fileName != nullptr)
        wcsncpy(m_file.data(), fileName, kBufferLength);
    m_record.lpstrFile = m_file.data();
    m_record.nMaxFile = kBufferLength;
    m_record.nFilterIndex = 1;
    m_record.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    if (initialDirectory != nullptr && initialDirectory[0] != L'\0') {
        m_initialDirectory.assign(kBufferLength + 1, L'\0');
        wcsncpy(m_initialDirectory.data(), initialDirectory, kBufferLength);
        m_record.lpstrInitialDir = m_initialDirectory.data();
    }
    m_record.lpfnHook = &HookProc;

    if (filter != nullptr && filter[0] != L'\0') {
        const size_t length = wcslen(filter);
        // Two spare NULs: the system reads the list up to a double NUL, which
        // a caller's filter without the closing empty part would not have.
        m_filter.assign(filter, filter + length);
        m_filter.push_back(L'\0');
        m_filter.push_back(L'\0');
        int bars = 0;
        for (size_t i = 0; i < length; ++i) {
            if (m_filter[i] == L'|') {
                m_filter[i] = L'\0';
                ++bars;
            }
        }
        if (bars > 0) {
            // Whole description and pattern pairs: counting (bars - 1) / 2
            // lost the last entry of a filter closed by its empty part, so
            // that entry could be neither preselected nor given an extension.
            m_parts = Split(CString(filter), L'|');
            m_filterCount = static_cast<int>(m_parts.size() / 2);
        }
    }
    // A filter without "|" has no entries; the system gets none rather than
    // a description without patterns.
    if (m_filterCount > 0)
        m_record.lpstrFilter = m_filter.data();

    if (selectExtension != nullptr && selectExtension[0] != L'\0') {
        const CString extension(selectExtension);
        for (int index = m_filterCount; index >= 1; --index) {
            if (EntryHasExtension(index, extension)) {
                m_record.nFilterIndex = static_cast<DWORD>(index);
                break;
            }
        }
    }
}

bool CFileDialog::IsUsableExtension(const CString& extension)
{
    return !extension.IsEmpty() && wcspbrk(extension.GetText(), L"*?") == nullptr;
}

bool CFileDialog::EntryHasExtension(int index, const CString& extension) const
{
    if (index < 1 || index > m_filterCount)
        return false;
    const size_t patternsPart = static_cast<size_t>(index - 1) * 2 + 1;
    if (patternsPart >= m_parts.size())
        return false;
    for (const CString& pattern : Split(m_parts[patternsPart], L';')) {
        if (!pattern.IsEmpty() && SameText(PatternExtension(pattern), extension))
            return true;
    }
    return false;
}

CString CFileDialog::GetFilterExtension() const
{
    const int index = static_cast<int>(m_record.nFilterIndex);
    if (index < 1 || index > m_filterCount)
        return CString();
    const size_t patternsPart = static_cast<size_t>(index - 1) * 2 + 1;
    if (patternsPart >= m_parts.size())
        return CString();
    const std::vector<CString> patterns = Split(m_parts[patternsPart], L';');
    if (patterns.empty() || patterns[0].IsEmpty())
        return CString();
    return PatternExtension(patterns[0]);
}

bool CFileDialog::MatchesSelectedFilter(const CString& extension) const
{
    return EntryHasExtension(static_cast<int>(m_record.nFilterIndex), extension);
}

bool CFileDialog::MatchesAnyFilter(const CString& extension) const
{
    for (int index = 1; index <= m_filterCount; ++index) {
        if (EntryHasExtension(index, extension))
            return true;
    }
    return false;
}

CString CFileDialog::GetNextPathName(const wchar_t*& position) const
{
    const wchar_t* buffer = m_file.data();
    if (position == nullptr)
        return CString();
    const wchar_t separator = (m_record.Flags & OFN_EXPLORER) ? L'\0' : L' ';
    auto nextSeparator = [separator](const wchar_t* p) {
        while (*p != L'\0' && *p != separator)
            ++p;
        return p;
    };
    // The name after the separator at s, or null at the end of the buffer
    // (a double NUL in the explorer style, the one NUL otherwise).
    auto following = [separator](const wchar_t* s) -> const wchar_t* {
        if (*s == L'\0' && separator != L'\0')
            return nullptr;
        return s[1] == L'\0' ? nullptr : s + 1;
    };

    if (position == buffer) {
        const wchar_t* next =
            (m_record.Flags & OFN_ALLOWMULTISELECT) ? following(nextSeparator(buffer)) : nullptr;
        if (next == nullptr) {
            position = nullptr;
            return CString(buffer);
        }
        position = next;
    }

    const wchar_t* directoryEnd = nextSeparator(buffer);
    CString path(buffer, 0, static_cast<size_t>(directoryEnd - buffer));
    const wchar_t* nameEnd = nextSeparator(position);
    const CString name(position, 0, static_cast<size_t>(nameEnd - position));
    position = following(nameEnd);
    if (path.IsEmpty() || (path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/'))
        path += L'\\';
    path += name;
    return path;
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND window, UINT, WPARAM, LPARAM)
{
    // The system calls the hook with its child dialog; the first window seen
    // without an object is bound to the dialog that is running.
    CThreadState* state = GetThreadState();
    if (state != nullptr && state->m_pendingFileDialog != nullptr &&
        CWindow::FromHandlePermanent(window) == nullptr) {
        auto* dialog = static_cast<CFileDialog*>(state->m_pendingFileDialog);
        state->m_pendingFileDialog = nullptr;
        dialog->SubclassWindow(window);
    }
    return 0;
}

CFileDialog::GetOpenFileNameFunction CFileDialog::SetGetOpenFileNameFunction(GetOpenFileNameFunction function)
{
    const GetOpenFileNameFunction previous = g_fileDialogSystem.getOpenFileName;
    g_fileDialogSystem.getOpenFileName = function;
    return previous;
}

FileDialogSystem SetFileDialogSystem(const FileDialogSystem& system)
{
    const FileDialogSystem previous = g_fileDialogSystem;
    g_fileDialogSystem = system;
    return previous;
}

int CFileDialog::DoModal()
{
    // The common dialog makes its windows itself: the creation hook must not
    // take one of them, so it is armed as every modal run does and taken off
    // at once; the hook procedure binds the child dialog instead.
    BeginModal();
    DisarmCreationHook();
    CThreadState* state = GetThreadState();
    if (state != nullptr)
        state->m_pendingFileDialog = this;
    const GetOpenFileNameFunction open = g_fileDialogSystem.getOpenFileName != nullptr
                                             ? g_fileDialogSystem.getOpenFileName
                                             : &GetOpenFileNameW;
    const GetSaveFileNameFunction save = g_fileDialogSystem.getSaveFileName != nullptr
                                             ? g_fileDialogSystem.getSaveFileName
                                             : &GetSaveFileNameW;
    const BOOL chosen = m_open != 0 ? open(&m_record) : save(&m_record);
    if (state != nullptr)
        state->m_pendingFileDialog = nullptr;
    EndModal();
    return chosen ? IDOK : IDCANCEL;
}

LRESULT CFileDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) {
            // The common dialog reads a dialog's answer from its message
            // result, as for every dialog procedure.
            SetWindowLongPtrW(m_window, DWLP_MSGRESULT, result);
            return result;
        }
        break;
    }
    case WM_INITDIALOG:
        return OnInitDialog(wParam, lParam);
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

bool CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return false;
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        return true;
    case CDN_SELCHANGE:
        OnSelChange();
        return true;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return true;
    case CDN_FILEOK:
        if (result != nullptr)
            *result = OnFileNameOK() ? 1 : 0;
        return true;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return true;
    }
    return false;
}

void CFileDialog::OnTypeChange()
{
    if (m_open != 0 || m_record.nFilterIndex == 0)
        return;
    const CString filterExtension = GetFilterExtension();
    if (!IsUsableExtension(filterExtension))
        return;
    HWND edit = GetDlgItem(GetParent(m_window), kNameEdit);
    CString typed;
    if (edit == nullptr || !GetWindowTextOf(edit, typed) || typed.IsEmpty())
        return;
    CString directory, name, extension;
    SplitFilePath(typed, directory, name, extension);
    if (!extension.IsEmpty() && MatchesSelectedFilter(extension))
        return;
    CString base;
    if (!extension.IsEmpty() && MatchesAnyFilter(extension)) {
        base = directory;
        base += name;
    } else {
        base = typed;
    }
    base += L'.';
    base += filterExtension;
    SetWindowTextW(edit, base.GetText());
}

bool SplitFilePath(const CString& path, CString& directory, CString& name, CString& extension)
{
    if (path.IsEmpty())
        return false;
    const wchar_t* text = path.GetText();
    const wchar_t* file = text;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/' || (*p == L':' && p == text + 1))
            file = p + 1;
    }
    directory = CString(text, 0, static_cast<size_t>(file - text));
    const wchar_t* dot = wcsrchr(file, L'.');
    if (dot == nullptr) {
        name = CString(file);
        extension = CString();
    } else {
        name = CString(file, 0, static_cast<size_t>(dot - file));
        extension = CString(dot + 1);
    }
    return true;
}

bool BrowseForOpenFile(HWND owner, const CString& filter, CString& path)
{
    CString directory, name, extension;
    CString fileName;
    if (SplitFilePath(path, directory, name, extension)) {
        fileName = name;
        if (!extension.IsEmpty()) {
            fileName += L'.';
            fileName += extension;
        }
    }
    CFileDialog dialog(true, nullptr, fileName.GetText(), OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetText(), extension.GetText(), owner, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    const wchar_t* position = dialog.GetFileBuffer();
    const CString chosen = dialog.GetNextPathName(position);
    if (chosen.IsEmpty())
        return false;
    path = chosen;
    return true;
}

bool BrowseForSaveFile(HWND owner, const CString& filter, CString& path)
{
    CFileDialog dialog(false, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetText(), nullptr, owner, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = WithFilterExtension(dialog, CString(dialog.GetFileBuffer()));
    if (chosen.IsEmpty())
        return false;
    path = chosen;
    return true;
}

bool ShowSaveFileDialogEx(HWND owner, const CString& initialName, const CString& selectExtension,
                          const CString& filter, DWORD flags, const CString& initialDirectory, CString& path)
{
    CString name = initialName;
    if (!name.IsEmpty() && !name.IsValidFileName())
        name.MakeValidFileName();
    CString extension = selectExtension;
    if (extension.IsEmpty() && !name.IsEmpty()) {
        CString directory, base;
        SplitFilePath(name, directory, base, extension);
    }
    CFileDialog dialog(false, nullptr, name.GetText(), flags, filter.IsEmpty() ? nullptr : filter.GetText(),
                       extension.GetText(), owner, initialDirectory.GetText());
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = WithFilterExtension(dialog, CString(dialog.GetFileBuffer()));
    if (chosen.IsEmpty())
        return false;
    path = chosen;
    return true;
}

bool ShowSaveFileDialog(HWND owner, const CString& initialName, const CString& selectExtension,
                        const CString& filter, DWORD flags, CString& path)
{
    return ShowSaveFileDialogEx(owner, initialName, selectExtension, filter, flags, CString(), path);
}
