#pragma once

// A plug-in library's language while a fixture lives. The library has one
// module object for the whole test program, so a test that picks the
// language its texts are checked in gives back the one it found.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"

namespace test {

class CPluginLanguage
{
public:
    // Only remembers the language, for a test that lets the code under test
    // pick it.
    CPluginLanguage()
    {
        if (const kit::CApplication* application = kit::GetApplication())
            m_previous = application->GetLanguage();
    }
    explicit CPluginLanguage(LANGID language) : CPluginLanguage()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(language);
    }
    ~CPluginLanguage()
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_previous);
    }
    CPluginLanguage(const CPluginLanguage&) = delete;
    CPluginLanguage& operator=(const CPluginLanguage&) = delete;

private:
    LANGID m_previous = 0;
};

} // namespace test
