#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

// Asks for a zoom in whole per cent. Any whole number is accepted here; the
// view applies only what its zoom range allows.
class CDialogCustomZoom : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 139;

    CDialogCustomZoom(int percent, HWND parent, const CModule* module = nullptr);

    // The entered percentage after IDOK; the preset otherwise.
    int GetPercent() const;
};
