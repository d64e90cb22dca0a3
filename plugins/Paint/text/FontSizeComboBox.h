#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/text/FontSizeEdit.h"
#include "window/controls/ComboBox.h"

namespace paint {

// The text tool bar's editable drop-down of font sizes. Its edit part is a
// CFontSizeEdit (three digits at most), which turns every change of the
// typed text and Enter into the box's selection-change command, so a typed
// size applies at once. Window thread only.
class CFontSizeComboBox : public CComboBox
{
public:
    static constexpr UINT kId = 30001;

    // The sizes offered, in list order.
    static const int* GetSizes();
    static int GetSizeCount();
    // The leading decimal number of text; 0 when it does not start with a
    // digit, and for more than three digits (the box takes no more).
    static int ParseSize(const wchar_t* text);

    // Destroys the box while its edit's object still lives.
    ~CFontSizeComboBox() override;

    bool Create(CWindow* parent, const RECT& rect);
    // The selected entry, else the typed number, else 0.
    int GetSize() const;
    // Selects the entry equal to size, or shows size as typed text when the
    // list lacks it.
    void ShowSize(int size);

    CFontSizeEdit& GetEdit() { return m_edit; }
    bool IsEditSubclassed() const { return m_edit.GetHandle() != nullptr; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Binds the edit part once; true when it is bound.
    bool SubclassEdit(HWND edit);

    CFontSizeEdit m_edit;
};

} // namespace paint
