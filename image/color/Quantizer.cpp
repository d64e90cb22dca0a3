#include "base/core/Platform.h"

#include "image/color/Quantizer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

// The counts and component sums are 64-bit: a leaf of a large image (more
// than 16 million pixels of one colour) would overflow 32-bit sums and give a
// wrong average, and a 1-bit image may even hold more than 2^32 pixels.
struct CQuantizer::Node
{
    bool isLeaf = false;
    uint64_t pixelCount = 0;
    uint64_t redSum = 0;
    uint64_t greenSum = 0;
    uint64_t blueSum = 0;
    uint64_t alphaSum = 0;
    Node* children[8] = {};
    Node* nextReducible = nullptr;
};

namespace {

struct LeafEntry
{
    RGBQUAD color;
    uint64_t count;
};

} // namespace

CQuantizer::CQuantizer(uint32_t wantedColors, int depth)
    : m_colorLimit(std::max<uint32_t>(wantedColors, 16)), m_wantedColors(wantedColors),
      m_depth(std::clamp(depth, 0, 8))
{}

CQuantizer::~CQuantizer()
{
    FreeNode(m_root);
}

void CQuantizer::FreeNode(Node* node)
{
    if (!node)
        return;
    for (Node* child : node->children)
        FreeNode(child);
    delete node;
}

bool CQuantizer::AddColor(Node** link, BYTE red, BYTE green, BYTE blue, BYTE alpha, int level)
{
    for (;;) {
        if (!*link) {
            Node* node = new (std::nothrow) Node();
            if (!node)
                return false;
            if (level == m_depth) {
                node->isLeaf = true;
                ++m_leafCount;
            } else {
                node->nextReducible = m_reducible[level];
                m_reducible[level] = node;
            }
            *link = node;
        }
        Node* node = *link;
        if (node->isLeaf) {
            ++node->pixelCount;
            node->redSum += red;
            node->greenSum += green;
            node->blueSum += blue;
            node->alphaSum += alpha;
            return true;
        }
        const int shift = 7 - level;
        const int index = (((red >> shift) & 1) << 2) | (((green >> shift) & 1) << 1) | ((blue >> shift) & 1);
        link = &node->children[index];
        ++level;
    }
}

bool CQuantizer::ReduceTree()
{
    int level = m_depth - 1;
    while (level > 0 && !m_reducible[level])
        --level;
    if (level < 0 || !m_reducible[level])
        return false;

    Node* node = m_reducible[level];
    m_reducible[level] = node->nextReducible;
    node->nextReducible = nullptr;

    uint64_t red = 0, green = 0, blue = 0, alpha = 0;
    uint64_t count = 0;
    int children = 0;
    for (Node*& child : node->children) {
        if (!child)
            continue;
        red += child->redSum;
        green += child->greenSum;
        blue += child->blueSum;
        alpha += child->alphaSum;
        count += child->pixelCount;
        ++children;
        // Children of a reducible node at the deepest non-empty level are
        // leaves; FreeNode would also cope with deeper subtrees.
        FreeNode(child);
        child = nullptr;
    }
    node->redSum = red;
    node->greenSum = green;
    node->blueSum = blue;
    node->alphaSum = alpha;
    node->pixelCount += count;
    node->isLeaf = true;
    m_leafCount = m_leafCount + 1 - children;
    return true;
}

