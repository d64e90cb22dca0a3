#pragma once

#include "window/core/CmdUI.h"

// What a tool-bar update record needs of its tool bar: the style word of one
// button (button style in bits 0 to 7, state in bits 16 to 23 with the
// enabled bit inverted). The tool bar applies a changed word to its button and
// redraws; an unchanged word changes nothing.
class IToolBarButtonStyles
{
public:
    virtual DWORD GetButtonStyle(UINT index) const = 0;
    virtual void SetButtonStyle(UINT index, DWORD style) = 0;

protected:
    ~IToolBarButtonStyles() = default;
};

// The command-update record of one tool-bar button; m_index is the button.
class CToolBarCmdUI : public CCmdUI
{
public:
    static constexpr DWORD kCheckBoxStyle = 0x2;
    static constexpr DWORD kChecked = 0x10000;
    static constexpr DWORD kPressed = 0x20000;
    static constexpr DWORD kDisabled = 0x40000;
    static constexpr DWORD kIndeterminate = 0x100000;

    void Enable(bool enable) override;
    // 1 checks, 2 shows the indeterminate state; the button becomes a check box.
    void SetCheck(int state) override;
    void SetText(const wchar_t* text) override {}
    virtual ~CToolBarCmdUI() = default;

    IToolBarButtonStyles* m_toolBar = nullptr;
};
