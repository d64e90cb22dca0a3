#include "base/core/Platform.h"

#include "plugins/Paint/text/TextTool.h"

#include "base/graphics/GdiOwners.h"
#include "base/graphics/RotatedText.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/ResizeRenderer.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "window/colors/ColorBox.h"
#include "window/drawing/GuiText.h"

namespace paint {

namespace {

constexpr uint32_t kMaskTextColor = 0xFF000000u;

} // namespace

CTextTool::CTextTool()
{
    SetToolRow(kToolText);
    m_config.SetTool(this);
}

CTextTool::~CTextTool()
{
    CloseInputWindow();
    if (m_observingColors) {
        CPaintToolFrame* frame = GetFrame();
        if (CColorBox* box = frame != nullptr ? frame->GetColorBox() : nullptr)
            box->RemoveObserver(this);
        m_observingColors = false;
    }
    // A tool that never read the keys would overwrite the user's choice
    // with the defaults.
    if (m_settingsLoaded)
        SaveTextSettings();
}

bool CTextTool::SetToolMgr(CToolMgr* manager)
{
    if (!CMoveTool::SetToolMgr(manager))
        return false;
    if (manager != nullptr)
        LoadTextSettings();
    return true;
}

void CTextTool::OnActivate()
{
    CMoveTool::OnActivate();
    CPaintToolFrame* frame = GetFrame();
    CColorBox* box = frame != nullptr ? frame->GetColorBox() : nullptr;
    if (box == nullptr)
        return;
    if (!m_observingColors)
        m_observingColors = box->AddObserver(this);
    m_attributes.SetTextColor(box->GetForeColor());
    m_attributes.SetBackColor(box->GetBackColor());
    DropImages();
}

void CTextTool::OnDeactivate()
{
    if (m_observingColors) {
        CPaintToolFrame* frame = GetFrame();
        if (CColorBox* box = frame != nullptr ? frame->GetColorBox() : nullptr)
            box->RemoveObserver(this);
        m_observingColors = false;
    }
    // The transform base commits a placed block.
    CMoveTool::OnDeactivate();
}

bool CTextTool::HasPendingEdit() const
{
    // An empty block has changed nothing yet.
    return IsLifted() && !IsRectEmpty(&m_textRect) && m_attributes.HasText();
}

HCURSOR CTextTool::GetCursor(CCanvas*, POINT point)
{
    CPaintPaper* paper = GetPaper();
    if (IsLifted() && paper != nullptr) {
        const POINT imagePoint = paper->ViewToCanvas(point);
        if (PtInRect(&m_textRect, imagePoint))
            return LoadCursorW(nullptr, IDC_SIZEALL);
    }
    return GetToolCursor();
}

int CTextTool::OnLButtonDblClk(CCanvas*, POINT point)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr || !IsLifted())
        return 0;
    const POINT imagePoint = paper->ViewToCanvas(point);
    if (!PtInRect(&m_textRect, imagePoint))
        return 0;
    OpenInputWindow(ImageToScreen(imagePoint));
    return 1;
}

int CTextTool::OnKeyDown(CCanvas* canvas, UINT key, UINT flags)
{
    if (key == VK_ESCAPE) {
        if (!IsLifted())
            return 0;
        CancelEdit();
        return 1;
    }
    return CMoveTool::OnKeyDown(canvas, key, flags);
}

bool CTextTool::AcceptPress(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return false;
    const POINT imagePoint = paper->ViewToCanvas(viewPoint);
    if (IsLifted() && PtInRect(&m_textRect, imagePoint))
        return true;
    if (IsLifted())
        CommitText();
    PlaceText(imagePoint);
    return false;
}

void CTextTool::OnBeginDrag(POINT viewPoint)
{
    CMoveTool::OnBeginDrag(viewPoint);
    if (m_dragMode == kDragResize) {
        m_dragMode = kDragMove;
        m_handle = kHitInside;
        m_aspectLocked = false;
    }
}

