#pragma once

#include "base/core/Platform.h"

#include "base/system/Module.h"

namespace test {

// The test program itself as a resource module: dialog templates, strings
// and pictures compiled into the test come from here.
inline CModule& ProgramModule()
{
    static CModule module;
    static const bool initialised = module.Initialize(::GetModuleHandleW(nullptr));
    (void)initialised;
    return module;
}

} // namespace test