bool CQuantizer::ProcessImage(const BITMAPINFO* dib)
{
    if (!dib)
        return false;
    const BITMAPINFOHEADER& header = dib->bmiHeader;
    const uint32_t bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    if (header.biWidth <= 0 || header.biHeight == 0)
        return true;

    const uint32_t width = static_cast<uint32_t>(header.biWidth);
    const uint32_t height = header.biHeight < 0 ? 0u - static_cast<uint32_t>(header.biHeight)
                                                : static_cast<uint32_t>(header.biHeight);
    uint32_t paletteCount = header.biClrUsed;
    if (paletteCount == 0 && bits <= 8)
        paletteCount = 1u << bits;
    const BYTE* base = reinterpret_cast<const BYTE*>(dib);
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(base + header.biSize);
    const BYTE* pixels = base + header.biSize + 4 * static_cast<size_t>(paletteCount);
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const uint32_t indexMask = bits <= 8 ? (1u << bits) - 1 : 0;

    for (uint32_t row = 0; row < height; ++row) {
        const BYTE* p = pixels + static_cast<size_t>(row) * stride;
        for (uint32_t x = 0; x < width; ++x) {
            BYTE red, green, blue, alpha;
            if (bits <= 8) {
                const size_t bitOffset = static_cast<size_t>(x) * bits;
                const uint32_t shift = 8 - bits - static_cast<uint32_t>(bitOffset & 7);
                const uint32_t index = (p[bitOffset >> 3] >> shift) & indexMask;
                // A DIB with fewer palette entries than its depth allows must
                // not make an index read past the palette: such a pixel counts
                // as black.
                if (index < paletteCount) {
                    const RGBQUAD& entry = palette[index];
                    red = entry.rgbRed;
                    green = entry.rgbGreen;
                    blue = entry.rgbBlue;
                    alpha = entry.rgbReserved;
                } else {
                    red = green = blue = alpha = 0;
                }
            } else {
                const BYTE* q = p + static_cast<size_t>(x) * (bits / 8);
                blue = q[0];
                green = q[1];
                red = q[2];
                alpha = 0;
            }
            if (!AddColor(&m_root, red, green, blue, alpha, 0))
                return false;
            while (m_leafCount > m_colorLimit) {
                if (!ReduceTree())
                    break;
            }
        }
    }
    return true;
}

void CQuantizer::GetColorTable(RGBQUAD* table) const
{
    if (!table)
        return;
    std::vector<LeafEntry> leaves;
    leaves.reserve(m_leafCount);
    // Depth-first, children in index order.
    struct Walker
    {
        static void Walk(const Node* node, std::vector<LeafEntry>& out)
        {
            if (!node)
                return;
            if (node->isLeaf) {
                const uint64_t count = node->pixelCount ? node->pixelCount : 1;
                LeafEntry entry;
                entry.color.rgbBlue = static_cast<BYTE>(node->blueSum / count);
                entry.color.rgbGreen = static_cast<BYTE>(node->greenSum / count);
                entry.color.rgbRed = static_cast<BYTE>(node->redSum / count);
                entry.color.rgbReserved = static_cast<BYTE>(node->alphaSum / count);
                entry.count = node->pixelCount;
                out.push_back(entry);
                return;
            }
            for (const Node* child : node->children)
                Walk(child, out);
        }
    };
    Walker::Walk(m_root, leaves);

    const size_t leafCount = leaves.size();
    const size_t wanted = m_wantedColors;
    if (wanted >= 16 || wanted >= leafCount) {
        for (size_t i = 0; i < leafCount; ++i)
            table[i] = leaves[i].color;
        return;
    }
    for (size_t i = 0; i < wanted; ++i) {
        const size_t first = i * leafCount / wanted;
        const size_t last = (i + 1) * leafCount / wanted; // exclusive
        uint64_t red = 0, green = 0, blue = 0, alpha = 0, count = 0;
        for (size_t j = first; j < last; ++j) {
            const uint64_t n = leaves[j].count;
            red += leaves[j].color.rgbRed * n;
            green += leaves[j].color.rgbGreen * n;
            blue += leaves[j].color.rgbBlue * n;
            alpha += leaves[j].color.rgbReserved * n;
            count += n;
        }
        if (count == 0)
            count = 1;
        table[i].rgbRed = static_cast<BYTE>(red / count);
        table[i].rgbGreen = static_cast<BYTE>(green / count);
        table[i].rgbBlue = static_cast<BYTE>(blue / count);
        table[i].rgbReserved = static_cast<BYTE>(alpha / count);
    }
}