void CTextTool::ResizeBy(int, int, int, int)
{
    // The text's size follows its attributes, never the pointer.
}

std::unique_ptr<CMarkerRenderer> CTextTool::CreateOverlayRenderer()
{
    auto renderer = std::make_unique<CResizeRenderer>(GetRendererList(), false, true);
    renderer->SetBounds(GetPaper(), &GetBounds());
    return renderer;
}

bool CTextTool::DrawFloating(CSurface* target, const RECT& rect)
{
    m_textRect = rect;
    return RenderInto(target, rect);
}

bool CTextTool::DrawFloatingResized(CSurface* target, const RECT& rect)
{
    return DrawFloating(target, Normalized(rect));
}

void CTextTool::OnTextChanged(CTextFrame* frame)
{
    if (frame == nullptr || frame != m_frame.get())
        return;
    ApplyAttributes(frame->GetAttributes());
}

void CTextTool::ApplyAttributes(const CTextAttributes& attributes)
{
    m_attributes.CopyFrom(attributes);
    DropImages();
    Rerender();
}

void CTextTool::OnForeColorChanged(uint32_t color)
{
    if (color == m_attributes.GetTextColor())
        return;
    m_attributes.SetTextColor(color);
    DropImages();
    Rerender();
    if (m_frame && m_frame->IsShown())
        m_frame->SetAttributes(m_attributes);
}

void CTextTool::OnBackColorChanged(uint32_t color)
{
    if (color == m_attributes.GetBackColor())
        return;
    m_attributes.SetBackColor(color);
    DropImages();
    Rerender();
    if (m_frame && m_frame->IsShown())
        m_frame->SetAttributes(m_attributes);
}

bool CTextTool::PlaceText(POINT imagePoint)
{
    m_attributes.ClearText();
    DropImages();
    CacheDrawSettings();
    if (!RenderAt(imagePoint))
        return false;
    OpenInputWindow(ImageToScreen(imagePoint));
    return true;
}

bool CTextTool::PasteText(POINT imagePoint, const wchar_t* text)
{
    if (IsLifted())
        CommitText();
    // Clipboard text ends its lines with CR LF; the renderer cuts lines at
    // the LF and would draw each CR as a glyph.
    CString lines;
    for (const wchar_t* at = text != nullptr ? text : L""; *at != L'\0'; ++at)
        if (*at != L'\r')
            lines += *at;
    m_attributes.SetText(lines);
    DropImages();
    CacheDrawSettings();
    if (!RenderAt(imagePoint))
        return false;
    OpenInputWindow(ImageToScreen(imagePoint));
    return true;
}

SIZE CTextTool::MeasureText(const wchar_t* text)
{
    const CMemoryDC dc(CreateCompatibleDC(nullptr));
    HFONT font = m_attributes.GetFont();
    if (!dc || font == nullptr)
        return SIZE{0, 0};
    RECT extent{0, 0, 0, 0};
    if (!DrawRotatedText(dc, text, &extent, m_attributes.GetDrawFormat() | DT_CALCRECT,
                         m_attributes.GetLineAngle(), font))
        return SIZE{0, 0};
    return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

bool CTextTool::RenderAt(POINT imagePoint)
{
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !target->Is32Bit())
        return false;
    const SIZE size = MeasureText(m_attributes.GetText());
    m_textRect = RECT{imagePoint.x, imagePoint.y, imagePoint.x + size.cx, imagePoint.y + size.cy};
    BackupArea(m_textRect);
    // A block without text draws nothing, so an empty block never leaves
    // pixels that no undo step covers (not even its background).
    if (GetArea().IsValid() && m_attributes.HasText())
        RenderInto(target, m_textRect);
    SetCurrentRect(m_textRect);
    GetBounds().SetBounds(m_textRect);
    InvalidateImageRegion2(m_textRect);
    SetLifted(true);
    return true;
}

