#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

// Asks for the number of the picture to show, counted from 1. Any whole
// number is accepted here; the caller holds it to its list.
class CDialogGo : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 137;

    CDialogGo(int number, HWND parent, const CModule* module = nullptr);

    // The entered number after IDOK; the preset otherwise.
    int GetNumber() const;
};
