#pragma once

#include "base/text/String.h"

// A CString over a static literal, for the program's fixed texts (setting
// keys, registry paths, command-line switches). The constructor is constexpr,
// so a global constant is initialised before any code of the program runs
// and can be used from other globals' initialisers.
//
// The literal is never copied and never freed. Declare these objects const:
// anything that would grow or reassign the string would hand the literal to
// the array allocator.
class CConstantString : public CString
{
public:
    constexpr explicit CConstantString(const wchar_t* literal) noexcept : CString(literal, LiteralTag{}) {}
    ~CConstantString() override;

    // A copy would own a heap buffer that the destructor then forgets.
    CConstantString(const CConstantString&) = delete;
    CConstantString& operator=(const CConstantString&) = delete;
};
