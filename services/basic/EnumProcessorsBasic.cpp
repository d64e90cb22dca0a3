#include "base/core/Platform.h"

#include "services/basic/EnumProcessorsBasic.h"

#include "services/processors/ProcessorAdaptiveOpacity.h"
#include "services/processors/ProcessorAddImage.h"
#include "services/processors/ProcessorAddNoise.h"
#include "services/processors/ProcessorAddText.h"
#include "services/processors/ProcessorAdjustContrast.h"
#include "services/processors/ProcessorAdjustGamma.h"
#include "services/processors/ProcessorAlpha.h"
#include "services/processors/ProcessorAspectRatio.h"
#include "services/processors/ProcessorBackgroundColor.h"
#include "services/processors/ProcessorBackgroundStrip.h"
#include "services/processors/ProcessorBlock.h"
#include "services/processors/ProcessorBorder.h"
#include "services/processors/ProcessorCaustics.h"
#include "services/processors/ProcessorColorize.h"
#include "services/processors/ProcessorCrystallize.h"
#include "services/processors/ProcessorDiffuse.h"
#include "services/processors/ProcessorDilate.h"
#include "services/processors/ProcessorEdge.h"
#include "services/processors/ProcessorEmboss.h"
#include "services/processors/ProcessorErode.h"
#include "services/processors/ProcessorGaussianBlur.h"
#include "services/processors/ProcessorJitter.h"
#include "services/processors/ProcessorMarble.h"
#include "services/processors/ProcessorMedian.h"
#include "services/processors/ProcessorOil.h"
#include "services/processors/ProcessorPerspective.h"
#include "services/processors/ProcessorPinch.h"
#include "services/processors/ProcessorResize.h"
#include "services/processors/ProcessorRipple.h"
#include "services/processors/ProcessorRotate.h"
#include "services/processors/ProcessorShadow.h"
#include "services/processors/ProcessorSimple.h"
#include "services/processors/ProcessorSkew.h"
#include "services/processors/ProcessorSplitChannel.h"
#include "services/processors/ProcessorThreshold.h"
#include "services/processors/ProcessorTwirl.h"
#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/ProcessorWater.h"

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
