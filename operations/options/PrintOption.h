#pragma once

#include "base/core/Platform.h"

#include "window/images/RelativePosition.h"

// How one image is laid out on a printed page: the alignment and offsets of
// the base, then the page margins and an optional custom size. Margins and
// offsets are in hundredths of a millimetre under a metric locale and in
// thousandths of an inch otherwise; the custom size is in inches unless its
// unit is kCentimeters. The offsets are the cell margins, kept free inside
// every cell only when several images share a page.
class CPrintOption : public CRelativePosition
{
public:
    static constexpr int kInches = 0;
    static constexpr int kCentimeters = 1;

    // Cell margins of 1 mm on each side in the user's locale's unit.
    CPrintOption();
    CPrintOption(const CPrintOption& other) = default;
    CPrintOption& operator=(const CPrintOption& other) = default;
    ~CPrintOption() override = default;

    // 1 mm in page-setup units: 100 under a metric locale, else 39.
    static int GetDefaultCellMargin(bool metric) { return metric ? 100 : 39; }

    // Left, top, right and bottom.
    const RECT& GetMargins() const { return m_margins; }
    void SetMargins(const RECT& margins) { m_margins = margins; }
    // Clear: smart size, the image as large as it shows on the screen.
    bool IsCustomSize() const { return m_customSize != 0; }
    void SetCustomSize(bool custom) { m_customSize = custom ? 1 : 0; }
    float GetCustomWidth() const { return m_customWidth; }
    float GetCustomHeight() const { return m_customHeight; }
    void SetCustomDimensions(float width, float height)
    {
        m_customWidth = width;
        m_customHeight = height;
    }
    int GetCustomUnit() const { return m_customUnit; }
    void SetCustomUnit(int unit) { m_customUnit = unit; }
    // 0 to 5 for 1, 2, 4, 8, 16 or 32 images on a page; any other value
    // prints one.
    int GetImagesPerPage() const { return m_imagesPerPage; }
    void SetImagesPerPage(int layout) { m_imagesPerPage = layout; }
    // With one image on a page: a page turns to the image's orientation when
    // the image would not fit it at its screen size.
    bool IsAutoOrientation() const { return m_autoOrientation != 0; }
    void SetAutoOrientation(bool automatic) { m_autoOrientation = automatic ? 1 : 0; }
    // Whether typing one custom dimension in the print options changes the
    // other in the proportion they had; printing does not look at it.
    bool IsKeepProportion() const { return m_keepProportion != 0; }
    void SetKeepProportion(bool keep) { m_keepProportion = keep ? 1 : 0; }

private:
    RECT m_margins{};
    int m_customSize = 0;
    float m_customWidth = 0.0f;
    float m_customHeight = 0.0f;
    int m_customUnit = kInches;
    int m_imagesPerPage = 0;
    int m_autoOrientation = 1;
    int m_keepProportion = 1;
};
