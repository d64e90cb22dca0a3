#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// One language of one module: the module whose resources hold the language,
// the language's display name as that module's string table gives it, and
// whether the module is a language library that the resource manager loaded.
// A library that carries several languages has one entry per language, all
// with the same instance.
class CLanguageModule
{
public:
    CLanguageModule(HMODULE instance, LANGID language, const CString& name, bool ownsLibrary);

    CLanguageModule(const CLanguageModule&) = delete;
    CLanguageModule& operator=(const CLanguageModule&) = delete;

    HMODULE GetInstance() const { return m_instance; }
    LANGID GetLanguage() const { return m_language; }
    const CString& GetName() const { return m_name; }
    bool OwnsLibrary() const { return m_ownsLibrary; }

private:
    HMODULE m_instance;
    CString m_name;
    LANGID m_language;
    bool m_ownsLibrary;
};
