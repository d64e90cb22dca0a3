#include "base/core/Platform.h"

#include "base/system/ResourceManager.h"

#include "base/system/LanguageModule.h"
#include "base/system/Module.h"
#include "base/system/ModuleImageCheck.h"
#include "base/files/Path.h"
#include "base/core/HandleOwner.h"

#include <cwchar>
#include <memory>
#include <new>

namespace {

// File names compare as the file system compares them: ordinal, case folded,
// independent of the user's locale.
bool IsEqualNoCase(const wchar_t* a, size_t lengthA, const wchar_t* b, size_t lengthB)
{
    return CompareStringOrdinal(a, static_cast<int>(lengthA), b, static_cast<int>(lengthB), TRUE) ==
           CSTR_EQUAL;
}

} // namespace

bool IsLanguageModuleFileName(const wchar_t* programTitle, const wchar_t* fileName)
{
    if (programTitle == nullptr || fileName == nullptr || programTitle[0] == L'\0')
        return false;
    const wchar_t* extension = std::wcsrchr(fileName, L'.');
    if (extension == nullptr || !IsEqualNoCase(extension + 1, std::wcslen(extension + 1), L"dll", 3))
        return false;
    // The title itself may contain dots (a renamed "Pixavon.2.exe" has the
    // title "Pixavon.2"), so the name is matched as title + "." + anything
    // rather than split at its first dot.
    const size_t stemLength = static_cast<size_t>(extension - fileName);
    const size_t titleLength = std::wcslen(programTitle);
    return stemLength > titleLength && fileName[titleLength] == L'.' &&
           IsEqualNoCase(fileName, titleLength, programTitle, titleLength);
}

CResourceManager::~CResourceManager()
{
    for (CLanguageModule* module : m_modules)
        delete module;
}

bool CResourceManager::Initialize(HMODULE module, const LanguageInfo& info)
{
    CString path;
    if (GetModuleFilePath(module, path))
        m_modulePath = path;
    int added = 0;
    const bool registered = RegisterLanguages(module, info, false, &added);
    m_currentInstance = module;
    m_selectedIndex = -1;
    m_currentIndex = 0;
    return registered;
}

bool CResourceManager::LoadModules(uint32_t expectedVersion, LANGID savedLanguage)
{
    m_expectedVersion = expectedVersion;
    CString folder;
    CString title;
    GetPathFolder(m_modulePath, folder);
    GetPathTitle(m_modulePath, title);
    if (folder.IsEmpty() || title.IsEmpty())
        return false;
    AddTrailingSlash(folder);

    CString pattern(folder);
    pattern += L"*.*";
    WIN32_FIND_DATAW data;
    CFindHandle find(FindFirstFileW(pattern, &data));
    if (!find)
        return false;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            !IsLanguageModuleFileName(title, data.cFileName))
            continue;
        CString path(folder);
        path += data.cFileName;
        LoadLibraryModule(path);
    } while (FindNextFileW(find, &data));
    const DWORD error = GetLastError();
    find.Close();
    if (error != ERROR_NO_MORE_FILES)
        return false;

    Select(savedLanguage);
    return true;
}

void CResourceManager::LoadLibraryModule(const CString& path)
{
    // A language module runs its start-up code when loaded, so the file is
    // read as data first: only a DLL for this machine that lists the export,
    // by its full path, held open against writers until the load has mapped
    // it. Anything it imports
    // comes from beside it or from the system folder, never from the current
    // folder or the path.
    CKernelHandle checked;
    if (CheckModuleFile(path, kGetLanguageInfoExport, checked) != EModuleImage::kLoadable)
        return;
    CLibraryHandle library(
        LoadLibraryExW(path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    checked.Close();
    if (!library)
        return;
    // Through void (*)() so that GCC accepts the cast between function types.
    auto getLanguageInfo = reinterpret_cast<GetLanguageInfoFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, kGetLanguageInfoExport)));
    LanguageInfo info = {};
    info.size = sizeof(info);
    int added = 0;
    if (getLanguageInfo != nullptr && getLanguageInfo(&info) != FALSE && info.version == m_expectedVersion)
        RegisterLanguages(library, info, true, &added);
    // A library whose languages all came earlier would only stay mapped
    // without any entry that uses it; otherwise its entries own it.
    if (added != 0)
        library.Detach();
}

bool CResourceManager::RegisterLanguages(HMODULE instance, const LanguageInfo& info, bool ownsLibrary,
                                         int* added)
{
    *added = 0;
    if (info.languages == nullptr)
        return info.languageCount == 0;
    for (uint32_t i = 0; i < info.languageCount; ++i) {
        const LANGID language = info.languages[i];
        if (FindLanguage(language) >= 0)
            continue;
        CString name;
        LoadModuleString(instance, language, info.nameId, name);
        std::unique_ptr<CLanguageModule> module(new (std::nothrow)
                                                    CLanguageModule(instance, language, name, ownsLibrary));
        if (!module || !m_modules.Add(module.get()))
            return false;
        module.release(); // the list owns it now
        ++*added;
    }
    return true;
}

int CResourceManager::FindLanguage(LANGID language) const
{
    for (int i = 0; i < m_modules.GetSize(); ++i) {
        if (m_modules[i]->GetLanguage() == language)
            return i;
    }
    return -1;
}

void CResourceManager::Select(LANGID language)
{
    const int index = language != 0 ? FindLanguage(language) : -1;
    if (index >= 0)
        SelectIndex(index);
    else
        SelectDefault();
}

void CResourceManager::SelectIndex(int index)
{
    if (index < 0 || index >= m_modules.GetSize()) {
        SelectDefault();
        return;
    }
    m_selectedIndex = index;
    m_currentIndex = index;
    m_currentInstance = m_modules[index]->GetInstance();
}

void CResourceManager::SelectDefault()
{
    SelectByLocale(GetUserDefaultLCID());
}

void CResourceManager::SelectByLocale(LCID locale)
{
    m_selectedIndex = -1;
    const LANGID language = LANGIDFROMLCID(locale);
    int index = FindLanguage(language);
    for (int i = 0; index < 0 && i < m_modules.GetSize(); ++i) {
        if (PRIMARYLANGID(m_modules[i]->GetLanguage()) == PRIMARYLANGID(language))
            index = i;
    }
    m_currentIndex = index >= 0 ? index : 0;
    if (m_currentIndex < m_modules.GetSize())
        m_currentInstance = m_modules[m_currentIndex]->GetInstance();
}

LANGID CResourceManager::GetLanguage() const
{
    const CLanguageModule* module = GetModule(m_currentIndex);
    return module != nullptr ? module->GetLanguage() : 0;
}

LANGID CResourceManager::GetSelectedLanguage() const
{
    const CLanguageModule* module = GetModule(m_selectedIndex);
    return module != nullptr ? module->GetLanguage() : 0;
}

const CLanguageModule* CResourceManager::GetModule(int index) const
{
    return index >= 0 && index < m_modules.GetSize() ? m_modules[index] : nullptr;
}

HMODULE CResourceManager::GetInstanceForLanguage(LANGID language) const
{
    const CLanguageModule* module = GetModule(FindLanguage(language));
    return module != nullptr ? module->GetInstance() : nullptr;
}
