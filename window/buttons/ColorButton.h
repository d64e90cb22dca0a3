#pragma once

#include "base/core/Platform.h"

#include "window/buttons/OwnerDrawButton.h"

#include <cstdint>

// An owner-drawn button showing a colour swatch; a transparent colour shows
// over a grey and white checkerboard so that its alpha can be seen.
class CColorButton : public COwnerDrawButton
{
public:
    CColorButton() = default;
    explicit CColorButton(std::unique_ptr<CThemeAPI> theme) : COwnerDrawButton(std::move(theme)) {}

    void DrawContent(const DRAWITEMSTRUCT& item, HTHEME theme, const RECT& content) override;

    // 0xAARRGGBB.
    void SetColor(uint32_t color);
    // An opaque colour from a COLORREF.
    void SetColorRef(COLORREF color);
    void SetColorManaged(bool managed) { m_colorManaged = managed ? 1 : 0; }
    uint32_t GetColor() const { return m_color; }

private:
    uint32_t m_color = 0xFF000000;
    int m_colorManaged = 0;
};
