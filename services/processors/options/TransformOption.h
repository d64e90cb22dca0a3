#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImage;

// The options every geometric filter shares: how it samples, what fills the
// places the moved picture leaves bare, and whether the canvas keeps the
// image's own size. The background mode is what the user picks in the
// "&Background:" lists; the filters want an edge mode and perhaps a colour,
// which the mode turns into here.
class CTransformOption
{
public:
    enum : int
    {
        kBackgroundTransparent = 0,
        kBackgroundSmartColor = 1,
        kBackgroundBlack = 2,
        kBackgroundWhite = 3,
        kBackgroundWrap = 4,
        kBackgroundRepeat = 5,
        kBackgroundMirror = 6,
        kBackgroundModeCount = 7,
    };
    // The filters' edge modes the background modes map to.
    enum : int
    {
        kEdgeBackgroundColor = 1,
        kEdgeTransparentOrColor = 2,
        kEdgeTransparent = 3,
        kEdgeWrap = 4,
        kEdgeRepeat = 5,
        kEdgeMirror = 6,
    };
    static constexpr int kBilinear = 2;

    CTransformOption() = default;
    CTransformOption(const CTransformOption& other) { Assign(other); }
    CTransformOption& operator=(const CTransformOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CTransformOption() = default;

    void Assign(const CTransformOption& other);

    int GetInterpolation() const { return m_interpolation; }
    void SetInterpolation(int interpolation) { m_interpolation = interpolation; }
    int GetBackground() const { return m_background; }
    void SetBackground(int background) { m_background = background; }
    int GetKeepSize() const { return m_keepSize; }
    void SetKeepSize(int keepSize) { m_keepSize = keepSize; }

    // Any mode outside the list takes the plain colour mode.
    int GetEdgeMode() const;
    // True, with color written, for the smart, black and white modes; the
    // smart colour is the image's bottom-left pixel (0 for no image or an
    // empty one). Other modes leave color alone.
    bool GetBackgroundColor(const CImage* image, uint32_t* color) const;

private:
    int m_interpolation = kBilinear;
    int m_background = kBackgroundTransparent;
    int m_keepSize = 0;
};
