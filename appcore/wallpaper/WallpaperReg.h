#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// A desktop wallpaper as the registry keeps it: the picture file, the tile
// flag and the "WallpaperStyle" number.
class CWallpaperReg
{
public:
    CWallpaperReg() = default;
    CWallpaperReg(const wchar_t* file, int tile, int style) : m_file(file), m_tile(tile), m_style(style) {}

    const CString& GetFile() const { return m_file; }
    void SetFile(const wchar_t* file) { m_file = file; }
    int GetTile() const { return m_tile; }
    void SetTile(int tile) { m_tile = tile; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

private:
    CString m_file;
    int m_tile = 0;
    int m_style = 0;
};
