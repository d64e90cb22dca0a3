#include "base/core/Platform.h"

#include "mainwindow/openwith/OpenWithList.h"

#include "base/shell/SystemUtilities.h"
#include "base/system/Registry.h"
#include "mainwindow/openwith/OpenWithProgram.h"

#include <iterator>
#include <memory>
#include <new>

namespace {

constexpr wchar_t kFileExtsKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// A string value; other types are not program names.
bool QueryText(CRegistry& key, const wchar_t* name, CString& text)
{
    DWORD size = 0;
    DWORD type = REG_NONE;
    if (!key.QueryValue(name, nullptr, &size, &type) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    return key.QueryString(name, text);
}

} // namespace

bool COpenWithList::SetExtension(const wchar_t* extension)
{
    if (extension == nullptr || extension[0] == L'\0')
        return false;
    m_extension = extension;
    m_names.clear();
    ReadExplorerList();
    ReadClassesList();
    ReadPerceivedTypeList();
    return true;
}

bool COpenWithList::GetProgramAt(int index, CString& name) const
{
    if (index < 0 || index >= GetProgramCount())
        return false;
    name = m_names[static_cast<size_t>(index)];
    return true;
}

bool COpenWithList::AddProgram(const wchar_t* name)
{
    if (name == nullptr || name[0] == L'\0')
        return false;
    for (const CString& present : m_names) {
        if (CompareStringOrdinal(present, -1, name, -1, TRUE) == CSTR_EQUAL)
            return false;
    }
    m_names.emplace_back(name);
    return true;
}

void COpenWithList::Clear()
{
    m_icons.clear();
    m_names.clear();
}

void COpenWithList::SetProgramIcon(UINT command, HICON icon)
{
    if (icon == nullptr) {
        m_icons.erase(command);
        return;
    }
    m_icons[command].Attach(icon);
}

HICON COpenWithList::GetProgramIcon(UINT command) const
{
    const auto found = m_icons.find(command);
    return found != m_icons.end() ? found->second.Get() : nullptr;
}

void COpenWithList::ReadExplorerList()
{
    CString path(kFileExtsKey);
    path += m_extension;
    path += L"\\OpenWithList";
    CRegistry key(HKEY_CURRENT_USER, path, KEY_READ);
    if (!key.IsOpen())
        return;
    CString order;
    if (!QueryText(key, L"MRUList", order))
        return;
    for (size_t i = 0; i < order.GetLength(); ++i) {
        const wchar_t valueName[2] = {order[i], L'\0'};
        CString name;
        if (QueryText(key, valueName, name) && !name.IsEmpty())
            AddProgram(name);
    }
}

void COpenWithList::ReadSubKeyNames(HKEY root, const wchar_t* path)
{
    CRegistry key(root, path, KEY_READ);
    if (!key.IsOpen())
        return;
    std::unique_ptr<wchar_t[]> name(new (std::nothrow) wchar_t[kMaxNameLength]);
    if (!name)
        return;
    for (DWORD index = 0;; ++index) {
        DWORD length = kMaxNameLength;
        if (!key.EnumKey(index, name.get(), &length)) {
            // A name longer than the buffer is skipped, not the rest.
            if (key.GetLastError() == ERROR_MORE_DATA)
                continue;
            return;
        }
        AddProgram(name.get());
    }
}

void COpenWithList::ReadClassesList()
{
    CString path(m_extension);
    path += L"\\OpenWithList";
    ReadSubKeyNames(HKEY_CLASSES_ROOT, path);
}

void COpenWithList::ReadPerceivedTypeList()
{
    CRegistry extension(HKEY_CLASSES_ROOT, m_extension, KEY_READ);
    CString type;
    if (!extension.IsOpen() || !QueryText(extension, L"PerceivedType", type) || type.IsEmpty())
        return;
    CString path(L"SystemFileAssociations\\");
    path += type;
    path += L"\\OpenWithList";
    ReadSubKeyNames(HKEY_CLASSES_ROOT, path);
}

bool COpenWithList::ChooseProgram(HWND owner, const wchar_t* file)
{
    wchar_t folder[520];
    const UINT length = GetSystemDirectoryW(folder, static_cast<UINT>(std::size(folder)));
    if (length == 0 || length >= std::size(folder))
        return false;
    CString program(folder);
    program += L"\\rundll32.exe";
    // The dialog's entry point takes the rest of its command line as the
    // path, blanks included: no quotation marks here.
    CString parameters(L"shell32.dll,OpenAs_RunDLL ");
    parameters += file != nullptr ? file : L"";
    return ShellOpen(owner, program, parameters);
}

int COpenWithList::FillMenu(HMENU menu, const wchar_t* extension)
{
    if (menu == nullptr)
        return 0;
    for (int count = GetMenuItemCount(menu); count > 1; --count)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    Clear();
    if (extension == nullptr || extension[0] == L'\0')
        return 0;
    CString dotted;
    if (extension[0] != L'.')
        dotted = L".";
    dotted += extension;
    SetExtension(dotted);

    int inserted = 0;
    const int count = GetProgramCount();
    for (int i = 0; i < count; ++i) {
        const UINT command = kFirstCommand + static_cast<UINT>(i);
        // The command range ends there; later names cannot be offered.
        if (command > kLastCommand)
            break;
        COpenWithProgram program;
        if (!program.Resolve(m_names[static_cast<size_t>(i)]))
            continue;
        SetProgramIcon(command, program.DetachIcon());
        InsertMenuW(menu, static_cast<UINT>(inserted), MF_BYPOSITION | MF_STRING, command,
                    program.GetDisplayName());
        ++inserted;
    }
    if (inserted > 0)
        InsertMenuW(menu, static_cast<UINT>(inserted), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return inserted;
}

bool COpenWithList::RunCommand(UINT command, HWND owner, const wchar_t* file)
{
    if (command < kFirstCommand || command > kLastCommand)
        return false;
    const int index = static_cast<int>(command - kFirstCommand);
    if (index >= GetProgramCount())
        return false;
    COpenWithProgram program;
    if (!program.Resolve(m_names[static_cast<size_t>(index)]))
        return false;
    return program.Run(owner, file);
}

void COpenWithList::OnInitMenuPopup(HMENU menu)
{
    // The items ask for their pictures through WM_MEASUREITEM and
    // WM_DRAWITEM, so the icons keep their own alpha and mask.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT command = GetMenuItemID(menu, i);
        if (GetProgramIcon(command) == nullptr)
            continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_BITMAP;
        info.hbmpItem = HBMMENU_CALLBACK;
        SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    }
}

bool COpenWithList::OnMeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item == nullptr || item->CtlType != ODT_MENU || GetProgramIcon(item->itemID) == nullptr)
        return false;
    item->itemWidth = kIconSize;
    item->itemHeight = kIconSize;
    return true;
}

bool COpenWithList::OnDrawItem(const DRAWITEMSTRUCT* item)
{
    if (item == nullptr || item->CtlType != ODT_MENU)
        return false;
    HICON icon = GetProgramIcon(item->itemID);
    if (icon == nullptr)
        return false;
    const RECT& rect = item->rcItem;
    const int y = rect.top + (rect.bottom - rect.top - kIconSize) / 2;
    DrawIconEx(item->hDC, rect.left, y, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    return true;
}
