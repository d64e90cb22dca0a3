#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/text/FontComboBox.h"
#include "plugins/Paint/text/FontSizeComboBox.h"
#include "window/bars/ToolBarEx.h"

namespace paint {

// The tool bar of the text input window: the font list and the size box in
// the first and third separators, then Bold, Italic, Underline, the three
// alignments and the Text Angle drop-down button. The boxes' commands go on
// to the frame that owns the bar. Window thread; made by the text bar.
class CTextToolBar : public CToolBarEx
{
public:
    static constexpr int kButtonCount = 13;
    static constexpr int kFontListWidth = 140;
    static constexpr int kSizeBoxWidth = 60;
    static constexpr int kDropHeight = 200;

    // The command ids in order, 0 for a separator.
    static const int* GetButtonIds();

    // frame: the window the buttons' and boxes' commands go to (borrowed).
    bool CreateBar(CWindow* parent, UINT id, HWND frame);

    CFontComboBox& GetFontList() { return m_fontList; }
    CFontSizeComboBox& GetSizeBox() { return m_sizeBox; }

    // The buttons' ideal size, grown to the boxes' height when they are
    // taller; the boxes are centred vertically in it.
    bool GetIdealSize(int& width, int& height) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool BuildButtons();
    bool CreateBoxes();
    // Gives the separator at index the width and puts box over it.
    void PlaceBox(CWindow& box, int index, int width);
    void CentreBoxes(int barHeight);

    CFontComboBox m_fontList;
    CFontSizeComboBox m_sizeBox;
    HWND m_frame = nullptr;
};

} // namespace paint
