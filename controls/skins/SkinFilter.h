#pragma once

#include "base/core/Platform.h"

#include "controls/skins/DIBBlock.h"
#include "controls/skins/SkinImage.h"

// The resampling kernels of skin images and the two-pass resize built on
// them: each axis gets a table of source spans and weights, evaluated once per
// (destination, source) pair, and the rows and then the columns (or the
// other way, whichever intermediate image is smaller) are resampled.
class CSkinImage::Filter
{
public:
    enum Kind
    {
        kBox,
        kLinear,
        kBilinear,
        kHermite,
        kSinc,
        kCatmullRom,
        kBSpline,
        kBlackman,
        kLanczos,
        kQuadratic,
        kGaussian,
        kHamming,
        kBicubic,
        kKindCount
    };
    static constexpr int kParamCount = 10;

    // The kind's default width; count values copied from params. Bicubic takes
    // B and C from the first two (1/3 each without them) and keeps the
    // derived coefficients in parameters 2 to 8.
    explicit Filter(int kind, const double* params = nullptr, int count = 0);
    virtual ~Filter() = default;

    virtual double Evaluate(double x) const;
    virtual int GetKind() const { return m_kind; }
    virtual void SetKind(int kind) { m_kind = kind; }
    virtual double GetWidth() const { return m_width; }
    virtual void SetWidth(double width) { m_width = width; }
    virtual void ResetWidth();
    // False for the kinds whose support is fixed.
    virtual bool UsesWidth() const;
    virtual int GetParamCount() const { return kParamCount; }
    virtual double GetParam(int index) const;
    virtual void SetParam(int index, double value);
    // "" for a kind outside the table.
    virtual const wchar_t* GetName() const;

    static double DefaultWidth(int kind);

private:
    int m_kind = kBox;
    double m_width = 0.5;
    double m_params[kParamCount] = {};
};

// The spans and weights of one axis. Each span covers source indices
// first..last with weights[0..last-first].
class CResampleWeights
{
public:
    CResampleWeights(const CSkinImage::Filter& filter, unsigned destinationCount, unsigned sourceCount);

    CResampleWeights(const CResampleWeights&) = delete;
    CResampleWeights& operator=(const CResampleWeights&) = delete;

    // False when the table could not be allocated; it then has no spans.
    bool IsValid() const { return m_weights != nullptr; }
    int GetWindow() const { return m_window; }
    int GetFirst(unsigned index) const { return m_first[index]; }
    int GetLast(unsigned index) const { return m_last[index]; }
    const double* GetWeights(unsigned index) const
    {
        return m_weights.get() + size_t(index) * size_t(m_window);
    }

    // Test seam: the next count tables fail their allocation.
    static void FailNextAllocations(int count);

private:
    unsigned m_count = 0;
    int m_window = 0;
    std::unique_ptr<double[]> m_weights;
    std::unique_ptr<int[]> m_first;
    std::unique_ptr<int[]> m_last;
};

// The passes between blocks of one bit count (8, 16, 24 or 32). An axis whose
// size does not change is copied. In the alpha-weighted mode (32 bits with an
// alpha mask) colours are weighted by alpha and divided back by the summed
// alpha, so the result stays straight. 16-bit pixels are resampled per
// channel (5-6-5 or 5-5-5). False when the weight table cannot be made.
bool ResampleRows(const BITMAPINFOHEADER* source, int sourceWidth, BITMAPINFOHEADER* destination,
                  int destinationWidth, int rowCount, const CSkinImage::Filter& filter, bool alphaWeighted);
bool ResampleColumns(const BITMAPINFOHEADER* source, int sourceHeight, BITMAPINFOHEADER* destination,
                     int columnCount, int destinationHeight, const CSkinImage::Filter& filter,
                     bool alphaWeighted);
// A new block of the new size, or null (also when a weight table cannot be
// made).
CDIBPtr ResampleDIB(const BITMAPINFOHEADER* source, int width, int height, const CSkinImage::Filter& filter,
                    bool alphaWeighted);
