#pragma once

#include "base/core/Platform.h"

#include <cstdint>

// Crystal cells: how irregular they are (0 to 1), their border's width in
// units of the distance between neighbouring cells, their size in pixels,
// the grid (CCellularFilter's numbers), the border's colour (0xAARRGGBB)
// and whether borders blend the two cells instead.
class CCrystallizeOption
{
public:
    CCrystallizeOption() = default;
    CCrystallizeOption(const CCrystallizeOption&) = default;
    CCrystallizeOption& operator=(const CCrystallizeOption&) = default;
    virtual ~CCrystallizeOption() = default;

    float GetRandomness() const { return m_randomness; }
    void SetRandomness(float randomness) { m_randomness = randomness; }
    float GetEdgeThickness() const { return m_edgeThickness; }
    void SetEdgeThickness(float edgeThickness) { m_edgeThickness = edgeThickness; }
    float GetSize() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    // 0 random, 1 square, 2 hexagonal, 3 octagonal, 4 triangular.
    int GetGridType() const { return m_gridType; }
    void SetGridType(int gridType) { m_gridType = gridType; }
    uint32_t GetEdgeColor() const { return m_edgeColor; }
    void SetEdgeColor(uint32_t edgeColor) { m_edgeColor = edgeColor; }
    int GetFadeEdges() const { return m_fadeEdges; }
    void SetFadeEdges(int fadeEdges) { m_fadeEdges = fadeEdges; }

private:
    float m_randomness = 0.0f;
    float m_edgeThickness = 0.4f;
    float m_size = 16.0f;
    int m_gridType = 2;
    uint32_t m_edgeColor = 0xFF000000u;
    int m_fadeEdges = 0;
};
