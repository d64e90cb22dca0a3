#include "base/core/Platform.h"

#include "dialogs/options/OptionsApply.h"

namespace {

constexpr int kPortable = 2;

bool Run(const std::function<bool()>& step)
{
    return !step || step();
}

} // namespace

COptionsApplyResult ApplyOptionsChoices(int current, int chosen, bool fileTypesChanged,
                                        const COptionsApplySteps& steps)
{
    COptionsApplyResult result;
    if (chosen == current) {
        if (fileTypesChanged) {
            // A portable program makes no associations: it only keeps the
            // choices for a later move to another mode.
            if (current == kPortable)
                Run(steps.saveChoices);
            else
                result.associationsFailed = !Run(steps.apply);
        }
        return result;
    }
    if (chosen == kPortable) {
        Run(steps.saveChoices);
        result.associationsFailed = !Run(steps.unregisterAll);
    } else if (current == kPortable || fileTypesChanged) {
        // Leaving portable mode writes every association, since none were
        // made while it lasted.
        result.associationsFailed = !Run(steps.apply);
    }
    result.settingModeFailed = steps.setSettingMode && !steps.setSettingMode(chosen);
    if (!result.settingModeFailed && chosen == kPortable && steps.switchSliderOff)
        steps.switchSliderOff();
    return result;
}
