#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/CoarseFineAngle.h"
#include "services/processors/dialogs/DialogKeepSizeFilter.h"
#include "services/processors/options/RotateOption.h"

// The options of "Rotate" (template 262): the angle on two trackbars, whole
// degrees from -360 to 360 on the coarse one and hundredths from -1 to +1
// on the fine one, with the background list and the keep-size check box.
// The labels show the coarse angle, the fine trackbar's ends around it and
// the record's angle.
class CDialogRotate final : public CDialogKeepSizeFilter
{
public:
    static constexpr UINT kTemplateId = 262;
    static constexpr int kCoarseSliderId = 1471;
    static constexpr int kCoarseMinId = 1231;
    static constexpr int kCoarseTextId = 1462;
    static constexpr int kCoarseMaxId = 1232;
    static constexpr int kFineSliderId = 1472;
    static constexpr int kFineMinId = 1233;
    static constexpr int kAngleTextId = 1463;
    static constexpr int kFineMaxId = 1234;
    static constexpr CCoarseFineAngle kAngle{360, 100, 100};

    // module null: the program's own.
    explicit CDialogRotate(HWND owner, CModule* module = nullptr);

    void SetEffectOption(const CRotateOption& option) { m_option = option; }
    const CRotateOption& GetEffectOption() const { return m_option; }
    CTransformOption& GetOption() override { return m_option; }

    void FillControls() override;
    void UpdateLabels() override;
    void ReadControls(bool& changed) override;
    void OnOK() override;
    void InitLayout() override;
    // Worker thread.
    int Render() override;

private:
    // The angle of the kept positions into the record; true when it differs
    // from the record's.
    bool StoreAngle();

    CRotateOption m_option;
    int m_coarse = 360;
    int m_fine = 100;
};
