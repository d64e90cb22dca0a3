#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"

namespace kit {

namespace {

const LANGID kBuiltinLanguages[] = {0x0804, 0x0404, 0x0409};

CApplication* g_application = nullptr;

} // namespace

HINSTANCE CApplication::GetResourceInstance() const
{
    HMODULE current = m_resources.GetCurrentInstance();
    return current != nullptr ? current : GetInstance();
}

LANGID CApplication::GetLanguage() const
{
    return m_resources.GetLanguage();
}

bool CApplication::Initialize(HMODULE module)
{
    CAppModule::Initialize(module);
    LanguageInfo info = {};
    info.size = sizeof(LanguageInfo);
    info.version = GetLanguageInfoVersion();
    info.nameId = m_info.languageNameId;
    info.languageCount = static_cast<uint32_t>(GetBuiltinLanguageCount());
    info.languages = GetBuiltinLanguages();
    if (!m_resources.Initialize(module, info))
        return false;
    // Packs are found by listing the library's own folder and loaded by
    // their full paths; a pack of another stamp is freed unused.
    if (!m_resources.LoadModules(GetLanguageInfoVersion(), 0))
        m_resources.SelectDefault();
    return true;
}

void CApplication::SetLanguage(LANGID language)
{
    m_resources.Select(language);
}

CApplication* GetApplication()
{
    return g_application;
}

BOOL HandleDllMain(CApplication& application, HINSTANCE instance, DWORD reason)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        g_application = &application;
        return application.Initialize(instance) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH:
        application.Terminate();
        return TRUE;
    default:
        return TRUE;
    }
}

int GetBuiltinLanguageCount()
{
    return static_cast<int>(sizeof(kBuiltinLanguages) / sizeof(kBuiltinLanguages[0]));
}

const LANGID* GetBuiltinLanguages()
{
    return kBuiltinLanguages;
}

uint32_t GetLanguageInfoVersion()
{
    return kLanguageInterfaceVersion;
}

} // namespace kit
