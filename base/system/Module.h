#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class Stream;

// Resources of one module in one language.
//
// Every lookup asks for the resource in the given language first and, when
// the module has none in that language, in the neutral language (0). For a
// neutral request the system also tries its own default languages when the
// module has no neutral resource. A null module finds nothing: it is never
// taken as "the executable", which is what the system would do.
//
// Pointers into a module's resources stay valid while the module is loaded;
// they point at read-only memory. Identifiers of string, menu, dialog and
// binary resources are 16-bit; a larger identifier finds nothing rather than
// wrapping onto another resource. The functions keep no state and may run on
// any thread.

// The locked data of the resource (type and name: integer identifiers made
// with MAKEINTRESOURCE, or texts), with its size in bytes when size is given;
// null when it is missing or cannot be loaded.
const void* FindModuleResourceData(HMODULE module, LANGID language, const wchar_t* type, const wchar_t* name,
                                   DWORD* size = nullptr);
// The dialog template (RT_DIALOG), DLGTEMPLATE or DLGTEMPLATEEX.
const DLGTEMPLATE* LoadModuleDialogTemplate(HMODULE module, LANGID language, UINT id);
// A new menu made from the menu template (RT_MENU); the caller destroys it.
HMENU LoadModuleMenu(HMODULE module, LANGID language, UINT id);
// The counted string in its string table block: element 0 is the length,
// the characters follow (not NUL-terminated). Null when the string is
// missing or empty. The block comes from another file, so every length in it
// is checked against the block's size before it is followed: a length that
// runs past the end makes that string and every later one in the block
// missing.
const wchar_t* GetModuleStringResource(HMODULE module, LANGID language, UINT id);
// True and the text; false and an empty text when the string is missing.
// A block that exists in the language but has this slot empty answers
// false even when the neutral language has the string: the lookup picks one
// block, not one string.
bool LoadModuleString(HMODULE module, LANGID language, UINT id, CString& text);
// Writes the whole resource of type "Binary" to the stream in one write.
// False for a missing or empty resource, a null stream or a short write.
bool LoadModuleBinaryResource(HMODULE module, LANGID language, UINT id, Stream* stream);

// A module object: a resource instance and the language in which its
// resources are looked up. The application object derives from it (through
// CAppModule) and answers the language module chosen by its resource manager
// instead of its own instance. The virtual operations keep this order.
class CModule
{
public:
    CModule() = default;
    virtual ~CModule();

    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    // The module whose resources are read.
    virtual HINSTANCE GetResourceInstance() const;
    // 0 (neutral) here.
    virtual LANGID GetLanguage() const;
    // Stores the module handle as resource instance; true.
    virtual bool Initialize(HMODULE module);
    virtual bool Terminate();

    // The handle given to Initialize, whatever GetResourceInstance answers.
    HMODULE GetInstance() const { return m_instance; }

    // The free functions above with GetResourceInstance and GetLanguage.
    const void* FindResourceData(const wchar_t* type, const wchar_t* name, DWORD* size = nullptr) const;
    const DLGTEMPLATE* LoadDialogTemplate(UINT id) const;
    HMENU LoadMenu(UINT id) const;
    bool LoadString(UINT id, CString& text) const;
    const wchar_t* GetStringResource(UINT id) const;
    bool LoadBinaryResource(UINT id, Stream* stream) const;

private:
    HMODULE m_instance = nullptr;
};
