#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// The small helpers every dialog of the program may call, the processors'
// option dialogs among them. Main thread only.

// Icon 50 of the current language's module as the window's big and small
// icon (shared icons, never destroyed).
void SetDialogIcons(HWND window);

// The program's colour dialog titled "Choose Color" starting at color (BGRA
// with alpha, as the colour box keeps it) in the mode; on OK color takes the
// choice and the answer is true.
bool ChooseColor(HWND parent, uint32_t& color, int mode);
