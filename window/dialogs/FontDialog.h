#pragma once

#include "base/core/Platform.h"

#include <commdlg.h>

// The way to the system font dialog. Callers fill the record as ChooseFontW
// wants it; tests answer in the system's place through the setter.
// Window thread only.

// The system font dialog's entry point.
using ChooseFontFunction = BOOL(WINAPI*)(CHOOSEFONTW*);

// The dialog run on the record; true on OK, with the record's font and
// colour the choice.
bool ShowFontDialog(CHOOSEFONTW& choice);
// Null puts the system's function back; answers the one replaced.
ChooseFontFunction SetChooseFontFunction(ChooseFontFunction function);
