#pragma once

#include "base/core/Platform.h"

#include "base/collections/Array.h"
#include "base/text/String.h"

#include <cstddef>
#include <cstdint>

class CLanguageModule;

// The language-interface version that a language library must report; a
// library built for another version is not used.
inline constexpr uint32_t kLanguageInterfaceVersion = 0x0A000000;

// What a module says about the languages of its resources. A language
// library fills it in its export DllGetLanguageInfo; the program describes
// its own resources with the same record. The layout is shared with
// separately built libraries: 24 bytes, little-endian, natural alignment.
struct LanguageInfo
{
    // Set to sizeof(LanguageInfo) by the caller before the call.
    uint32_t size;
    // kLanguageInterfaceVersion.
    uint32_t version;
    // The string that holds each language's display name in that language's
    // string table.
    uint32_t nameId;
    // The caller zeroes the record, so a library that writes only the low
    // 16 bits of the count is still read correctly.
    uint32_t languageCount;
    // languageCount language identifiers, owned by the module; read only
    // while the module is registered.
    const LANGID* languages;
};
static_assert(sizeof(LanguageInfo) == 24);
static_assert(offsetof(LanguageInfo, size) == 0);
static_assert(offsetof(LanguageInfo, version) == 4);
static_assert(offsetof(LanguageInfo, nameId) == 8);
static_assert(offsetof(LanguageInfo, languageCount) == 12);
static_assert(offsetof(LanguageInfo, languages) == 16);

// The export of a language library: fills the record whose size the caller
// set, non-zero on success.
using GetLanguageInfoFunction = BOOL(WINAPI*)(LanguageInfo* info);
inline constexpr char kGetLanguageInfoExport[] = "DllGetLanguageInfo";

// The one naming rule of language libraries. They lie in the program's
// folder beside the plug-in libraries and are named after the program's file
// title, a ".", any text and ".dll": for the program Pixavon.exe, files such
// as "Pixavon.English.dll". Case does not matter. fileName is a name without
// folder. The plug-in loader must skip every file for which this answers
// true, so no plug-in may be named that way.
bool IsLanguageModuleFileName(const wchar_t* programTitle, const wchar_t* fileName);

// The list of language modules of one program or plug-in library and the
// choice among them: first the languages of the module's own resources, then
// those of the language libraries beside it. A language that an earlier
// module has is never added again. The current module is the explicitly
// selected one, else the one that suits the user's locale.
//
// Registration and selection happen on the main thread (start-up and the
// language menu); other threads only read the current instance and language
// through the application's module object. Loaded language libraries stay
// loaded for the life of the process: resources handed out earlier point
// into them. Destruction deletes the list.
class CResourceManager
{
public:
    CResourceManager() = default;
    virtual ~CResourceManager();

    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    // Remembers the full path of module and registers the languages of its
    // record as the module's own, in the record's order. The first module
    // becomes current, with no explicit choice. False when memory runs out
    // or the record names a count but no languages.
    bool Initialize(HMODULE module, const LanguageInfo& info);

    // Loads every language library beside the module (IsLanguageModuleFileName)
    // by its full path and registers the languages of those that report
    // expectedVersion. A file that is no DLL for this machine with the
    // export is never loaded (CheckModuleFile); a library that cannot be
    // loaded, lacks the export,
    // fails it, reports another version or adds no language is freed again.
    // Then selects savedLanguage (0: none saved). False, with nothing
    // selected, when the folder cannot be scanned.
    bool LoadModules(uint32_t expectedVersion, LANGID savedLanguage);

    // The module with exactly this language; by locale for 0 or a language
    // no module has.
    void Select(LANGID language);
    // That module, explicitly; by locale for an index out of range.
    void SelectIndex(int index);
    // By the user's default locale.
    void SelectDefault();
    // No explicit choice: the first module with exactly the locale's
    // language, else the first with its primary language (the low 10 bits),
    // else the first module.
    void SelectByLocale(LCID locale);

    // 0 while there is no module.
    LANGID GetLanguage() const;
    HMODULE GetCurrentInstance() const { return m_currentInstance; }
    int GetCurrentIndex() const { return m_currentIndex; }
    // The explicit choice, or -1 when the choice follows the locale.
    int GetSelectedIndex() const { return m_selectedIndex; }
    // The language of the explicit choice, or 0.
    LANGID GetSelectedLanguage() const;

    int GetModuleCount() const { return m_modules.GetSize(); }
    // Null for an index out of range.
    const CLanguageModule* GetModule(int index) const;
    // The instance of the module with exactly this language, or null.
    HMODULE GetInstanceForLanguage(LANGID language) const;

    const CString& GetModulePath() const { return m_modulePath; }
    uint32_t GetExpectedVersion() const { return m_expectedVersion; }

private:
    // Appends one entry per language of info that no module has yet and
    // counts them in added. False when memory runs out (the entries added
    // before stay) or the record lists languages without an array.
    bool RegisterLanguages(HMODULE instance, const LanguageInfo& info, bool ownsLibrary, int* added);
    void LoadLibraryModule(const CString& path);
    int FindLanguage(LANGID language) const;

    HMODULE m_currentInstance = nullptr;
    int m_selectedIndex = -1;
    int m_currentIndex = 0;
    CString m_modulePath;
    uint32_t m_expectedVersion = 0;
    CArray<CLanguageModule*> m_modules;
};
