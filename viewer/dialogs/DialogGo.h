#pragma once

#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

// Asks for the number of the picture to show, counted from 1. Any number
// from 1 up is accepted here; the caller holds it to its list.
class CDialogGo : public CDialogValueEntry
{
public:
    static constexpr UINT kTemplateId = 137;
    static constexpr int kPositionId = 1487;
    static constexpr int kMaxDigits = 10;

    explicit CDialogGo(HWND parent, const CModule* module = nullptr);

    // Shown when the dialog opens, only when above 0.
    void SetPosition(int position) { m_position = position; }
    // After IDOK the entered number, 1 or more (a number beyond int reads as
    // INT_MAX, which no list reaches); the preset otherwise.
    int GetPosition() const { return m_position; }

protected:
    CString GetPresetText() override;
    bool IsAcceptable(const CString& text) const override;
    void Accept(const CString& text) override;

private:
    int m_position = 0;
};
