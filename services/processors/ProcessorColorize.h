#pragma once

#include "base/core/Platform.h"

#include "services/processors/ProcessorBase.h"

class CColorizeOption;
class CImage;

// One class with two faces: kind 1 adjusts hue, saturation and lightness and
// has a tool-bar command and an icon; kind 0 adjusts the red, green and blue
// channels and has neither.
class CProcessorColorize final : public CProcessorBase
{
public:
    enum : int
    {
        kRedGreenBlue = 0,
        kHueSaturation = 1,
    };

    // Any kind but 1 is taken as 0.
    CProcessorColorize(IProcessorProvider* provider, int kind)
        : CProcessorBase(provider), m_kind(kind == kHueSaturation ? kHueSaturation : kRedGreenBlue)
    {}

    int GetKind() const { return m_kind; }
    UINT GetNameId() const override { return m_kind == kHueSaturation ? 1657 : 1696; }
    UINT GetCategoryId() const override { return 2011; }
    UINT GetIconId() const override { return m_kind == kHueSaturation ? 367 : 0; }
    int GetCommandStyle() override { return m_kind == kHueSaturation ? 2 : 0; }
    int GetCommandIndex() override { return m_kind == kHueSaturation ? 4 : 0; }
    // A service whose record's mode follows the kind.
    IProcessorService* NewService() override;

    // The record's mode decides: hue, saturation and lightness (1) or red,
    // green and blue (any other) shifted by its three values on image in
    // place. 0 for no image or a failed filter. Any thread.
    static int ApplyOption(CImage* image, const CColorizeOption& option);

private:
    int m_kind;
};
