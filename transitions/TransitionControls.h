#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionTexts.h"

// The rows of settings controls the transition kinds put into the transition
// dialog: a label (id = combo id + 1) over a combo box, 44 pixels a row,
// below a placeholder control whose horizontal extent they take.
namespace TransitionControls {

constexpr int kDurationId = 1256;
constexpr int kBandsId = 1258;
constexpr int kOriginId = 1260;
constexpr int kStyleId = 1262;
constexpr int kMotionId = 1264;
constexpr int kOrientationId = 1266;

// A number row (editable, digits only, presets) showing value; answers the
// offset of the next row.
int CreateNumberRow(HWND dialog, int placeholderId, int offset, int comboId, const CString& label,
                    int textLimit, const wchar_t* const* presets, int presetCount, unsigned value);
// A list row of display names with selection selected.
int CreateListRow(HWND dialog, int placeholderId, int offset, int comboId, const CString& label,
                  const CTransitionEnumName* names, int count, int selection);
// Destroys the combo box and its label.
void DestroyRow(HWND dialog, int comboId);
// A number row's selection change puts the chosen preset into its edit
// field at once, so that reading the text right after gives the new value.
// True for a selection or edit change of that combo.
bool OnNumberCommand(HWND dialog, int comboId, WPARAM wParam);
// True for a selection or edit change of that combo.
bool IsListCommand(int comboId, WPARAM wParam);
// The text of a number row read as a decimal number (an empty text gives
// 0); false when the combo is missing.
bool ReadNumber(HWND dialog, int comboId, long long& value);
// The selected index of a list row (-1 when none); false when missing.
bool ReadSelection(HWND dialog, int comboId, int& selection);

extern const wchar_t* const kDurationPresets[5];
extern const wchar_t* const kBandPresets[8];

} // namespace TransitionControls
