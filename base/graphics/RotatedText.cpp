#include "base/core/Platform.h"

#include "base/graphics/RotatedText.h"

#include "base/graphics/GdiOwners.h"

#include <climits>
#include <cstdint>
#include <cmath>
#include <cwchar>
#include <memory>
#include <new>

namespace {

// GDI's own limit for logical coordinates.
constexpr int kMaxCoordinate = 1 << 27;

struct Line
{
    const wchar_t* text;
    int length;
    int x; // origin in the upright block, then rotated
    int y;
};

// Lines end at every line feed; a carriage return stays part of its line, an
// empty line counts, and a final line feed starts no further line.
size_t CountLines(const wchar_t* text)
{
    if (*text == L'\0')
        return 0;
    size_t count = 1;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (*p == L'\n' && p[1] != L'\0')
            ++count;
    }
    return count;
}

void SplitLines(const wchar_t* text, Line* lines, size_t count)
{
    const wchar_t* start = text;
    for (size_t i = 0; i < count; ++i) {
        const wchar_t* end = start;
        while (*end != L'\0' && *end != L'\n')
            ++end;
        const size_t length = static_cast<size_t>(end - start);
        lines[i].text = start;
        // GDI counts characters in an int; a longer line is cut there.
        lines[i].length = length > INT_MAX ? INT_MAX : static_cast<int>(length);
        lines[i].x = 0;
        lines[i].y = 0;
        start = *end == L'\n' ? end + 1 : end;
    }
}

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The rectangle of one line, empty when it cannot be read.
RECT MeasureLine(HDC dc, int x, int y, const Line& line)
{
    RECT bounds = {0, 0, 0, 0};
    if (!GetTextPathBounds(dc, x, y, line.text, line.length, &bounds))
        SetRectEmpty(&bounds);
    return bounds;
}

} // namespace

bool GetTextPathBounds(HDC dc, int x, int y, const wchar_t* text, int count, RECT* bounds)
{
    if (bounds == nullptr)
        return false;
    if (text == nullptr)
        count = 0;
    else if (count < 0) {
        const size_t length = wcslen(text);
        count = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    }

    if (!BeginPath(dc))
        return false;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, x, y, text != nullptr ? text : L"", count);
    SetBkMode(dc, oldMode);
    EndPath(dc);

    const int pointCount = GetPath(dc, nullptr, nullptr, 0);
    if (pointCount < 0) {
        AbortPath(dc);
        return false;
    }
    RECT box = {1048575, 1048575, -1048575, -1048575};
    if (pointCount > 0) {
        const std::unique_ptr<POINT[]> points(new (std::nothrow) POINT[static_cast<size_t>(pointCount)]());
        const std::unique_ptr<BYTE[]> types(new (std::nothrow) BYTE[static_cast<size_t>(pointCount)]());
        const int read = points && types ? GetPath(dc, points.get(), types.get(), pointCount) : -1;
        if (read < 0) {
            AbortPath(dc);
            return false;
        }
        for (int i = 0; i < read && i < pointCount; ++i) {
            if (points[i].x < box.left)
                box.left = points[i].x;
            if (points[i].x > box.right)
                box.right = points[i].x;
            if (points[i].y < box.top)
                box.top = points[i].y;
            if (points[i].y > box.bottom)
                box.bottom = points[i].y;
        }
    }
    // The path stays selected in the device context after GetPath; drop it so
    // that it cannot leak into the caller's own path work.
    AbortPath(dc);
    if (box.right < box.left || box.bottom < box.top)
        SetRectEmpty(&box);
    *bounds = box;
    return true;
}

bool DrawRotatedText(HDC dc, const wchar_t* text, RECT* rect, UINT flags, int angle, HFONT font)
{
    if (rect == nullptr)
        return false;
    if (text == nullptr)
        text = L"";

    LOGFONTW logFont;
    if (GetObjectW(font, sizeof(logFont), &logFont) != sizeof(logFont))
        return false;
    // The measuring font writes upright but keeps the glyphs' own turn
    // relative to the baseline.
    logFont.lfOrientation = ((logFont.lfOrientation - logFont.lfEscapement) % 3600 + 3600) % 3600;
    logFont.lfEscapement = 0;
    const CGdiObject<HFONT> uprightFont(CreateFontIndirectW(&logFont));
    if (!uprightFont)
        return false;

    const size_t count = CountLines(text);
    std::unique_ptr<Line[]> lines;
    if (count > 0) {
        lines.reset(new (std::nothrow) Line[count]);
        if (!lines)
            return false;
        SplitLines(text, lines.get(), count);
    }

    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    const int oldGraphicsMode = SetGraphicsMode(dc, GM_ADVANCED);
    // Declared after the font, so the font is selected out before it is deleted.
    CSelectedObject selectedFont(dc, uprightFont);

    TEXTMETRICW metrics;
    const bool haveMetrics = GetTextMetricsW(dc, &metrics) != FALSE;
    if (haveMetrics) {
        const int lineHeight = metrics.tmHeight;
        const bool center = (flags & DT_CENTER) != 0;
        const bool right = (flags & DT_RIGHT) != 0;
        int blockWidth = 0;
        if (center || right) {
            // Widths are measured once and kept in x until the block width is
            // known.
            for (size_t i = 0; i < count; ++i) {
                const RECT bounds = MeasureLine(dc, 0, 0, lines[i]);
                lines[i].x = bounds.right - bounds.left;
                if (lines[i].x > blockWidth)
                    blockWidth = lines[i].x;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            const int width = lines[i].x;
            lines[i].x = center ? (blockWidth - width) / 2 : right ? blockWidth - width : 0;
            // Kept inside GDI's coordinate range, so that the positions of a
            // text with very many lines cannot overflow.
            const int64_t y = static_cast<int64_t>(i) * lineHeight;
            lines[i].y = static_cast<int>(y < kMaxCoordinate ? y : kMaxCoordinate);
        }
        SelectObject(dc, font);

        const float radians = static_cast<float>(angle) * 0.017453292f;
        const double sine = std::sin(radians);
        const double cosine = std::cos(radians);
        RECT box = {0, 0, 0, 0};
        for (size_t i = 0; i < count; ++i) {
            const double x = lines[i].x;
            const double y = lines[i].y;
            lines[i].x = static_cast<int>(y * sine + x * cosine);
            lines[i].y = static_cast<int>(y * cosine - x * sine);
            const RECT bounds = MeasureLine(dc, lines[i].x, lines[i].y, lines[i]);
            if (IsEmpty(bounds))
                continue;
            if (IsEmpty(box))
                box = bounds;
            else
                UnionRect(&box, &box, &bounds);
        }

        if ((flags & DT_CALCRECT) != 0) {
            rect->right = rect->left + (box.right - box.left) + 4;
            rect->bottom = rect->top + (box.bottom - box.top) + 4;
        } else {
            const int originX = rect->left + 2 - box.left;
            const int originY = rect->top + 2 - box.top;
            for (size_t i = 0; i < count; ++i) {
                ExtTextOutW(dc, originX + lines[i].x, originY + lines[i].y, 0, nullptr, lines[i].text,
                            static_cast<UINT>(lines[i].length), nullptr);
            }
        }
    }

    selectedFont.Restore();
    SetGraphicsMode(dc, oldGraphicsMode);
    SetTextAlign(dc, oldAlign);
    return haveMetrics;
}