void CTextTool::Rerender()
{
    if (!IsLifted())
        return;
    const RECT old = GetAreaRect();
    if (RestoreArea())
        InvalidateImageRect(old);
    FreeArea();
    RenderAt(POINT{m_textRect.left, m_textRect.top});
}

bool CTextTool::RenderImages()
{
    if (m_imagesValid)
        return true;
    HFONT font = m_attributes.GetFont();
    if (font == nullptr)
        return false;
    const wchar_t* text = m_attributes.GetText();
    const UINT format = m_attributes.GetDrawFormat();
    const int angle = m_attributes.GetLineAngle();
    const uint32_t back = m_attributes.GetBackColor();
    const uint32_t color = m_attributes.GetTextColor();
    if (!m_textImage.CreateFromText(text, format, back, color, font, angle))
        return false;
    // The mask's alpha is the glyphs' coverage joined with the background's
    // opacity (so an opaque background changes the whole block). With an
    // opaque text colour that is exactly the text image's own alpha, and the
    // second rendering, half of a keystroke's work, is saved.
    m_maskIsText = (color >> 24) == 0xFF;
    if (!m_maskIsText) {
        if (!m_maskImage.CreateFromText(text, format, 0, kMaskTextColor, font, angle))
            return false;
        if ((back >> 24) != 0)
            m_maskImage.BlendColorRect(m_maskImage.GetBounds(), back);
    }
    m_imagesValid = true;
    return true;
}

bool CTextTool::RenderInto(CSurface* target, const RECT& rect)
{
    if (target == nullptr || !m_attributes.HasText() || !RenderImages())
        return false;
    CSurface& kept = m_maskIsText ? m_textImage : m_maskImage;
    const RECT source = m_textImage.GetBounds();
    const RECT destination{rect.left, rect.top, rect.left + source.right, rect.top + source.bottom};
    const CSelection* selection = IsPaintingImage() ? GetSelection() : nullptr;
    if (selection == nullptr || selection->IsEmpty())
        return BlendThroughMask(target, destination, m_textImage, kept, source, GetBlendMode(), nullptr,
                                nullptr);
    // The selection weighs a copy: the kept mask serves the next drag step.
    CSurface mask;
    if (!mask.CopyFrom(kept))
        return false;
    return BlendThroughMask(target, destination, m_textImage, mask, source, GetBlendMode(),
                            &selection->GetMask(), &selection->GetBounds());
}

bool CTextTool::BlendThroughMask(CSurface* target, const RECT& destination, const CSurface& source,
                                 CSurface& mask, const RECT& sourceRect, int blendMode,
                                 const CSurface* selection, const RECT* selectionBounds)
{
    if (target == nullptr || !target->Is32Bit() || !source.Is32Bit() || !mask.Is32Bit() ||
        mask.GetWidth() != source.GetWidth() || mask.GetHeight() != source.GetHeight())
        return false;
    RECT targetArea{};
    RECT sourceArea{};
    if (!CBGRAImage::ClipRects(target->GetBounds(), destination, source.GetBounds(), sourceRect, targetArea,
                               sourceArea))
        return false;
    if (selection != nullptr) {
        if (selectionBounds == nullptr || !selection->Is32Bit())
            return false;
        RECT bounds{};
        const RECT selectionArea = selection->GetBounds();
        if (!IntersectRect(&bounds, selectionBounds, &selectionArea))
            return false;
        RECT clippedTarget{};
        RECT clippedSource{};
        if (!CBGRAImage::ClipRects(bounds, targetArea, source.GetBounds(), sourceArea, clippedTarget,
                                   clippedSource))
            return false;
        targetArea = clippedTarget;
        sourceArea = clippedSource;
        if (!mask.MultiplyMask(sourceArea, *selection, targetArea))
            return false;
    }
    return target->CompositeRectMasked(targetArea, mask, sourceArea, source, sourceArea, blendMode);
}

