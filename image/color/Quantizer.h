#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Octree colour quantiser. Made for one reduction: fed one
// packed DIB with ProcessImage, asked once for its table, then destroyed.
//
// The tree holds at most max(wanted colours, 16) leaves: it is reduced as
// soon as a pixel makes it exceed that. The colour table has one entry per
// leaf (wanted >= 16), or with fewer wanted colours n the leaves merged into
// n pixel-weighted groups in tree order.
class CQuantizer
{
public:
    // depth: the tree level at which nodes are leaves, clamped to 0..8 (8
    // keeps every colour bit, 7 merges colours differing in the lowest bit).
    CQuantizer(uint32_t wantedColors, int depth);
    CQuantizer(const CQuantizer&) = delete;
    CQuantizer& operator=(const CQuantizer&) = delete;
    virtual ~CQuantizer();

    // dib: a BITMAPINFOHEADER, biClrUsed palette entries (2^bits when 0 at
    // palette depths), then bottom-up rows padded to 4 bytes. True for 1, 4,
    // 8, 24 and 32 bits; false (nothing added) for other bit counts, or when
    // memory for the tree runs out.
    bool ProcessImage(const BITMAPINFO* dib);
    // table must hold max(wanted colours, 16) entries; GetColorCount() of
    // them (at most the wanted count when below 16) are written.
    void GetColorTable(RGBQUAD* table) const;
    uint32_t GetColorCount() const { return m_leafCount; }

private:
    struct Node;

    bool AddColor(Node** link, BYTE red, BYTE green, BYTE blue, BYTE alpha, int level);
    bool ReduceTree();
    static void FreeNode(Node* node);

    Node* m_root = nullptr;
    uint32_t m_leafCount = 0;
    Node* m_reducible[9] = {};
    uint32_t m_colorLimit;
    uint32_t m_wantedColors;
    int m_depth;
};
