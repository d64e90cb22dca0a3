#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/text/TextAttributes.h"
#include "plugins/Paint/text/TextFrame.h"
#include "plugins/Paint/text/TextToolConfig.h"
#include "plugins/Paint/transform/MoveTool.h"
#include "window/colors/ColorObservers.h"

#include <memory>

namespace paint {

// "TextTool": a click places a text block at the clicked image point and
// opens the text input window beside it; what is typed there (with the
// font, size, style, alignment and angles chosen there, and the colour box's
// colours) is drawn at once into the target as a preview. A press inside
// the block drags it (the arrow keys nudge it); a press elsewhere, or
// leaving the tool, commits the text as one region change of the active
// layer (painting the mask, the mask just keeps it); Esc or the editor's
// cancel puts the pixels back.
//
// A block with no text yet is no pending edit: a click elsewhere then
// places a new block and records nothing.
//
// The font, size, style flags and alignment are kept under "TextTool.*"
// in the plug-in's settings: read when the tool is bound to its manager,
// written when a bound tool is destroyed.
//
// Window thread only. The input window is owned; the colour box is
// observed while the tool is active.
class CTextTool : public CMoveTool, public CTextFrameObserver, public CColorBoxObserver
{
public:
    static constexpr const wchar_t* kFontNameKey = L"TextTool.FontName";
    static constexpr const wchar_t* kFontSizeKey = L"TextTool.FontSize";
    static constexpr const wchar_t* kFontStyleKey = L"TextTool.FontStyle";
    static constexpr const wchar_t* kFontAlignKey = L"TextTool.FontAlign";

    CTextTool();
    ~CTextTool() override;

    void* GetConfig() override { return static_cast<CToolConfig*>(&m_config); }
    CPaintToolConfig* GetPaintConfig() override { return &m_config; }
    CTextToolConfig& GetTextConfig() { return m_config; }
    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }

    // The base binding, the option box filled, then LoadTextSettings.
    bool SetToolMgr(CToolMgr* manager) override;
    // Observes the colour box and takes its two colours.
    void OnActivate() override;
    void OnDeactivate() override;
    // A block is placed and holds text.
    bool HasPendingEdit() const override;
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override;
    int OnLButtonDblClk(CCanvas* canvas, POINT point) override;
    // Esc removes a placed block, with or without text.
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override;

    // CMoveTool: a press inside the block drags it; elsewhere the block is
    // committed and a new one placed.
    bool AcceptPress(POINT viewPoint) override;
    bool Lift() override { return IsLifted(); }
    bool CanNudge() override { return IsLifted(); }
    bool DrawFloating(CSurface* target, const RECT& rect) override;
    bool DrawFloatingResized(CSurface* target, const RECT& rect) override;
    // A text block keeps its size: the handles move it like its inside.
    void OnBeginDrag(POINT viewPoint) override;
    void ResizeBy(int dleft, int dtop, int dright, int dbottom) override;
    void CommitTransform() override { CommitText(); }
    void CancelTransform() override { CancelText(); }
    std::unique_ptr<CMarkerRenderer> CreateOverlayRenderer() override;

    // CTextFrameObserver: the window's attributes become the tool's.
    void OnTextChanged(CTextFrame* frame) override;
    // Takes attributes (text, font, colours, ...) and draws a placed block
    // again with them, keeping its top-left corner.
    void ApplyAttributes(const CTextAttributes& attributes);
    // CColorBoxObserver.
    void OnForeColorChanged(uint32_t color) override;
    void OnBackColorChanged(uint32_t color) override;

    // Places an empty block at an image point and opens the input window
    // there; false when there is nothing to paint on.
    bool PlaceText(POINT imagePoint);
    // Places a block at an image point holding text (the frame's Paste of
    // clipboard text, with the tool current); any block already placed is
    // committed first. False when there is nothing to paint on.
    bool PasteText(POINT imagePoint, const wchar_t* text);
    // The size text takes as the tool renders it with its current
    // attributes ((0, 0) when it cannot be measured).
    SIZE MeasureText(const wchar_t* text);
    // Records the block (when it holds text) and ends the editing state.
    void CommitText();
    // Ends the editing state; the caller has put the pixels back.
    void CancelText();
    // Draws the text into target at rect's top-left corner through the
    // draw mode and, painting the image, the selection. False when nothing
    // could be drawn.
    bool RenderInto(CSurface* target, const RECT& rect);
    // Opens (or reopens) the input window at a screen point; false when no
    // window could be made.
    virtual bool OpenInputWindow(POINT screenPoint);
    void CloseInputWindow();

    void LoadTextSettings();
    void SaveTextSettings();

    CTextAttributes& GetAttributes() { return m_attributes; }
    const RECT& GetTextRect() const { return m_textRect; }
    // Null while no input window is open.
    CTextFrame* GetInputWindow() const { return m_frame.get(); }

    // The text, mask and source-over blend put together: the source blended
    // into target through mask, clipped to the target and, when selection
    // is given, to its bounds with the mask weighed by it (mask changes).
    static bool BlendThroughMask(CSurface* target, const RECT& destination, const CSurface& source,
                                 CSurface& mask, const RECT& sourceRect, int blendMode,
                                 const CSurface* selection, const RECT* selectionBounds);

protected:
    // Puts a placed block's pixels back and draws it again at the same
    // top-left corner (after the attributes changed).
    void Rerender();
    // Measures, backs up and draws the block at an image point; false when
    // there is no target to paint on.
    bool RenderAt(POINT imagePoint);
    POINT ImageToScreen(POINT imagePoint) const;

private:
    bool RenderImages();
    void DropImages() { m_imagesValid = false; }

    CTextToolConfig m_config;
    CTextAttributes m_attributes;
    RECT m_textRect{0, 0, 0, 0};
    std::unique_ptr<CTextFrame> m_frame;
    // The rendered text and its mask, kept while the attributes stay, so a
    // drag step only blends.
    CSurface m_textImage;
    CSurface m_maskImage;
    bool m_imagesValid = false;
    // The text image's alpha serves as the mask (an opaque text colour).
    bool m_maskIsText = false;
    bool m_observingColors = false;
    bool m_settingsLoaded = false;
};

} // namespace paint
