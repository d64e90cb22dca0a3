#include "base/core/Platform.h"

#include "base/system/LanguageModule.h"

CLanguageModule::CLanguageModule(HMODULE instance, LANGID language, const CString& name, bool ownsLibrary)
    : m_instance(instance), m_name(name), m_language(language), m_ownsLibrary(ownsLibrary)
{}
