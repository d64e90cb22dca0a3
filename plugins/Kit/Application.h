#pragma once

#include "base/core/Platform.h"

#include "base/system/AppModule.h"
#include "base/system/ResourceManager.h"

#include <cstdint>

namespace kit {

// What each plug-in library tells the kit about itself. The service key is
// also the library's file title, the settings section under "Services" and
// the title its language packs are named after ("Paint.Deutsch.dll").
struct LibraryInfo
{
    const wchar_t* serviceKey;
    // The string that names a language in that language's string table.
    UINT languageNameId;
    UINT serviceNameId;
    UINT serviceDescriptionId;
};

// The module object of a plug-in library: exactly one static instance per
// library. Its resource manager lists the library itself once for each
// built-in language, then the packs found beside the library, and every
// resource the library loads comes from the language chosen there.
class CApplication : public CAppModule
{
public:
    explicit CApplication(const LibraryInfo& info) : m_info(info) {}

    HINSTANCE GetResourceInstance() const override;
    LANGID GetLanguage() const override;
    // Registers the built-in languages, loads the packs beside the library
    // and follows the user's default language; true even when the folder
    // cannot be listed, since the built-in languages are there anyway.
    bool Initialize(HMODULE module) override;

    // A language the library has, else the user's default language, else the
    // first built-in one.
    void SetLanguage(LANGID language);

    const LibraryInfo& GetInfo() const { return m_info; }
    const CResourceManager& GetResourceManager() const { return m_resources; }

private:
    const LibraryInfo& m_info;
    CResourceManager m_resources;
};

// The library's module object from the moment it is attached; null before.
CApplication* GetApplication();

// What DllMain answers for the library whose module object is application:
// attaching makes it the library's module object and initialises it (a
// failure refuses the load), detaching terminates it.
BOOL HandleDllMain(CApplication& application, HINSTANCE instance, DWORD reason);

// The library's settings section, its service key: each library defines it
// beside its module object.
const wchar_t* GetSettingsSection();
int GetBuiltinLanguageCount();
// Simplified Chinese, Traditional Chinese, English: the first is the last
// fallback when neither the asked nor the user's default language is there.
const LANGID* GetBuiltinLanguages();
// The stamp of the built-in record; packs must report the same.
uint32_t GetLanguageInfoVersion();

} // namespace kit
