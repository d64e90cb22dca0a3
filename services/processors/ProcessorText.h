#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CModule;

// The processors' names, descriptions and categories by string number. They
// come from the resource module set here (the program's language module)
// and, when it has no such string or none is set, from the built-in English
// texts. Set the module on the main thread before any processor text is read.
void SetProcessorTextModule(const CModule* module);
// False and an empty text for a number with no text.
bool LoadProcessorText(UINT id, CString& text);
