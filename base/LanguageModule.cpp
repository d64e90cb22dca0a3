#include "base/Platform.h"

#include "base/LanguageModule.h"

CLanguageModule::CLanguageModule(HMODULE instance, LANGID language, const CString& name, bool ownsLibrary)
    : m_instance(instance), m_name(name), m_language(language), m_ownsLibrary(ownsLibrary)
{}
