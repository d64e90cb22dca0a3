#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The strings of the prompts and of the dialog controls that the prompts and
// the processors' option dialogs share.
enum : UINT
{
    kTextProductName = 1103,
    kTextAlignLeft = 1191,
    kTextAlignCentered = 1192,
    kTextAlignRight = 1193,
    kTextAlignTop = 1194,
    kTextAlignBottom = 1196,
    kTextPageOutOfRange = 1242,
    kTextFromAboveTo = 1243,
    kTextSelectFolder = 1308,
    kTextEdgeSmartColor = 1637,
    kTextEdgeBlack = 1638,
    kTextEdgeWhite = 1639,
    kTextEdgeWrap = 1640,
    kTextEdgeRepeat = 1641,
    kTextEdgeMirror = 1642,
    kTextUninstallShortcut = 1989,
    kTextEdgeTransparent = 2007,
    kTextChooseColor = 2033,
    kTextOk = 2039,
    kTextCancel = 2040,
};

// The text from the language module set with SetAppTextModule, else the
// built-in English one; empty (false) for an id neither has.
bool LoadPromptText(UINT id, CString& text);
CString GetPromptText(UINT id);
