#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CModule;

// The Basic service's names, descriptions and filters by string number. They
// come from the resource module set here (the program's language module)
// and, when it lacks the string or none is set, from the built-in English
// texts, so a language change needs nothing from the service. Set the module
// on the main thread before any text is read.
void SetBasicTextModule(const CModule* module);
// False and an empty text for a number with no text.
bool LoadBasicText(UINT id, CString& text);
