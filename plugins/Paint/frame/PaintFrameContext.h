#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/FrameContext.h"

#include <cstdint>

namespace paint {

// The paint frame's view flags (the kit's context) with the frame's own way
// of reading them: a frame first puts in the defaults of its kind (an
// embedded frame without menu, tool bar and status bar; a restricted viewer
// without colour box and layer window), and only values really stored
// replace them. Keys carry the frame's settings prefix ("" for the editor,
// "Viewer" for the off-site viewer, the host site's for the on-site one).
//
// The colour box's keys are the same for every frame and take no prefix.
//
// A value class; window thread (settings are main-thread only).
class CPaintFrameContext : public kit::CPaintFrameContext
{
public:
    static constexpr wchar_t kForeColorKey[] = L"ColorBox.ForeColor";
    static constexpr wchar_t kBackColorKey[] = L"ColorBox.BackColor";
    static constexpr wchar_t kColorModeKey[] = L"ColorBox.ColorMode";
    static constexpr uint32_t kDefaultForeColor = 0xFF000000u;
    static constexpr uint32_t kDefaultBackColor = 0x00FFFFFFu;
    // The colour box knows modes 0 and 1.
    static constexpr int kColorModeCount = 2;

    CPaintFrameContext() = default;
    CPaintFrameContext(const CPaintFrameContext&) = default;
    CPaintFrameContext& operator=(const CPaintFrameContext&) = default;
    ~CPaintFrameContext() override = default;

    // The defaults of a frame's kind, put in before Load.
    void ApplyKindDefaults(bool embedded, bool viewerRestrictions);
    // Every flag read under prefix + key; a flag not stored keeps what the
    // context holds. The history window's flag stays 0.
    void Load(const wchar_t* prefix);
    // Every flag written under prefix + key, each even after another failed.
    void Save(const wchar_t* prefix) const;

    bool IsShown(int flag) const { return Get(flag) != 0; }
    // Sets a show flag to 0 or 1.
    void Toggle(int flag) { Set(flag, Get(flag) != 0 ? 0 : 1); }

    // The colour box's settings: the stored value or the default; a stored
    // mode outside the colour box's modes reads as 0.
    static uint32_t LoadForeColor();
    static uint32_t LoadBackColor();
    static int LoadColorMode(int fallback);
    static void SaveColors(uint32_t foreColor, uint32_t backColor, int mode);
};

} // namespace paint
