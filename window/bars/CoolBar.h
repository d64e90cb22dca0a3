#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/ItemPicker.h"
#include "window/core/CmdUI.h"
#include "window/images/ToolImageList.h"

#include <vector>

class CCmdTarget;
class CToolBarCmdTarget;

// One button of a cool bar, copied by value.
struct CCoolBarButton
{
    UINT m_id = 0;
    int m_image = -1;
    DWORD m_style = 0;
    DWORD m_state = 0;
    // An auto-repeat button's interval in milliseconds.
    int m_data = 0;
    CString m_text;
    RECT m_rect{};
};

// The program's own tool bar on the item picker: its own button list laid
// out from the near or the far end, separators, spacers, text, drop-down and
// auto-repeat buttons. Commands are posted to the command target's window,
// never sent, so a handler that destroys the bar does not run inside the
// bar's mouse handling. Window thread only.
class CCoolBar : public CItemPicker
{
public:
    // Button styles.
    static constexpr DWORD kSeparator = 0x01;
    static constexpr DWORD kDropDown = 0x02;
    static constexpr DWORD kText = 0x04;
    static constexpr DWORD kAutoRepeat = 0x08;
    static constexpr DWORD kSpacer = 0x10;
    static constexpr DWORD kWholeDropDown = 0x20;
    // Button states.
    static constexpr DWORD kChecked = 0x1;
    static constexpr DWORD kDisabled = 0x2;
    static constexpr UINT_PTR kRepeatTimer = 100;

    // Updates one button's state bits.
    class CCoolBarCmdUI : public CCmdUI
    {
    public:
        void Enable(bool enable) override;
        void SetCheck(int state) override;
        void SetText(const wchar_t* text) override {}
        CCoolBar* m_bar = nullptr;
    };

    // Registered as an idle receiver for the object's whole life.
    CCoolBar();
    ~CCoolBar() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(WPARAM type, LPARAM size) override;
    int GetContentWidth() override;
    int GetContentHeight() override;
    bool GetItemRect(int index, RECT* rect) override;
    bool ClickItem(int index) override;
    virtual void UpdateButtons(CCmdTarget* target);
    virtual int GetSeparatorWidth(const CCoolBarButton& button) { return 3; }
    virtual int GetSpacerWidth(const CCoolBarButton& button) { return 4; }
    virtual int GetDropDownWidth() { return 9; }
    virtual void OnDropDown(POINT point, int index) {}

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnPressed(POINT point, int index) override;
    void OnLButtonUp(POINT point, WPARAM keys) override;
    void OnClick(POINT point, int index, LPARAM extra) override;

    bool Create(CWindow* parent, const RECT& rect);
    void SetCmdTarget(CToolBarCmdTarget* target) { m_target = target; }
    CToolBarCmdTarget* GetCmdTarget() const { return m_target; }
    void SetAlignFar(bool alignFar);
    bool IsAlignFar() const { return m_alignFar; }
    int AddButton(const CCoolBarButton& button);
    int InsertButton(int index, const CCoolBarButton& button);
    bool SetButton(int index, const CCoolBarButton& button);
    bool CopyButton(int index, CCoolBarButton& button) const;
    // The caller passes an index inside the list.
    CCoolBarButton* GetButton(int index) { return &m_buttons[static_cast<size_t>(index)]; }
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    int FindButton(UINT id) const;
    UINT GetButtonID(int index) const;
    int GetButtonData(int index) const;
    DWORD GetButtonState(int index) const;
    void SetButtonData(int index, int data);
    void SetButtonState(int index, DWORD state);
    bool LoadBitmaps(SIZE image, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                     const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed);
    bool Relayout();

    UINT GetRepeatCommand() const { return m_repeatCommand; }
    int GetRepeatInterval() const { return m_repeatInterval; }

protected:
    bool IsValid(int index) const { return index >= 0 && index < GetButtonCount(); }
    int ButtonWidth(const CCoolBarButton& button);
    void StartRepeat(const CCoolBarButton& button);
    void StopRepeat();
    void OnRepeatTick();
    void PostCommand(UINT id);

    std::vector<CCoolBarButton> m_buttons;
    CToolBarCmdTarget* m_target = nullptr;
    CToolImageList m_images;
    UINT m_repeatCommand = 0;
    int m_repeatInterval = 500;
    bool m_alignFar = false;
};
