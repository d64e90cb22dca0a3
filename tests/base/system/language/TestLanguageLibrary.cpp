// A language library as a translator would build one: string tables in its
// resource script and the DllGetLanguageInfo export describing them. The
// build makes several libraries from this file; each is told by definitions
// what to report:
//   TEST_LIBRARY_TAG        names the library; loading it sets the
//                           environment variable PIXAVON_TEST_LOADED_<tag>
//                           so the test program can see which files were
//                           loaded at all;
//   TEST_LIBRARY_LANGUAGE   the one language it lists;
//   TEST_LIBRARY_VERSION    the interface version it reports (default: the
//                           program's);
//   TEST_LIBRARY_RESULT     what the export answers (default: 1);
//   TEST_LIBRARY_NO_EXPORT  leaves the export out.
#include "base/core/Platform.h"

#include "base/system/ResourceManager.h"

#include "LanguageTestResources.h"

#ifndef TEST_LIBRARY_VERSION
#define TEST_LIBRARY_VERSION kLanguageInterfaceVersion
#endif
#ifndef TEST_LIBRARY_RESULT
#define TEST_LIBRARY_RESULT TRUE
#endif

#define TEST_QUOTE_TEXT(token) #token
#define TEST_QUOTE(token) TEST_QUOTE_TEXT(token)

namespace {

const LANGID kLanguages[] = {TEST_LIBRARY_LANGUAGE};

} // namespace

#ifndef TEST_LIBRARY_NO_EXPORT
extern "C" __declspec(dllexport) BOOL WINAPI DllGetLanguageInfo(LanguageInfo* info)
{
    if (info == nullptr || info->size != sizeof(LanguageInfo))
        return FALSE;
    info->version = TEST_LIBRARY_VERSION;
    info->nameId = IDS_LANGUAGE_NAME;
    info->languageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);
    info->languages = kLanguages;
    return TEST_LIBRARY_RESULT;
}
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableW(L"PIXAVON_TEST_LOADED_" TEST_QUOTE(TEST_LIBRARY_TAG), L"1");
    return TRUE;
}
