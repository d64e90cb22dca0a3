#include "base/core/Platform.h"

#include "services/basic/EnumProcessorsBasic.h"

#include "processors/ProcessorAdaptiveOpacity.h"
#include "processors/ProcessorAddImage.h"
#include "processors/ProcessorAddNoise.h"
#include "processors/ProcessorAddText.h"
#include "processors/ProcessorAdjustContrast.h"
#include "processors/ProcessorAdjustGamma.h"
#include "processors/ProcessorAlpha.h"
#include "processors/ProcessorAspectRatio.h"
#include "processors/ProcessorBackgroundColor.h"
#include "processors/ProcessorBackgroundStrip.h"
#include "processors/ProcessorBlock.h"
#include "processors/ProcessorBorder.h"
#include "processors/ProcessorCaustics.h"
#include "processors/ProcessorColorize.h"
#include "processors/ProcessorCrystallize.h"
#include "processors/ProcessorDiffuse.h"
#include "processors/ProcessorDilate.h"
#include "processors/ProcessorEdge.h"
#include "processors/ProcessorEmboss.h"
#include "processors/ProcessorErode.h"
#include "processors/ProcessorGaussianBlur.h"
#include "processors/ProcessorJitter.h"
#include "processors/ProcessorMarble.h"
#include "processors/ProcessorMedian.h"
#include "processors/ProcessorOil.h"
#include "processors/ProcessorPerspective.h"
#include "processors/ProcessorPinch.h"
#include "processors/ProcessorResize.h"
#include "processors/ProcessorRipple.h"
#include "processors/ProcessorRotate.h"
#include "processors/ProcessorShadow.h"
#include "processors/ProcessorSimple.h"
#include "processors/ProcessorSkew.h"
#include "processors/ProcessorSplitChannel.h"
#include "processors/ProcessorThreshold.h"
#include "processors/ProcessorTwirl.h"
#include "processors/ProcessorUnsharpMask.h"
#include "processors/ProcessorWater.h"

#include <new>

CEnumProcessorsBasic::CEnumProcessorsBasic(IProcessorProvider* provider) : CEnumBasic(provider)
{
    AppendSeparator();
    Append(new (std::nothrow) CProcessorResize(provider));
    AppendSeparator();
    Append(new (std::nothrow) CProcessorAddText(provider));
    Append(new (std::nothrow) CProcessorAddImage(provider));
    AppendSeparator();
    Append(new (std::nothrow) CProcessorColorize(provider, 1));
    Append(new (std::nothrow) CProcessorSimple(provider, 0));
    Append(new (std::nothrow) CProcessorAdjustContrast(provider));
    Append(new (std::nothrow) CProcessorAdjustGamma(provider));
    Append(new (std::nothrow) CProcessorColorize(provider, 0));
    Append(new (std::nothrow) CProcessorSplitChannel(provider));
    Append(new (std::nothrow) CProcessorRotate(provider));
    Append(new (std::nothrow) CProcessorPerspective(provider));
    Append(new (std::nothrow) CProcessorAspectRatio(provider));
    Append(new (std::nothrow) CProcessorBorder(provider));
    Append(new (std::nothrow) CProcessorSkew(provider));
    Append(new (std::nothrow) CProcessorWater(provider));
    Append(new (std::nothrow) CProcessorRipple(provider));
    Append(new (std::nothrow) CProcessorMarble(provider));
    Append(new (std::nothrow) CProcessorPinch(provider));
    Append(new (std::nothrow) CProcessorTwirl(provider));
    Append(new (std::nothrow) CProcessorSimple(provider, 2));
    Append(new (std::nothrow) CProcessorGaussianBlur(provider));
    Append(new (std::nothrow) CProcessorMedian(provider));
    Append(new (std::nothrow) CProcessorUnsharpMask(provider));
    Append(new (std::nothrow) CProcessorSimple(provider, 3));
    Append(new (std::nothrow) CProcessorSimple(provider, 4));
    Append(new (std::nothrow) CProcessorAddNoise(provider));
    Append(new (std::nothrow) CProcessorJitter(provider));
    Append(new (std::nothrow) CProcessorDiffuse(provider));
    Append(new (std::nothrow) CProcessorSimple(provider, 5));
    Append(new (std::nothrow) CProcessorEdge(provider));
    Append(new (std::nothrow) CProcessorErode(provider));
    Append(new (std::nothrow) CProcessorDilate(provider));
    Append(new (std::nothrow) CProcessorThreshold(provider));
    Append(new (std::nothrow) CProcessorSimple(provider, 1));
    Append(new (std::nothrow) CProcessorEmboss(provider));
    Append(new (std::nothrow) CProcessorBlock(provider));
    Append(new (std::nothrow) CProcessorOil(provider));
    Append(new (std::nothrow) CProcessorCaustics(provider));
    Append(new (std::nothrow) CProcessorCrystallize(provider));
    Append(new (std::nothrow) CProcessorAlpha(provider));
    Append(new (std::nothrow) CProcessorAdaptiveOpacity(provider));
    Append(new (std::nothrow) CProcessorSimple(provider, 6));
    Append(new (std::nothrow) CProcessorBackgroundColor(provider));
    Append(new (std::nothrow) CProcessorBackgroundStrip(provider));
    Append(new (std::nothrow) CProcessorShadow(provider));
}
