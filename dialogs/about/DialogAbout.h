#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

// The program's name, version and copyright line with OK.
class CDialogAbout : public CFormDialog
{
public:
    static constexpr int kProductId = 1001;
    static constexpr int kVersionId = 1002;

    explicit CDialogAbout(HWND parent);

    // The version line shown under the name; "Version 1.0" unless set.
    void SetVersionText(const wchar_t* text) { m_version = text; }

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;

private:
    CString m_version;
};
