#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

class CAppContext;

// Asks for a zoom ratio in whole per cent. Any ratio from 1 up is accepted
// and remembered as "CustomZoom"; the view applies only what its zoom range
// allows.
class CDialogCustomZoom : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 195;
    static constexpr int kRatioId = 1084;
    static constexpr int kMaxDigits = 5;
    // Shown when neither the caller nor the settings give a ratio.
    static constexpr int kDefaultRatio = 100;

    // settings: where the last ratio is kept; null for the program's (none
    // at all keeps nothing).
    explicit CDialogCustomZoom(HWND parent, const CModule* module = nullptr, CAppContext* settings = nullptr);

    // 0 shows the remembered ratio.
    void SetRatio(int ratio) { m_ratio = ratio; }
    // After IDOK the entered ratio, 1 or more; the preset otherwise.
    int GetRatio() const { return m_ratio; }

protected:
    CString GetPresetText() override;
    bool IsAcceptable(const CString& text) const override;
    void Accept(const CString& text) override;

private:
    int m_ratio = 0;
    CAppContext* m_settings;
};
