#pragma once

#include "base/core/Platform.h"

#include "services/processors/options/TransformOption.h"

// A geometric filter turning about a point: the centre as fractions of the
// image's width (from the left) and height (from the top), each 0 to 1.
class CCentredTransformOption : public CTransformOption
{
public:
    CCentredTransformOption() = default;
    CCentredTransformOption(const CCentredTransformOption& other) : CTransformOption(other)
    {
        AssignOwn(other);
    }
    CCentredTransformOption& operator=(const CCentredTransformOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CCentredTransformOption() override = default;

    void Assign(const CCentredTransformOption& other)
    {
        CTransformOption::Assign(other);
        AssignOwn(other);
    }

    float GetCentreX() const { return m_centreX; }
    float GetCentreY() const { return m_centreY; }
    void SetCentre(float x, float y)
    {
        m_centreX = x;
        m_centreY = y;
    }

private:
    void AssignOwn(const CCentredTransformOption& other)
    {
        m_centreX = other.m_centreX;
        m_centreY = other.m_centreY;
    }

    float m_centreX = 0.5f;
    float m_centreY = 0.5f;
};
