#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/ToolBarCtrl.h"
#include "window/core/ToolBarCmdUI.h"
#include "window/images/ToolImageList.h"

#include <commctrl.h>

#include <vector>

class CCmdTarget;
class CToolBarCmdTarget;
struct CToolBarTemplate;

// The tool-bar control with what the program needs around it: buttons made
// from command ids, sizes, button texts kept beside the control, tool tips
// and button states from a command target, and the idle update of the
// states. Buttons reach callers with the enabled bit of the state byte
// inverted (so that it means disabled); the style word packs the style byte
// into bits 0 to 7 and that state byte into bits 16 to 23. Window thread
// only; the object does not destroy its window.
class CToolBar : public CToolBarCtrl, public IToolBarButtonStyles
{
public:
    // Longest tip shown; a longer one is left to the control.
    static constexpr size_t kMaxTipLength = 79;
    // Longest button text the control is given.
    static constexpr size_t kMaxButtonText = 259;

    // Registered as an idle receiver for the object's whole life.
    CToolBar();
    ~CToolBar() override;

    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Lets the control recompute its layout first when buttons changed; a
    // button without a rectangle gives an empty one at its top-left.
    virtual void GetItemRect(int index, RECT* rect);
    virtual bool SetButtonText(int index, const wchar_t* text);
    virtual bool GetButtonText(int index, CString& text);
    virtual CString GetButtonText(int index);
    virtual bool GetButtonTip(UINT id, CString& text);
    virtual void UpdateButtons(CCmdTarget* target);

    bool Create(CWindow* parent, UINT id, DWORD style, DWORD extraStyle = 0);
    void SetCmdTarget(CToolBarCmdTarget* target) { m_target = target; }
    CToolBarCmdTarget* GetCmdTarget() const { return m_target; }
    void SetButtonMargin(SIZE margin) { m_buttonMargin = margin; }
    SIZE GetButtonMargin() const { return m_buttonMargin; }
    void SetSizes(SIZE button, SIZE image);
    SIZE GetButtonSize() const { return m_buttonSize; }
    SIZE GetImageSize() const { return m_imageSize; }
    int GetButtonHeight() const { return m_buttonSize.cy; }
    int GetCount() const { return m_buttonCount; }
    // Ids of 0 are separators; without ids, count plain buttons of id 0.
    bool SetButtons(const int* ids, int count);
    // SetButtons of the template's ids, its image size, then LoadBitmaps; the
    // images held before are released either way.
    bool LoadToolBar(const CToolBarTemplate& toolBar, const ToolBitmapDesc& normal,
                     const ToolBitmapDesc* hot = nullptr, const ToolBitmapDesc* disabled = nullptr);
    // A tool bar made from ids and one bitmap (and one for the pictures under
    // the pointer): SetButtons, the sizes, then LoadBitmaps.
    bool AddBitmapButtons(const int* ids, int count, SIZE image, const ToolBitmapDesc& normal,
                          const ToolBitmapDesc* hot = nullptr);
    // Lists rescaled to image; without a disabled bitmap the normal one in grey.
    bool LoadBitmaps(SIZE image, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot = nullptr,
                     const ToolBitmapDesc* disabled = nullptr);
    // Hands every held list to the control; true.
    bool ApplyImageLists();
    CToolImageList& GetImages() { return m_images; }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    bool GetButton(int index, TBBUTTON& button) const;
    bool SetButton(int index, const TBBUTTON& button);
    DWORD GetButtonStyle(UINT index) const override;
    void SetButtonStyle(UINT index, DWORD style) override;
    int GetButtonInfo(int index, UINT& id, DWORD& style, int& image) const;
    bool SetButtonInfo(int index, UINT id, DWORD style, int image);
    bool GetButtonTipByIndex(int index, CString& text);
    void AutoSize();
    bool OnToolTipText(NMTTDISPINFOW* info);

    bool IsDelayedLayout() const { return m_delayedLayout; }

protected:
    CToolBarCmdTarget* m_target = nullptr;
    bool m_delayedLayout = true;
    SIZE m_imageSize{16, 15};
    SIZE m_buttonSize{23, 22};
    int m_buttonCount = 0;
    SIZE m_buttonMargin{7, 6};
    CToolImageList m_images;
    // Element i is the text the control knows under string index i.
    std::vector<CString> m_texts;
};
