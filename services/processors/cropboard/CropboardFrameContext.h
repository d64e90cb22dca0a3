#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CAppContext;

// The crop board's remembered choices, kept in the Basic service's section
// of the settings. Load reads them all (a missing or mistyped value, or one
// outside its range, takes its default); each Set writes its value through
// at once. Window thread of the crop board.
class CCropboardFrameContext
{
public:
    static constexpr wchar_t kServiceKey[] = L"Basic";

    // settings: null for the program's facade.
    explicit CCropboardFrameContext(CAppContext* settings = nullptr) : m_settings(settings) {}

    void SetSettings(CAppContext* settings) { m_settings = settings; }
    void Load();

    int GetShowMenu() const { return m_showMenu; }
    int GetShowStatus() const { return m_showStatus; }
    int GetShowToolBar() const { return m_showToolBar; }
    int GetCropMode() const { return m_cropMode; }
    int GetCropWidth() const { return m_cropWidth; }
    int GetCropHeight() const { return m_cropHeight; }
    int GetShowPosition() const { return m_showPosition; }
    int GetShowGrid() const { return m_showGrid; }
    int GetShowRuler() const { return m_showRuler; }

    void SetShowMenu(int show);
    void SetShowStatus(int show);
    void SetShowToolBar(int show);
    void SetCropMode(int mode);
    // Sides outside 0..65535 are refused (false, nothing stored).
    bool SetCropSize(int width, int height);
    void SetShowPosition(int show);
    void SetShowGrid(int grid);
    void SetShowRuler(int show);

    // Width in the low 16 bits, height in the high 16, unsigned, so a height
    // of 32768 and more does not overflow; the layout stored values had.
    static uint32_t PackCropSize(int width, int height);
    static void UnpackCropSize(uint32_t packed, int& width, int& height);

    CAppContext* Settings() const;

private:
    int ReadInt(const wchar_t* name, int fallback, int lowest, int highest) const;
    void WriteInt(const wchar_t* name, int value) const;

    CAppContext* m_settings;
    int m_showMenu = 1;
    int m_showStatus = 1;
    int m_showToolBar = 1;
    int m_cropMode = 0;
    int m_cropWidth = 0;
    int m_cropHeight = 0;
    int m_showPosition = 0;
    int m_showGrid = 0;
    int m_showRuler = 1;
};