void CTextTool::CommitText()
{
    CSurface* target = GetTargetSurface();
    if (IsLifted()) {
        RECT recorded{};
        const RECT whole = target != nullptr ? target->GetBounds() : RECT{0, 0, 0, 0};
        if (m_attributes.HasText() && IntersectRect(&recorded, &m_textRect, &whole)) {
            // Painting the mask, the mask simply keeps the text.
            if (!IsPaintingMask())
                CommitRegion(recorded);
        } else {
            const RECT area = GetAreaRect();
            if (RestoreArea())
                InvalidateImageRect(area);
        }
    }
    CloseInputWindow();
    m_attributes.ClearText();
    DropImages();
    m_textRect = RECT{0, 0, 0, 0};
    SetCurrentRect(m_textRect);
    GetBounds().ResetBounds();
    ResetTransform();
    ForwardToCanvas();
}

void CTextTool::CancelText()
{
    ForwardToCanvas();
    m_textRect = RECT{0, 0, 0, 0};
    SetCurrentRect(m_textRect);
    GetBounds().ResetBounds();
    CloseInputWindow();
    m_attributes.ClearText();
    DropImages();
    ResetTransform();
}

POINT CTextTool::ImageToScreen(POINT imagePoint) const
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return imagePoint;
    POINT point = paper->ComponentToRoot(paper->CanvasToView(imagePoint));
    const CViewContext* context = GetViewContext();
    if (context == nullptr)
        return point;
    point = context->ContentToClient(point);
    if (HWND window = context->GetWindow())
        ClientToScreen(window, &point);
    return point;
}

bool CTextTool::OpenInputWindow(POINT screenPoint)
{
    CloseInputWindow();
    auto frame = std::make_unique<CTextFrame>();
    frame->SetAttributes(m_attributes);
    const CViewContext* context = GetViewContext();
    const HWND owner = context != nullptr ? context->GetWindow() : nullptr;
    if (!frame->CreateInputWindow(owner, screenPoint))
        return false;
    frame->AddObserver(this);
    m_frame = std::move(frame);
    return true;
}

void CTextTool::CloseInputWindow()
{
    if (!m_frame)
        return;
    m_frame->RemoveObserver(this);
    m_frame->Close();
    m_frame.reset();
}

void CTextTool::LoadTextSettings()
{
    m_settingsLoaded = true;
    CSystemFonts* fonts = CSystemFonts::GetSystemFonts();
    LOGFONTW uiFont{};
    if (GetObjectW(GetDefaultGuiFont(), sizeof(uiFont), &uiFont) == sizeof(uiFont)) {
        uiFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
        const CSystemFont* listed = fonts != nullptr ? fonts->FindFont(uiFont.lfFaceName) : nullptr;
        m_attributes.SetSystemFont(listed != nullptr ? *listed : CSystemFont(uiFont, TEXTMETRICW{}, 0));
        m_attributes.SetSizeFromHeight(uiFont.lfHeight);
    }
    DropImages();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    CString name;
    if (settings->GetString(kFontNameKey, name) && !name.IsEmpty() && fonts != nullptr) {
        if (const CSystemFont* saved = fonts->FindFont(name))
            m_attributes.SetSystemFont(*saved);
    }
    int size = m_attributes.GetSize();
    settings->GetInt(kFontSizeKey, size);
    m_attributes.SetSize(size);
    int style = 0;
    settings->GetInt(kFontStyleKey, style);
    m_attributes.SetStyle(style);
    int alignment = 0;
    settings->GetInt(kFontAlignKey, alignment);
    m_attributes.SetAlignment(alignment);
}

void CTextTool::SaveTextSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetString(kFontNameKey, m_attributes.GetSystemFont().GetName());
    settings->SetInt(kFontSizeKey, m_attributes.GetSize());
    settings->SetInt(kFontStyleKey, m_attributes.GetStyle());
    settings->SetInt(kFontAlignKey, m_attributes.GetAlignment());
}

} // namespace paint
